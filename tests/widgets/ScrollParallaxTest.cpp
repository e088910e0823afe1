/*
 * Drives a vertical list through synthetic touches and stepped frames, then checks where its
 * entries, clip, scroll bar and selection end up. A test builds the list inside a fresh container,
 * usually attaches the entries near its position, sends touches in world coordinates and lets
 * frames pass so that coasts, bounces and slides can finish. Scroll position is the list's own y:
 * 0 shows the first entry at the top, and larger values bring later entries into view. Frame
 * counts assume 60 frames a second. A shared receiver counts callbacks, so loops that reuse it
 * clear its counters for each case.
 */
#include "WidgetFixture.h"

#include "ButtonCustom.h"
#include "LayerCustom.h"
#include "scrollParallax.h"

#include "engine/base/WeakPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"

#include <vector>

using namespace engine;

namespace {

// Counts calls in two separate counters, so a test can tell a list tap from the other callback.
// `onButton` serves both a button inside an entry and the list's update callback, depending on
// what the test wires to it.
class Receiver : public Ref {
public:
    void onTouched(Node* node) { ++touched; }
    void onButton(Node* node) { ++button; }
    int touched = 0;
    int button = 0;
};

// The reference size: fling travel is scaled by 1 here, which keeps the distances in these tests
// round.
float inch465()
{
    return 4.65f;
}
// Twice the reference 4.65, so a fling goes twice as far.
float inch93()
{
    return 9.3f;
}
// A negative size stands for an unknown display, which is expected to behave like the reference
// one.
float inchUnknown()
{
    return -1.0f;
}

// A 300 × 300 list container centred at (307.5, 400): the view spans x 157.5 … 457.5, y 250 … 550.
class ScrollParallaxTest : public WidgetFixture {
protected:
    // Pins the display size before a test can build a list, so fling distances do not depend on
    // the machine running the tests.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        scrollParallax::setDisplayInchProvider(&inch465);
        m_receiver = makeRef<Receiver>();
    }
    // The provider is set through the class and not through a list, so it would carry over into
    // later tests if it were not reset. The container and receiver references are dropped while
    // the base fixture is still up.
    void TearDown() override
    {
        scrollParallax::setDisplayInchProvider(nullptr);
        m_box = nullptr;
        m_receiver = nullptr;
        WidgetFixture::TearDown();
    }
    // Builds a list with one plain entry per height and puts it on the scene. With `attach` false
    // the update is not run, so the entries have no parent yet and a test can look at the bare
    // layout. The returned pointer does not own the list; `m_box` holds the container it lives in.
    // Calling this again replaces `m_box`, so a loop takes the old container off the scene first.
    scrollParallax* makeList(const std::vector<float>& heights, int gap, bool attach = true)
    {
        m_box = scrollParallax::create("vertical", gap, Size(300, 300));
        m_box->setPosition(307.5f, 400);
        scrollParallax* list = scrollParallax::fromContainer(m_box.get());
        for (float h : heights)
            list->insertDict(nullptr, { 200, 200, 200, 255 }, h);
        m_scene->addChild(m_box.get());
        if (attach) {
            // Running the update once by hand attaches the entries near the position now, without
            // waiting for a frame.
            list->setUpdate();
            list->runOnceSchedule(0);
        }
        list->setTouchedCallBack(m_receiver.get(), selectorNode(&Receiver::onTouched));
        return list;
    }
    // The default 20 entries of 100 make 2000 points of content in a 300 point view, so the list
    // can scroll 1700 before its end.
    scrollParallax* makeLongList(int count = 20) { return makeList(std::vector<float>(count, 100), 0); }

    // A drag from `from` in steps of `step`, releasing where the last step ends.
    void drag(Vec2 from, Vec2 step, int steps)
    {
        down(from);
        Vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            p += step;
            move(p);
        }
        up(p);
    }

    RefPtr<Node> m_box;
    RefPtr<Receiver> m_receiver;
};

// Entries stack down from the container's top at 300, each followed by its gap. The centres are
// 300 − 50 = 250, then 300 − 110 − 50 = 140, then 300 − 220 − 25 = 55. Numbers start at 1, so 0
// and 4 must give null, and a background's tag is its entry's tag plus 10000.
TEST_F(ScrollParallaxTest, ThreeEntriesAreLaidOutOneBelowTheOther)
{
    scrollParallax* list = makeList({ 100, 100, 50 }, 10, false);
    ASSERT_TRUE(dynamic_cast<ClippingNode*>(m_box.get()));
    EXPECT_EQ(list->getTag(), 1);
    EXPECT_EQ(list->getZOrder(), 1);
    const float centres[] = { 250, 140, 55 };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(list->getNode(n));
        EXPECT_FLOAT_EQ(list->getLayer(n)->getPositionY(), centres[n - 1]);
        EXPECT_FLOAT_EQ(list->getNode(n)->getPositionY(), centres[n - 1]);
        EXPECT_EQ(list->getNode(n)->getTag(), n);
        EXPECT_EQ(list->getNode(n)->getItemNumber(), n);
        EXPECT_EQ(list->getLayer(n)->getTag(), 10000 + n);
        EXPECT_EQ(list->getNode(n)->getParent(), nullptr); // attached by the list update only
    }
    // The gap counts after the last entry too: 100 + 100 + 50 + 3 × 10 = 280. That is less than
    // the 300 point view, so the list has nowhere to scroll and its upper rest limit is 0, while
    // the hard limits still leave room to pull it.
    EXPECT_FLOAT_EQ(list->getContentLength(), 280);
    EXPECT_FLOAT_EQ(list->getLowerHardLimit(), -100);
    EXPECT_FLOAT_EQ(list->getUpperRestLimit(), 0);
    EXPECT_FLOAT_EQ(list->getUpperHardLimit(), 60);
    EXPECT_EQ(list->getNode(0), nullptr);
    EXPECT_EQ(list->getLayer(0), nullptr);
    EXPECT_EQ(list->getNode(4), nullptr);
}

// With 280 points of content in a 300 point box there is nothing to scroll, so the bar disappears
// and the view shrinks to 280. The stencil moves up by the difference, 300 − 280 = 20, to stay
// aligned with the top.
TEST_F(ScrollParallaxTest, ShortContentHidesTheBarAndClipsToTheContent)
{
    scrollParallax* list = makeList({ 100, 100, 50 }, 10, false);
    Sprite* bar = flatSprite(8, 40);
    list->setScrollBar(bar, false);
    list->setUpdate();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(list->getViewSize(), Size(300, 280));
    auto* clip = dynamic_cast<ClippingNode*>(m_box.get());
    ASSERT_TRUE(clip->getStencil());
    // The window sits at the top of the container.
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(0, 20));
}

// A list clipped to its short content clips to the new content when an entry comes.
TEST_F(ScrollParallaxTest, AnEntryAddedToAShortListGrowsItsClip)
{
    scrollParallax* list = makeList({ 100 }, 0);
    auto* clip = dynamic_cast<ClippingNode*>(m_box.get());
    ASSERT_TRUE(clip && clip->getStencil());
    // The stencil's y is the box height less the content: 300 − 100 = 200 with one entry, and 300
    // − 200 = 100 once the second arrives.
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(0, 200));
    list->insertDict(nullptr, { 200, 200, 200, 255 }, 100);
    EXPECT_EQ(list->getViewSize(), Size(300, 200));
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(0, 100));
}

// Past the box, further entries leave the clip's stencil as it is, unless something else
// has replaced it since: then the list's own box stencil comes back.
TEST_F(ScrollParallaxTest, EntriesPastTheBoxKeepTheBoxStencil)
{
    // Five entries of 100 already exceed the 300 point box, so the view is at its full size before
    // the first insert.
    scrollParallax* list = makeList(std::vector<float>(5, 100), 0, false);
    auto* clip = dynamic_cast<ClippingNode*>(m_box.get());
    ASSERT_TRUE(clip && clip->getStencil());
    EXPECT_EQ(list->getViewSize(), Size(300, 300));
    Node* boxStencil = clip->getStencil();
    list->insertDict(nullptr, { 200, 200, 200, 255 }, 100);
    EXPECT_EQ(clip->getStencil(), boxStencil);

    // Holding this reference keeps the replacement alive, so the later pointer comparison cannot
    // be fooled by a reused address.
    RefPtr<Node> other = Node::create();
    clip->setStencil(other.get());
    list->insertDict(nullptr, { 200, 200, 200, 255 }, 100);
    ASSERT_TRUE(clip->getStencil());
    EXPECT_NE(clip->getStencil(), other.get());
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getViewSize(), Size(300, 300));
    EXPECT_EQ(list->getArray()->count(), 7u);
}

// Removing an entry lowers the live count but does not renumber the others: `getNode(3)` still
// finds the third entry, whose tag stays 3 while its item number drops to 2. The removed entry and
// its background sink to −98 and −99, behind the rest. The content shrinks by the entry and its
// gap, 280 − 110 = 170.
TEST_F(ScrollParallaxTest, RemovalKeepsLaterEntriesAndSlidesThemUp)
{
    scrollParallax* list = makeList({ 100, 100, 50 }, 10);
    NodeCustom* third = list->getNode(3);
    list->removeArray(2, nullptr);
    EXPECT_EQ(list->getEntryCount(), 2);
    EXPECT_EQ(list->getNode(2)->getZOrder(), -98);
    EXPECT_EQ(list->getLayer(2)->getZOrder(), -99);
    EXPECT_EQ(list->getNode(3), third);
    frames(60); // 0.2 s wait, 0.5 s slide, with room
    EXPECT_EQ(third->getTag(), 3);
    EXPECT_EQ(third->getItemNumber(), 2);
    // The slot of item number 2: 300 − (10 + 50) × 1 − 25.
    EXPECT_NEAR(third->getPositionY(), 215, 0.01);
    EXPECT_NEAR(list->getLayer(3)->getPositionY(), 215, 0.01);
    EXPECT_FLOAT_EQ(list->getContentLength(), 170);
}

// Pins how long a removed entry keeps moving for each direction by looking six frames before and
// six frames after the expected end. For "top", 5 s is 300 frames: the action must still run at
// frame 294 and be gone at 306.
TEST_F(ScrollParallaxTest, RemovalFlyOutDependsOnTheDirection)
{
    struct Case {
        const char* direction;
        float seconds;
    } cases[] = { { "", 1.5f }, { "left", 1.5f }, { "top", 5.0f }, { "bottom", 7.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        scrollParallax* list = makeList({ 100, 100, 50 }, 10);
        list->removeDirection = c.direction;
        NodeCustom* first = list->getNode(1);
        list->removeArray(1, nullptr);
        frames(static_cast<int>(c.seconds * 60) - 6);
        EXPECT_GT(first->numberOfRunningActions(), 0u);
        frames(12);
        EXPECT_EQ(first->numberOfRunningActions(), 0u);
        // The next case puts its list at the same place, so this one has to leave the scene or
        // both would lie under the same touches.
        m_box->removeFromParent();
    }
}

// A tap needs both a short distance and few moves. The first and third cases each cover 4 points,
// yet 12 moves are too many; the second covers 6 points in 4 moves, which is too far. Neither of
// those starts a coast, so `getAning` is false in all three.
TEST_F(ScrollParallaxTest, TapDragAndSlowReleaseAreToldApart)
{
    struct Case {
        const char* name;
        Vec2 step;
        int steps;
        int touched;
    } cases[] = {
        { "4 points in 3 moves: a tap", { 0, 4.0f / 3 }, 3, 1 },
        { "6 points slowly: a drag that settles", { 0, 1.5f }, 4, 0 },
        { "4 points in 12 moves: too many moves", { 0, 1.0f / 3 }, 12, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scrollParallax* list = makeLongList();
        list->setTouchColor(true, { 255, 0, 0, 255 });
        m_receiver->touched = 0;
        drag({ 300, 500 }, c.step, c.steps);
        EXPECT_EQ(m_receiver->touched, c.touched);
        EXPECT_FALSE(list->getAning());
        // A tap leaves its entry highlighted and the list deaf to touches. `setFocusDefault`
        // undoes both, giving the background its own colour back.
        if (c.touched) {
            EXPECT_EQ(list->getTouchedIndex(), 1);
            EXPECT_EQ(list->getFocusIndex(), 1);
            EXPECT_EQ(list->getLayer(1)->getColor(), Color3B({ 255, 0, 0 }));
            EXPECT_FALSE(list->isTouchRegistered()); // until the owner calls setFocusDefault
            list->setFocusDefault();
            EXPECT_TRUE(list->isTouchRegistered());
            EXPECT_EQ(list->getLayer(1)->getColor(), Color3B({ 200, 200, 200 }));
        }
        m_box->removeFromParent();
    }
}

// The drag ends at 20 points a move, so the coast covers 25 × 20 = 500 points, doubled to 1000 on
// the 9.3 display. From 80 that reaches 1080 at the furthest, short of the 1700 limit, so no
// clamping disturbs the figures. The coast lasts 2.5 s, or 150 frames: still short of its target
// after 149, there after 152.
TEST_F(ScrollParallaxTest, FlingTravelsTwentyFiveTimesTheSpeedScaledByTheDisplay)
{
    struct Case {
        scrollParallax::DisplayInchProvider inch;
        float travel;
    } cases[] = { { &inch465, 500 }, { &inchUnknown, 500 }, { &inch93, 1000 } };
    for (const Case& c : cases) {
        scrollParallax::setDisplayInchProvider(c.inch);
        scrollParallax* list = makeLongList();
        drag({ 300, 300 }, { 0, 20 }, 4);
        const float released = list->getPositionY();
        EXPECT_FLOAT_EQ(released, 80);
        EXPECT_TRUE(list->getAning());
        frames(149);
        EXPECT_LT(list->getPositionY(), released + c.travel);
        frames(3);
        EXPECT_NEAR(list->getPositionY(), released + c.travel, 0.01);
        EXPECT_FALSE(list->getAning());
        m_box->removeFromParent();
    }
}

TEST_F(ScrollParallaxTest, FlingPastTheEndStopsThereWithAnOvershoot)
{
    scrollParallax* list = makeLongList();
    ASSERT_FLOAT_EQ(list->getUpperRestLimit(), 1700);
    // The drag adds 80, so the finger lifts at 1680, still inside the rest range; beyond 1700 the
    // release would bounce and not fling. The unclamped coast would aim for 1680 + 500 = 2180 and
    // is cut to 1700.
    list->setPositionY(1600);
    drag({ 300, 300 }, { 0, 20 }, 4);
    float highest = 0;
    // The peak is sampled on each frame because the overshoot is over by the time the list rests.
    // A clamped coast takes a third of the usual 2.5 s, about 50 frames, so these 48 still fall
    // within it.
    for (int i = 0; i < 48; ++i) {
        frames(1);
        highest = std::max(highest, list->getPositionY());
    }
    EXPECT_GT(highest, 1700);
    frames(3); // 2.5 / 3 s in all
    EXPECT_NEAR(list->getPositionY(), 1700, 0.01);
}

// Three moves of −10 leave the list at −30, before its start. A quarter second is 15 frames: after
// 6 the list is on its way, and after 16 it must be at exactly 0 with the animation flag cleared.
TEST_F(ScrollParallaxTest, ReleasedBeyondTheTopItBouncesBackInAQuarterSecond)
{
    scrollParallax* list = makeLongList();
    drag({ 300, 400 }, { 0, -10 }, 3);
    EXPECT_FLOAT_EQ(list->getPositionY(), -30);
    frames(6);
    EXPECT_GT(list->getPositionY(), -30);
    EXPECT_LT(list->getPositionY(), 0);
    frames(10);
    EXPECT_FLOAT_EQ(list->getPositionY(), 0);
    EXPECT_FALSE(list->getAning());
}

// The finger travels 300 points past the start, much further than the list may be pulled, so the
// list has to stop at its lower hard limit while the finger goes on.
TEST_F(ScrollParallaxTest, DragIsHeldWithinTheHardLimits)
{
    scrollParallax* list = makeLongList();
    down({ 300, 400 });
    for (int i = 0; i < 10; ++i)
        move({ 300, 400.0f - 30 * static_cast<float>(i + 1) });
    EXPECT_FLOAT_EQ(list->getPositionY(), list->getLowerHardLimit());
    up({ 300, 100 });
}

// The highlight waits for the finger to be held: absent after 10 frames, present after 14. It
// takes both colour and opacity from the touch colour, so both have to be restored when a drag
// cancels it, and the focus goes back to 0.
TEST_F(ScrollParallaxTest, HighlightShowsAfterHoldingAndGoesWhenTheListMoves)
{
    scrollParallax* list = makeLongList();
    list->setTouchColor(true, { 0, 0, 255, 128 });
    down({ 300, 500 });
    frames(10);
    EXPECT_FALSE(list->getColorOnIsBool());
    frames(4);
    EXPECT_TRUE(list->getColorOnIsBool());
    EXPECT_EQ(list->getLayer(1)->getColor(), Color3B({ 0, 0, 255 }));
    EXPECT_EQ(list->getLayer(1)->getOpacity(), 128);
    move({ 300, 503 });
    move({ 300, 506 });
    EXPECT_TRUE(list->getColorOnIsBool()); // judged at the next move
    move({ 300, 507 });
    EXPECT_FALSE(list->getColorOnIsBool());
    EXPECT_EQ(list->getLayer(1)->getColor(), Color3B({ 200, 200, 200 }));
    EXPECT_EQ(list->getLayer(1)->getOpacity(), 255);
    EXPECT_EQ(list->getFocusIndex(), 0);
    up({ 300, 507 });
}

// The same tap lands on a button within entry 1. The button's own callback fires either way; the
// list reports the tap and marks the entry as checked only when its third check flag is set.
TEST_F(ScrollParallaxTest, CheckButtonInsideAnEntryOwnsTheTapUnlessCheckOnTap)
{
    for (bool checkOnTap : { false, true }) {
        SCOPED_TRACE(checkOnTap);
        scrollParallax* list = makeLongList();
        list->setTouchColor(true, { 255, 0, 0, 255 });
        list->setCheckEnable(true, false, checkOnTap, false);
        // The receiver is shared by both passes, so the counts start again from zero.
        m_receiver->touched = m_receiver->button = 0;
        ButtonCustom* check = ButtonCustom::createWithImage(flatSprite(40, 40), flatSprite(40, 40), "", "check", m_receiver.get(),
            selectorNode(&Receiver::onButton));
        check->setPosition(250, 50);
        // Entry 1 is attached, so the button is on the stage.
        list->getNode(1)->addChild(check, 0, 99);
        // Entry 1 spans world y 450 … 550; the button's centre is at (157.5 + 250, 500).
        tap({ 407.5f, 500 });
        EXPECT_EQ(m_receiver->button, 1);
        EXPECT_EQ(m_receiver->touched, checkOnTap ? 1 : 0);
        if (checkOnTap) {
            EXPECT_EQ(list->getCheckedIndex(), std::vector<int>({ 1 }));
        }
        m_box->removeFromParent();
    }
}

// The tap comes 20 frames into a coast of 150. It is used up by stopping the list, so no entry is
// reported, and the list must not resume over the next 30 frames.
TEST_F(ScrollParallaxTest, TapWhileCoastingStopsTheListAndFiresNothing)
{
    scrollParallax* list = makeLongList();
    list->setTouchColor(true, { 255, 0, 0, 255 });
    drag({ 300, 300 }, { 0, 20 }, 4);
    frames(20);
    tap({ 300, 400 });
    const float stopped = list->getPositionY();
    frames(30);
    EXPECT_FLOAT_EQ(list->getPositionY(), stopped);
    EXPECT_EQ(m_receiver->touched, 0);
    EXPECT_FALSE(list->getAning());
}

// The bar's centre at 275 in the container is world y 250 + 275 = 525, where the finger goes down.
// At world 400 the finger is at 150 in the container, halfway, so the list goes to 850. Below the
// view, the bar stops at its half height of 25 and the list at its end. The overlay exists only
// while the bar is held.
TEST_F(ScrollParallaxTest, DraggingTheBarToTheBottomScrollsToTheEnd)
{
    scrollParallax* list = makeLongList();
    Sprite* bar = flatSprite(10, 50);
    list->setScrollBar(bar, false);
    // Anchor (1, 0.5) at (300 × 0.995025, 300 − 25) in the container.
    EXPECT_NEAR(bar->getPositionX(), 298.5, 0.01);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 275);
    down({ 450, 525 });
    EXPECT_TRUE(m_box->getChildByTag(2)); // the overlay
    move({ 450, 400 });
    EXPECT_NEAR(list->getPositionY(), 1700 * (300 - 150.0f) / 300, 0.01);
    move({ 450, 100 });
    EXPECT_FLOAT_EQ(bar->getPositionY(), 25);
    EXPECT_FLOAT_EQ(list->getPositionY(), list->getUpperRestLimit());
    up({ 450, 100 });
    EXPECT_FALSE(m_box->getChildByTag(2));
}

// A bar that cannot be seen must not swallow taps meant for the entry beneath it. A vertical scale
// of 0 counts as unseen even though the node is still flagged visible.
TEST_F(ScrollParallaxTest, OnlyAVisibleBarTakesTapsInItsMargin)
{
    struct Case {
        const char* name;
        float scaleY;
        bool visible;
        bool barTakesTap;
    } cases[] = {
        { "shown", 1, true, true },
        { "vertical scale 0, as on the main screen", 0, true, false },
        { "hidden", 1, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scrollParallax* list = makeLongList();
        list->setTouchColor(true, { 255, 0, 0, 255 });
        m_receiver->touched = 0;
        Sprite* bar = flatSprite(10, 50);
        list->setScrollBar(bar, false);
        bar->setScaleY(c.scaleY);
        bar->setVisible(c.visible);
        // World (450, 525): on the bar (x 446 … 456, centre y 525) and on entry 1 (y 450 … 550).
        down({ 450, 525 });
        EXPECT_EQ(m_box->getChildByTag(2) != nullptr, c.barTakesTap); // the drag overlay
        up({ 450, 525 });
        EXPECT_EQ(m_receiver->touched, c.barTakesTap ? 0 : 1);
        m_box->removeFromParent();
    }
}

// Selecting the same entry twice tells the modes apart: with `selects` it stays chosen, whereas
// toggling would have cleared it on the second call.
TEST_F(ScrollParallaxTest, CheckModeHasNamedFlags)
{
    scrollParallax* list = makeLongList(3);
    list->setCheckEnable({ .enabled = true, .selects = true });
    EXPECT_TRUE(list->getCheckEnable().enabled);
    EXPECT_FALSE(list->getCheckEnable().toggles);
    list->setCheckedIndex(2);
    list->setCheckedIndex(2); // selects, does not flip
    EXPECT_EQ(list->getCheckedIndex(), std::vector<int>({ 2 }));
}

TEST_F(ScrollParallaxTest, DestroyedOwnerIsNotCalledBack)
{
    scrollParallax* list = makeLongList();
    list->setTouchColor(true, { 255, 0, 0, 255 });
    RefPtr<Receiver> gone = makeRef<Receiver>();
    list->setTouchedCallBack(gone.get(), selectorNode(&Receiver::onTouched));
    list->setUpdateCallBack(gone.get(), selectorNode(&Receiver::onButton));
    // This was the only reference the test held, so from here on both callbacks point at an owner
    // that no longer exists.
    gone = nullptr;
    // With the owner gone the list falls back to its own update and taps reach no one.
    tap({ 300, 500 });
    EXPECT_EQ(list->getTouchedIndex(), 1);
    EXPECT_TRUE(list->getNode(1)->getParent());
}

// Two lists that kept each other alive would never be destroyed. The weak pointers let the test
// watch both without adding a reference, and they read null only if following does not own.
TEST_F(ScrollParallaxTest, ListsThatFollowEachOtherAreBothReleased)
{
    RefPtr<Node> a = scrollParallax::create("vertical", 0, Size(100, 100));
    RefPtr<Node> b = scrollParallax::create("vertical", 0, Size(100, 100));
    WeakPtr<scrollParallax> first(scrollParallax::fromContainer(a.get()));
    WeakPtr<scrollParallax> second(scrollParallax::fromContainer(b.get()));
    first->setFollower(second.get(), 1);
    second->setFollower(first.get(), 1);
    a = nullptr;
    b = nullptr;
    frames(1);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
}

// With entries of 60, resting at an arbitrary offset would leave them out of line with the view.
// The list must stop exactly where `getMixedPosition` puts the entry it reports as current. The
// view's middle is world y 400, the container's own position.
TEST_F(ScrollParallaxTest, SnappingListComesToRestWithAnEntryCentred)
{
    scrollParallax* list = makeList(std::vector<float>(20, 60), 0);
    list->snap = true;
    list->snapOvershoots = false;
    int settled = 0;
    list->setSettledCallBack([&settled] { ++settled; });
    drag({ 300, 300 }, { 0, 7 }, 4);
    // Generous time for the release and any snap after it, since only the resting place is
    // checked.
    frames(400);
    const int centred = list->getPositionIndex();
    ASSERT_GT(centred, 0);
    EXPECT_EQ(list->getPosition(), list->getMixedPosition(centred));
    EXPECT_GE(settled, 1);
    // Centred: the entry's middle is the view's middle.
    const Vec2 middle = list->convertToWorldSpace(list->getNode(centred)->getPosition());
    EXPECT_NEAR(middle.y, 400, 0.01);
}

// Attachment covers the entry at the position and five on either side, cut off at the ends of the
// list. At 0 that is entries 1 to 6. At 4010, entry 41 covers 4000 to 4100, giving 36 to 46,
// eleven entries with as many backgrounds.
TEST_F(ScrollParallaxTest, OnlyEntriesNearThePositionAreAttached)
{
    scrollParallax* list = makeLongList(100);
    list->setViewConutOrSize(5);
    list->runOnceSchedule(0);
    // An entry counts as attached when it has a parent; detached ones still exist and can be
    // looked up by number.
    auto attached = [list] {
        std::vector<int> numbers;
        for (int n = 1; n <= 100; ++n) {
            if (list->getNode(n)->getParent())
                numbers.push_back(n);
        }
        return numbers;
    };
    EXPECT_EQ(attached(), std::vector<int>({ 1, 2, 3, 4, 5, 6 }));
    list->setPositionY(4010); // entry 41 under the top edge
    list->runOnceSchedule(0);
    EXPECT_EQ(list->getPositionIndex(), 41);
    EXPECT_EQ(attached(), std::vector<int>({ 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46 }));
    EXPECT_EQ(list->getAttachedBackgrounds()->count(), 11u);
}

// Without check mode a selection is ignored. With the fourth flag a new choice replaces the old
// one, so 2 then 3 leaves 3. With the second flag each call flips its entry and leaves the others
// alone: 3 survives the change of mode, 1 joins it, and a second 3 takes it out.
TEST_F(ScrollParallaxTest, SelectionNeedsCheckEnabledAndFollowsTheFlags)
{
    scrollParallax* list = makeLongList(5);
    list->setCheckedIndex(2);
    EXPECT_TRUE(list->getCheckedIndex().empty());

    list->setCheckEnable(true, false, false, true);
    list->setCheckedIndex(2);
    list->setCheckedIndex(3);
    EXPECT_EQ(list->getCheckedIndex(), std::vector<int>({ 3 }));

    list->setCheckEnable(true, true, false, false);
    list->setCheckedIndex(1);
    EXPECT_EQ(list->getCheckedIndex(), std::vector<int>({ 1, 3 }));
    list->setCheckedIndex(3);
    EXPECT_EQ(list->getCheckedIndex(), std::vector<int>({ 1 }));
}

// The new entry starts 1000 points left of its place, at 150 − 1000 = −850, and slides in while
// the list moves towards it. Centring entry 6, whose middle is 550 points down the content, would
// need position 550 − 150 = 400, but 600 points of content allow only 300.
TEST_F(ScrollParallaxTest, AppendedEntrySlidesInAndTheListMovesToIt)
{
    scrollParallax* list = makeLongList(5);
    list->addArray(nullptr, { 1, 2, 3, 255 }, 100, nullptr, -1000);
    ASSERT_EQ(list->getEntryCount(), 6);
    NodeCustom* added = list->getNode(6);
    EXPECT_FLOAT_EQ(added->getPositionX(), 150 - 1000);
    frames(90);
    EXPECT_NEAR(added->getPositionX(), 150, 0.01);
    EXPECT_EQ(list->getFocusIndex(), 6);
    // Centring the last entry would pass the end: the list comes back to its rest limit.
    EXPECT_FLOAT_EQ(list->getPositionY(), list->getUpperRestLimit());
    EXPECT_FLOAT_EQ(list->getUpperRestLimit(), 300);
}

// After a removal the count of live entries no longer matches the highest tag. Here four entries
// are live but tag 5 is taken, so a tag drawn from the count would collide. The new entry gets tag
// 6 and item number 5, and its place follows the item number: 300 − 4 × 100 − 50 = −150.
TEST_F(ScrollParallaxTest, AnEntryAppendedAfterARemovalTakesATagOfItsOwn)
{
    scrollParallax* list = makeLongList(5);
    list->removeArray(3, nullptr);
    frames(60);
    list->addArray(nullptr, { 1, 2, 3, 255 }, 100, nullptr, -1000);
    frames(90);
    std::vector<int> tags;
    for (int n = 1; n <= 6; ++n)
        tags.push_back(list->getNode(n)->getTag());
    EXPECT_EQ(tags, std::vector<int>({ 1, 2, 3, 4, 5, 6 }));
    NodeCustom* added = list->getNode(6);
    EXPECT_EQ(list->getLayer(added->getTag())->getColor(), Color3B({ 1, 2, 3 }));
    EXPECT_EQ(list->getFocusIndex(), 6);
    // Fifth of the live entries, below the fourth (now at −50).
    EXPECT_EQ(added->getItemNumber(), 5);
    EXPECT_NEAR(added->getPositionY(), -150, 0.01);
    // A command aimed at the new entry's tag leaves the entry that was last before it alone.
    list->removeArray(added->getTag(), nullptr);
    EXPECT_EQ(added->getZOrder(), -98);
    EXPECT_NE(list->getNode(5)->getZOrder(), -98);
    EXPECT_EQ(list->getEntryCount(), 4);
}

// Checks that each setting passed to the factory reaches the list. The bar becomes a child of the
// container and not of the list, so it does not scroll along with the entries.
TEST_F(ScrollParallaxTest, CreateScrollParallaxWiresTheListUp)
{
    Sprite* bar = flatSprite(6, 40);
    RefPtr<Node> box = LayerCustom::createScrollParallax("vertical", 0, Size(300, 300), m_receiver.get(),
        selectorNode(&Receiver::onButton), selectorNode(&Receiver::onTouched), bar, 2.0f, 15, true, { 1, 2, 3, 4 }, true);
    scrollParallax* list = scrollParallax::fromContainer(box.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getViewCount(), 15);
    EXPECT_TRUE(list->snap);
    EXPECT_TRUE(list->snapOvershoots);
    EXPECT_EQ(list->getScrollBar(), bar);
    EXPECT_EQ(bar->getOpacity(), 120);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 2.0f);
    EXPECT_EQ(bar->getZOrder(), 999);
    EXPECT_EQ(bar->getParent(), box.get());
    list->runOnceSchedule(0); // the owner's update runs instead of the default one
    EXPECT_EQ(m_receiver->button, 1);

    // Receiver, callbacks and bar may all be null; the factory must still return a usable
    // container, with no bar set.
    RefPtr<Node> bare = LayerCustom::createScrollParallax("vertical", 0, Size(100, 100), nullptr, nullptr, nullptr, nullptr, 0, 4,
        false, { 0, 0, 0, 0 }, false);
    EXPECT_EQ(scrollParallax::fromContainer(bare.get())->getScrollBar(), nullptr);
}

} // namespace
