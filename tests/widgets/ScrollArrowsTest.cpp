// A mixed list's arrows: named flags for which show, and each hidden at the end it points past.
#include "ScrollArrows.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ScrollArrowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& arrow : nodes)
            arrow = Node::create();
        arrows.set(nodes[0].get(), nodes[1].get(), nodes[2].get(), nodes[3].get());
        // x rests in [-200, 0] and may be pulled to [-220, 20]; y rests in [0, 300], pulled to [-20, 320].
        limits[0] = { 20, -220, -200 };
        limits[1] = { -20, 320, 300 };
    }
    void TearDown() override { AutoreleasePool::current().drain(); }
    std::vector<bool> shown() const
    {
        std::vector<bool> visible;
        for (const auto& arrow : nodes)
            visible.push_back(arrow->isVisible());
        return visible;
    }

    RefPtr<Node> nodes[4]; // up, down, left, right
    ScrollArrows arrows;
    ScrollMotion::Limits limits[2];
};

TEST_F(ScrollArrowsTest, NamedFlagsSayWhichShow)
{
    arrows.show(ScrollArrows::Up | ScrollArrows::Left);
    EXPECT_EQ(shown(), (std::vector<bool> { true, false, true, false }));
    arrows.show(ScrollArrows::All);
    EXPECT_EQ(shown(), (std::vector<bool> { true, true, true, true }));
    arrows.show(ScrollArrows::None);
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, false, false }));
}

TEST_F(ScrollArrowsTest, EachHidesAtTheEndItPointsPast)
{
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
        bool hard; // a drag held at the hard limits, else a bounce back to rest
        std::vector<bool> shown;
    } cases[] = {
        { "dragged to the top and left hard limits", {}, { 20, -20 }, true, { false, true, false, true } },
        { "dragged to the bottom and right hard limits", {}, { -220, 320 }, true, { true, false, true, false } },
        { "in the middle", {}, { -100, 100 }, true, { true, true, true, true } },
        { "bounced back to the start on y", { -100, -15 }, { -100, 0 }, false, { false, true, true, true } },
        { "bounced back to the far end on x", { -215, 100 }, { -200, 100 }, false, { true, true, true, false } },
        // Only an end the bounce moves to counts.
        { "resting at 0 without a bounce", { 0, 0 }, { 0, 0 }, false, { true, true, true, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrows.show(ScrollArrows::All);
        if (c.hard)
            arrows.hideAtHardLimits(c.to, limits);
        else
            arrows.hideAtRest(c.from, c.to, limits);
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(ScrollArrowsTest, PlacedAtTheMiddlesOfTheEdgesInTheList)
{
    RefPtr<Node> list = Node::create();
    arrows.place(list.get(), Size(300, 200));
    EXPECT_EQ(nodes[0]->getPosition(), Vec2(150, 200));
    EXPECT_EQ(nodes[1]->getPosition(), Vec2(150, 0));
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(0, 100));
    EXPECT_EQ(nodes[3]->getPosition(), Vec2(300, 100));
    for (const auto& arrow : nodes) {
        EXPECT_EQ(arrow->getParent(), list.get());
        EXPECT_EQ(arrow->getZOrder(), 3);
    }
}

} // namespace
