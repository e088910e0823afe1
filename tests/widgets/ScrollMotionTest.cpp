// The list's motion rules without a scene: what a release leads to, fling limits and the bar's place.
#include "ScrollMotion.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vec2;

namespace {

struct Drag {
    const char* name;
    ScrollMotion::Layout layout;
    Vec2 step; // the finger's move per event
    int steps;
    float scroll; // the scroll coordinate at release, rest range [0, 100]
    ScrollMotion::Release expected;
    Vec2 velocity;
};

// A finger that goes down at (100, 100) on a list at (0, 0) that follows it exactly.
ScrollMotion::Outcome run(const Drag& drag)
{
    ScrollMotion motion(drag.layout);
    motion.begin({ 0, 0 }, { 100, 100 });
    Vec2 finger(100, 100);
    Vec2 list;
    for (int i = 0; i < drag.steps; ++i) {
        const Vec2 previous = finger;
        finger += drag.step;
        motion.track(finger, previous, list + Vec2(300, 400));
        list += drag.step;
    }
    return motion.release(list, drag.scroll, 100);
}

TEST(ScrollMotion, ReleaseTellsBounceTapSettleAndFlingApart)
{
    using L = ScrollMotion::Layout;
    using R = ScrollMotion::Release;
    const Drag drags[] = {
        { "4 points in 3 moves", L::Vertical, { 0, 4.0f / 3 }, 3, 4, R::Tap, { 0, 4.0f / 3 } },
        { "4 points in 12 moves: too many moves for a tap", L::Vertical, { 0, 1.0f / 3 }, 12, 4, R::Settle, { 0, 1.0f / 3 } },
        { "6 points slowly", L::Vertical, { 0, 1.5f }, 4, 6, R::Settle, { 0, 1.5f } },
        { "20 points a move", L::Vertical, { 0, 20 }, 4, 80, R::Fling, { 0, 20 } },
        { "5 points a move is not yet a fling", L::Vertical, { 0, 5 }, 4, 20, R::Settle, { 0, 5 } },
        { "pulled past the start", L::Vertical, { 0, -10 }, 3, -30, R::BounceToStart, { 0, -10 } },
        { "pushed past the rest limit", L::Vertical, { 0, 20 }, 4, 130, R::BounceToRest, { 0, 20 } },
        { "at exactly the rest limit", L::Vertical, { 0, 20 }, 4, 100, R::Fling, { 0, 20 } },
        { "horizontal fling", L::Horizontal, { -20, 0 }, 4, 80, R::Fling, { -20, 0 } },
        // A mixed list measures the tap by distance, and bounces on its own.
        { "mixed: 3 + 3 points diagonally", L::Mixed, { 1, 1 }, 3, -30, R::Tap, { 1, 1 } },
        { "mixed fling across", L::Mixed, { 20, 0 }, 4, 50, R::Fling, { 20, 0 } },
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        const ScrollMotion::Outcome outcome = run(drag);
        EXPECT_EQ(outcome.kind, drag.expected);
        // Deltas of finger positions near 100 carry float rounding.
        EXPECT_NEAR(outcome.velocity.x, drag.velocity.x, 1e-4);
        EXPECT_NEAR(outcome.velocity.y, drag.velocity.y, 1e-4);
    }
}

TEST(ScrollMotion, ReleaseSpeedIsTheListsLastMoveUnlessTheFingerWasFaster)
{
    ScrollMotion motion;
    motion.begin({ 0, 0 }, { 100, 100 });
    // The finger moves 10 a time, but the list (held by something else) last moved 30.
    const Vec2 worlds[] = { { 0, 0 }, { 0, 10 }, { 0, 40 } };
    Vec2 finger(100, 100);
    for (const Vec2& world : worlds) {
        const Vec2 previous = finger;
        finger += Vec2(0, 10);
        motion.track(finger, previous, world);
    }
    EXPECT_FLOAT_EQ(motion.release({ 0, 40 }, 40, 100).velocity.y, 30);
}

TEST(ScrollMotion, ResetForgetsTheTouch)
{
    ScrollMotion motion;
    motion.begin({ 0, 5 }, { 100, 100 });
    motion.track({ 100, 120 }, { 100, 100 }, { 0, 0 });
    EXPECT_TRUE(motion.tracking());
    EXPECT_EQ(motion.moveCount(), 1);
    motion.reset();
    EXPECT_FALSE(motion.tracking());
    EXPECT_EQ(motion.moveCount(), 0);
    EXPECT_EQ(motion.positionAtBegin(), Vec2(0, 0));
}

TEST(ScrollMotion, FirstMoveMeasuresFromWhereTheFingerWentDown)
{
    ScrollMotion motion;
    motion.begin({ 0, 0 }, { 100, 100 });
    // The touch's own previous location may lag behind; the first delta ignores it.
    EXPECT_EQ(motion.track({ 100, 107 }, { 100, 90 }, {}), Vec2(0, 7));
    EXPECT_EQ(motion.track({ 100, 110 }, { 100, 107 }, {}), Vec2(0, 3));
}

TEST(ScrollMotion, CoastIsHeldToTheRestRange)
{
    struct Case {
        float target;
        float held;
        bool clamped;
        bool atFar;
    } cases[] = {
        { -10, 0, true, false },
        { 0, 0, false, false },
        { 50, 50, false, false },
        { 100, 100, false, false }, // at exactly the rest limit
        { 150, 100, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ScrollMotion::Coast coast = ScrollMotion::clampCoast(c.target, 100);
        EXPECT_FLOAT_EQ(coast.target, c.held);
        EXPECT_EQ(coast.clamped, c.clamped);
        EXPECT_EQ(coast.atFar, c.atFar);
    }
}

TEST(ScrollMotion, FlingScalesWithTheDisplay)
{
    EXPECT_FLOAT_EQ(ScrollMotion::speedScale(4.65f), 1);
    EXPECT_FLOAT_EQ(ScrollMotion::speedScale(9.3f), 2);
    // Unknown sizes count as the reference display.
    EXPECT_FLOAT_EQ(ScrollMotion::speedScale(-1), 1);
    EXPECT_FLOAT_EQ(ScrollMotion::speedScale(0), 1);
}

TEST(ScrollMotion, BarFollowsTheListAndStaysWholeInTheView)
{
    // Content 2000, view 300, bar half height 25.
    struct Case {
        float listY;
        float barY;
    } cases[] = {
        { 0, 275 }, // 277.5 would poke out at the top
        { 850, 150 }, // the middle of the content in the middle of the view
        { 1700, 25 }, // 22.5 would poke out at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listY);
        EXPECT_FLOAT_EQ(ScrollMotion::barPosition(c.listY, 2000, 300, 25), c.barY);
    }
    EXPECT_FLOAT_EQ(ScrollMotion::barPosition(0, 0, 300, 25), 275);
}

TEST(ScrollMotion, DraggedBarMovesTheListInProportion)
{
    struct Case {
        float barY;
        float heldBar;
        float listY;
    } cases[] = { { 300, 275, 0 }, { 150, 150, 850 }, { 10, 25, 1700 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barY);
        const ScrollMotion::BarDrag to = ScrollMotion::dragBar(c.barY, 25, 300, 1700);
        EXPECT_FLOAT_EQ(to.barY, c.heldBar);
        EXPECT_FLOAT_EQ(to.listY, c.listY);
    }
}

TEST(ScrollMotion, MixedListIsHeldOnBothAxes)
{
    ScrollMotion motion(ScrollMotion::Layout::Mixed);
    motion.limits[0] = { 20, -220, -200 };
    motion.limits[1] = { -20, 320, 300 };
    EXPECT_EQ(motion.heldToHard({ 50, -50 }), Vec2(20, -20));
    EXPECT_EQ(motion.heldToHard({ -300, 400 }), Vec2(-220, 320));
    EXPECT_EQ(motion.heldToRest({ 50, -50 }), Vec2(0, 0));
    EXPECT_EQ(motion.heldToRest({ -210, 310 }), Vec2(-200, 300));
    EXPECT_EQ(motion.heldToRest({ -100, 100 }), Vec2(-100, 100));
}

} // namespace
