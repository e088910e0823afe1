#include "WidgetFixture.h"

#include "scrollParallax.h"

#include "engine/input/TouchDispatcher.h"

#include <vector>

using namespace engine;

namespace {

class ScrollWheelTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        m_box = nullptr;
        WidgetFixture::TearDown();
    }
    // Twenty entries of 60 in a 300 × 300 view centred at (307.5, 400).
    scrollParallax* makeList(bool picker)
    {
        m_box = scrollParallax::create("vertical", 0, Size(300, 300));
        m_box->setPosition(307.5f, 400);
        scrollParallax* list = scrollParallax::fromContainer(m_box.get());
        for (int i = 0; i < 20; ++i)
            list->insertDict(nullptr, { 200, 200, 200, 255 }, 60);
        list->snap = picker;
        list->snapOvershoots = false;
        m_scene->addChild(m_box.get());
        list->setUpdate();
        list->runOnceSchedule(0);
        return list;
    }
    static bool wheel(Vec2 at, float notches) { return Director::get().getTouchDispatcher().wheelScroll(at, notches); }
    // The entry whose middle is at the view's middle, or 0.
    static int centred(scrollParallax* list)
    {
        for (int i = 1; i <= list->getEntryCount(); ++i) {
            Vec2 middle = list->convertToWorldSpace(list->getNode(i)->getPosition());
            if (std::abs(middle.y - 400) < 0.5f)
                return i;
        }
        return 0;
    }
    RefPtr<Node> m_box;
};

}

TEST_F(ScrollWheelTest, APickerMovesOneEntryPerNotchAndSettlesCentredOnIt)
{
    scrollParallax* list = makeList(true);
    int settled = 0;
    list->setSettledCallBack([&settled] { ++settled; });
    list->setMixedPosition(5);
    ASSERT_EQ(centred(list), 5);
    struct Row {
        float notches;
        int entry;
    };
    const std::vector<Row> rows = {
        { -1, 6 }, // towards the person: the next entry
        { 1, 5 },
        { -3, 8 },
        // A touchpad's quarter notches add up to one.
        { -0.25f, 8 },
        { -0.25f, 8 },
        { -0.5f, 9 },
        // Held where the list ends: five entries show, so the first and last two never
        // come to the middle (a real picker pads its ends).
        { 30, 3 },
        { -30, 18 },
        { 1, 17 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.notches);
        EXPECT_TRUE(wheel({ 307.5f, 400 }, row.notches));
        frames(120);
        EXPECT_EQ(centred(list), row.entry);
    }
    EXPECT_GE(settled, 1);
}

TEST_F(ScrollWheelTest, NotchesInQuickSuccessionCountFromWhereTheFirstIsGoing)
{
    scrollParallax* list = makeList(true);
    list->setMixedPosition(5);
    wheel({ 307.5f, 400 }, -1);
    frames(2);
    wheel({ 307.5f, 400 }, -1);
    frames(120);
    EXPECT_EQ(centred(list), 7);
}

TEST_F(ScrollWheelTest, APickerStillOnItsWayToTheOwnersEntryCountsFromThatEntry)
{
    scrollParallax* list = makeList(true);
    list->setMixedPosition(3);
    list->setMixedPositionAnimation(10);
    frames(2);
    wheel({ 307.5f, 400 }, -1);
    frames(120);
    EXPECT_EQ(centred(list), 11);
}

TEST_F(ScrollWheelTest, AListMovesOneEntrysLengthPerNotchWithinItsEnds)
{
    scrollParallax* list = makeList(false);
    const float top = list->getPositionY();
    EXPECT_TRUE(wheel({ 307.5f, 400 }, -2));
    frames(60);
    EXPECT_NEAR(list->getPositionY(), top + 120, 0.01);
    // Back past the first entry: it stops there.
    EXPECT_TRUE(wheel({ 307.5f, 400 }, 5));
    frames(60);
    EXPECT_NEAR(list->getPositionY(), top, 0.01);
    // 20 entries of 60 in a view of 300 go 900 down at most.
    EXPECT_TRUE(wheel({ 307.5f, 400 }, -100));
    frames(60);
    EXPECT_NEAR(list->getPositionY(), top + 900, 0.01);
}

TEST_F(ScrollWheelTest, TheWheelOutsideTheViewOrOverAHiddenListIsLeftToOthers)
{
    scrollParallax* list = makeList(false);
    const float top = list->getPositionY();
    EXPECT_FALSE(wheel({ 307.5f, 100 }, -1));
    EXPECT_FALSE(wheel({ 100, 400 }, -1));
    m_box->setVisible(false);
    EXPECT_FALSE(wheel({ 307.5f, 400 }, -1));
    m_box->setVisible(true);
    list->locked = true;
    EXPECT_FALSE(wheel({ 307.5f, 400 }, -1));
    frames(60);
    EXPECT_EQ(list->getPositionY(), top);
}
