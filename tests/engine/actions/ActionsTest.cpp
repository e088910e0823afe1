/*
 * Exercises the easing curves as plain functions, then runs actions on a node in a live scene and
 * reads back what they did to it. Two tables drive parameterised tests: one evaluates a curve at a
 * single point, the other builds an action, steps the clock in 0.1 s frames and samples one
 * property. The remaining tests cover what a single sample cannot show: order of calls,
 * repetition, stopping, pausing, and removal of the target in the middle of a step. They mostly
 * count through captured locals, which must outlive the frames that run the callbacks.
 */
#include "EngineFixture.h"
#include "RemovalProbe.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One point on one curve. std::function lets bare functions share the column with lambdas that fix
// a rate or a period.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

// Values worked out by hand from the closed forms at telling points.
const CurveCase curveCases[] = {
    { "linear mid", easing::linear, 0.5f, 0.5f },
    { "ease in rate 2", [](float t) { return easing::easeIn(t, 2); }, 0.5f, 0.25f },
    { "ease out rate 2", [](float t) { return easing::easeOut(t, 2); }, 0.25f, 0.5f },
    { "ease in-out rate 2, first half", [](float t) { return easing::easeInOut(t, 2); }, 0.25f, 0.125f },
    { "ease in-out rate 2, second half", [](float t) { return easing::easeInOut(t, 2); }, 0.75f, 0.875f },
    { "exponential out at 0.1: 1 - 2^-1", easing::exponentialOut, 0.1f, 0.5f },
    { "exponential out ends exactly", easing::exponentialOut, 1.0f, 1.0f },
    { "exponential in at 0.9: 2^-1", easing::exponentialIn, 0.9f, 0.5f },
    { "exponential in starts exactly", easing::exponentialIn, 0.0f, 0.0f },
    { "exponential in-out symmetric mid", easing::exponentialInOut, 0.5f, 0.5f },
    { "sine out at 1/3: sin(pi/6)", easing::sineOut, 1.0f / 3, 0.5f },
    { "back out overshoots past the end", easing::backOut, 0.8f, 1.046451f },
    { "back in dips below zero", easing::backIn, 0.2f, -0.046451f },
    { "back in-out mid", easing::backInOut, 0.5f, 0.5f },
    { "bounce out first arc", easing::bounceOut, 0.2f, 7.5625f * 0.04f },
    { "bounce out touches 0.75 at 1.5/2.75", easing::bounceOut, 1.5f / 2.75f, 0.75f },
    { "bounce out last arc", easing::bounceOut, 1.0f, 1.0f },
    { "bounce in mirrors bounce out", easing::bounceIn, 0.8f, 1 - 7.5625f * 0.04f },
    { "bounce in-out mid", easing::bounceInOut, 0.5f, 0.5f },
    { "elastic out ends exactly", [](float t) { return easing::elasticOut(t, 0.3f); }, 1.0f, 1.0f },
};

class Curves : public ::testing::TestWithParam<CurveCase> { };

TEST_P(Curves, MatchTheirClosedForm)
{
    const CurveCase& c = GetParam();
    // The tolerance absorbs expected values rounded by hand, such as 1.046451, and inputs like 1/3
    // that a float cannot hold exactly.
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-4f) << c.name;
}

// The prefix names the generated suite Easing/Curves, which keeps it apart from the plain
// TEST(Curves, ...) below.
INSTANTIATE_TEST_SUITE_P(Easing, Curves, ::testing::ValuesIn(curveCases));

TEST(Curves, BackOutOvershootsAndComesBack)
{
    float peak = 0;
    // Scans 101 points because the peak lies between the ends. The table's sample at 0.8 reaches
    // only about 1.046, so it would not pass the 1.05 bound. The cast matters: i / 100 in integers
    // would be 0 until the last step.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, easing::backOut(static_cast<float>(i) / 100));
    EXPECT_GT(peak, 1.05f);
    EXPECT_NEAR(easing::backOut(1), 1, 1e-6f);
    EXPECT_NEAR(easing::backOut(0), 0, 1e-6f);
}

class Actions : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        Director::get().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Borrowed: the fixture takes no reference, so the pointer is good only while the scene keeps
    // its child. The tests that remove their target use a probe of their own instead.
    Node* node = nullptr;
};

// One action sampled once. The action comes from a factory because the table is initialised before
// a fixture has set up the engine, and because each run needs a fresh action. The reader reduces
// the node to one float, so position, scale, rotation and colour fit the same check.
struct TimingCase {
    const char* name;
    std::function<Action*()> make;
    int frames; // of 0.1 s
    std::function<float(Node*)> read;
    float expected;
};

// Expected values follow from frames * 0.1 / duration. Scaling to 3 over 0.4 s is a quarter done
// after one frame: 1 + 2 * 0.25 = 1.5. Fading from 255 to 55 is half done after five: 255 - 100 =
// 155. At double speed, two frames cover 0.4 of the move, so 40. Eight frames into the delayed
// move leave 0.3 s of its 0.5 s, so 6. Rows with more frames than the action lasts check that it
// stops at its end value.
const TimingCase timingCases[] = {
    { "move to halfway",
        [] {
            return MoveTo::create(1, { 100, 200 });
        },
        5, [](Node* n) { return n->getPositionX(); }, 50 },
    { "move by ends at the delta",
        [] {
            return MoveBy::create(0.5f, { -30, 0 });
        },
        9, [](Node* n) { return n->getPositionX(); }, -30 },
    { "scale to a quarter of the way", [] { return ScaleTo::create(0.4f, 3); }, 1, [](Node* n) { return n->getScaleY(); }, 1.5f },
    { "rotate to takes the short way", [] { return RotateTo::create(1, 270); }, 10, [](Node* n) { return n->getRotation(); },
        -90 },
    { "fade to halfway", [] { return FadeTo::create(1, 55); }, 5, [](Node* n) { return float(n->getOpacity()); }, 155 },
    { "fade out from opaque", [] { return FadeOut::create(1); }, 10, [](Node* n) { return float(n->getOpacity()); }, 0 },
    { "tint to red channel", [] { return TintTo::create(1, 55, 255, 255); }, 5, [](Node* n) { return float(n->getColor().r); },
        155 },
    { "eased move: exponential out at 0.1 s of 1 s",
        [] {
            return EaseExponentialOut::create(MoveTo::create(1, { 100, 0 }));
        },
        1, [](Node* n) { return n->getPositionX(); }, 50 },
    { "speed doubles the pace",
        [] {
            return Speed::create(MoveTo::create(1, { 100, 0 }), 2);
        },
        2, [](Node* n) { return n->getPositionX(); }, 40 },
    { "orbit camera turns about z", [] { return OrbitCamera::create(1, 1, 0, 0, 180, 0, 0); }, 5,
        [](Node* n) { return n->orbit().angleZ; }, 90 },
    { "delay then move: still waiting",
        [] {
            return Sequence::create({ DelayTime::create(0.5f), MoveBy::create(0.5f, { 10, 0 }) });
        },
        5, [](Node* n) { return n->getPositionX(); }, 0 },
    { "delay then move: moving",
        [] {
            return Sequence::create({ DelayTime::create(0.5f), MoveBy::create(0.5f, { 10, 0 }) });
        },
        8, [](Node* n) { return n->getPositionX(); }, 6 },
    { "repeat three moves",
        [] {
            return Repeat::create(MoveBy::create(0.2f, { 1, 0 }), 3);
        },
        10, [](Node* n) { return n->getPositionX(); }, 3 },
    { "spawn moves and scales",
        [] {
            return Spawn::create({ MoveBy::create(0.2f, { 5, 0 }), ScaleTo::create(0.4f, 2) });
        },
        2, [](Node* n) { return n->getPositionX() + n->getScale(); }, 5 + 1.5f },
    { "reverse of move by",
        [] {
            return MoveBy::create(0.2f, { 7, 0 })->reverse();
        },
        2, [](Node* n) { return n->getPositionX(); }, -7 },
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the engine fixture.
class ActionTiming : public Actions, public ::testing::WithParamInterface<TimingCase> { };

TEST_P(ActionTiming, SampledAtFrames)
{
    const TimingCase& c = GetParam();
    node->runAction(c.make());
    frames(c.frames, 0.1f);
    // One tolerance serves positions, scales, angles and 0-255 channels alike; 0.51 is just over
    // half a channel step.
    EXPECT_NEAR(c.read(node), c.expected, 0.51f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Engine, ActionTiming, ::testing::ValuesIn(timingCases));

// Two frames reach 0.2 s of the 0.3 s move, so the call must still be waiting. The next five go
// well past the end and would expose a second call. The callback logs the position truncated to an
// integer, so even 29.99 would show up as 29: the move has to be complete before the call runs.
TEST_F(Actions, SequenceRunsItsCallOnceAtTheEnd)
{
    std::vector<std::string> log;
    node->runAction(Sequence::create({ MoveBy::create(0.3f, { 30, 0 }),
        CallFunc::create([&] { log.push_back("x=" + std::to_string(int(node->getPositionX()))); }) }));
    frames(2, 0.1f);
    EXPECT_TRUE(log.empty());
    frames(5, 0.1f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "x=30");
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// One round is a 0.1 s delay plus an instant call, so each frame finishes a round. Two frames give
// two calls; seven in all still give three, the repeat count.
TEST_F(Actions, RepeatOfASequenceCallsOncePerRound)
{
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create({ DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }) }), 3));
    frames(2, 0.1f);
    EXPECT_EQ(calls, 2);
    frames(5, 0.1f);
    EXPECT_EQ(calls, 3);
}

// The two calls add 1 and 10, so the sum tells which of them ran and how often. After one frame it
// is 1: the spawn's call has fired, but the sequence still waits for the 0.2 s move beside it. The
// final 11 means once each.
TEST_F(Actions, SpawnWithACallRunsItAtTheStartAndTheMovesTogether)
{
    int calls = 0;
    node->runAction(Sequence::create({ Spawn::create({ MoveBy::create(0.2f, { 10, 0 }), CallFunc::create([&] { ++calls; }) }),
        CallFunc::create([&] { calls += 10; }) }));
    frames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    frames(3, 0.1f);
    EXPECT_EQ(calls, 11);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(Actions, RepeatForeverKeepsGoingUntilStopped)
{
    // Each round lasts exactly one frame and adds 1, so 25 frames make 25 rounds. The position
    // also shows that every round starts from where the last one ended.
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, { 1, 0 })));
    frames(25, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 25, 0.01f);
    node->stopAllActions();
    frames(5, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 25, 0.01f);
}

TEST_F(Actions, InfiniteSpeedFinishesOnTheNextFrame)
{
    int calls = 0;
    // Dividing by a float zero gives infinity here, so the scaled time of a single frame exceeds
    // the 3 s move. The sequence must then finish the move and run the call in that same step. The
    // position is compared exactly: the last update has to land on the target, not near it.
    node->runAction(
        Speed::create(Sequence::create({ MoveTo::create(3, { 9, 9 }), CallFunc::create([&] { ++calls; }) }), 1.0f / 0.0f));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(9, 9));
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, StopByTagAndPauseResume)
{
    Action* tagged = MoveBy::create(1, { 100, 0 });
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    // Stopped before any frame has run, so the move never shifts the node and x is still 0 at the
    // end. The pointer is not used again, as the stop may have let go of the last reference.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Paused time is not made up later: five frames pass with the scale at 1, and the five after
    // the resume bring it to 1 + 1 * 0.5 = 1.5.
    node->pauseSchedulerAndActions();
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    node->resumeSchedulerAndActions();
    frames(5, 0.1f);
    EXPECT_NEAR(node->getScale(), 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    node->stopActionByTag(12345); // not there: nothing happens
}

// The first call stops the sequence that is running it. The second must not follow in the same
// step, and the extra frames show that it does not turn up later either.
TEST_F(Actions, ACallThatStopsItsOwnSequenceEndsItCleanly)
{
    int after = 0;
    node->runAction(Sequence::create({ CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; }) }));
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, RemovingTheTargetInsideItsActionIsSafe)
{
    // The scene holds the only reference: what keeps the node through its own step is the
    // action manager's, and the sequence must not go on to the move once it is removed.
    RemovalReport report;
    RemovalProbe* probe = RemovalProbe::create(report);
    Director::get().getRunningScene()->addChild(probe);
    // Ends a frame so that the pool drops the reference left from create, leaving the scene's as
    // the only one.
    frames(1);
    probe->runAction(Sequence::create({ DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1, { 5, 0 }) }));
    // The delay ends within these frames and the removal follows it. There is time left for the
    // one-second move to change x, so an x of 0 shows that it never started.
    frames(3, 0.1f);
    EXPECT_TRUE(report.destroyed);
    EXPECT_EQ(report.actions, 0u);
    EXPECT_FLOAT_EQ(report.x, 0);
}

// The callback captures the report and not the probe, so it can read the destroyed flag without
// touching a node that might be gone. It samples the flag inside the step, and the test reads it
// again once the frame is over: false first, true afterwards.
TEST_F(Actions, NodeRemovedByItsOwnActionLivesToTheEndOfTheStep)
{
    RemovalReport report;
    RemovalProbe* probe = RemovalProbe::create(report);
    Director::get().getRunningScene()->addChild(probe);
    frames(1);
    // Without clean-up the sequence goes on in the same step, on the removed node.
    probe->runAction(Sequence::create(
        { RemoveSelf::create(false), CallFunc::create([&report] { report.aliveAfterRemoval = !report.destroyed; }) }));
    frames(1);
    EXPECT_TRUE(report.aliveAfterRemoval);
    EXPECT_TRUE(report.destroyed);
}

TEST_F(Actions, ClonesRunIndependently)
{
    Node* other = Node::create();
    Director::get().getRunningScene()->addChild(other);
    auto* move = MoveBy::create(0.2f, { 10, 0 });
    node->runAction(move);
    // The clone is taken while the original already runs on the first node, so it must carry its
    // own target and elapsed time. Stopped after one of two frames, it leaves its node at 5, while
    // the original goes on to 10.
    other->runAction(move->clone());
    frames(1, 0.1f);
    other->stopAllActions();
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 5);
}

} // namespace
