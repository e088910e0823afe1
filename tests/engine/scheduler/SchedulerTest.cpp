/*
 * Runs the scheduler through whole frames and counts which callbacks fire, how often and with what
 * time step. The fixture puts one Ticker on a running scene; tests schedule its methods, advance
 * with frames() and read its counters. The later tests are about lifetime: what happens to an
 * entry when its target leaves the stage, is destroyed, or removes itself while being called.
 * Counters that must be read after their object has gone are therefore static or live outside it.
 */
#include "EngineFixture.h"
#include "RemovalProbe.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <vector>

using namespace engine;

namespace {

class Ticker : public Node {
public:
    static Ticker* create()
    {
        // The new ticker belongs to the autorelease pool, so it must be added to a parent or held
        // in a RefPtr before the pool is drained.
        auto* t = new Ticker;
        t->autorelease();
        return t;
    }
    void tick(float dt)
    {
        ticks.push_back(dt);
        ++allTicks;
    }
    // Shared by all tickers, so it can still be read once the ticker that counted is destroyed.
    static inline int allTicks = 0;
    void tickOnce(float dt) { ++once; }
    // Changes the schedule while the scheduler is calling it: it withdraws its own entry, then
    // adds one for tickOnce. A repeat of 0 means a single call.
    void selfStopping(float dt)
    {
        ++selfCalls;
        unschedule(selectorFloat(&Ticker::selfStopping));
        schedule(selectorFloat(&Ticker::tickOnce), 0, 0, 0);
    }
    void stopOther(float dt) { other->unschedule(selectorFloat(&Ticker::tick)); }
    std::vector<float> ticks;
    int once = 0;
    int selfCalls = 0;
    Ticker* other = nullptr;
};

class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::get().runWithScene(scene);
        ticker = Ticker::create();
        scene->addChild(ticker);
    }
    Scene* scene = nullptr;
    // A plain pointer: the scene keeps the ticker alive, so a test that takes it off the scene
    // must hold a reference or stop using this.
    Ticker* ticker = nullptr;
};

struct IntervalCase {
    const char* name;
    float interval;
    // Calls after the first, so 2 gives three calls in all and 0 gives one.
    unsigned repeat;
    float delay;
    int frames; // of 0.05 s
    std::size_t expectedCalls;
};

// Ten frames make 0.5 s. With a delay of 0.2 the first call comes when the delay ends and not an
// interval later: 0.2, 0.3, 0.4 and 0.5 give 4 calls.
const IntervalCase intervalCases[] = {
    { "every frame", 0, Node::repeatForever, 0, 10, 10 },
    { "every 0.1 s", 0.1f, Node::repeatForever, 0, 10, 5 },
    { "every 0.1 s, two extra calls", 0.1f, 2, 0, 20, 3 },
    { "delay 0.2 s then every 0.1 s", 0.1f, Node::repeatForever, 0.2f, 10, 4 },
    { "once after 0.3 s", 0, 0, 0.3f, 10, 1 },
    { "once after 0.3 s, not yet", 0, 0, 0.3f, 5, 0 },
    { "interval longer than the run", 1.0f, Node::repeatForever, 0, 10, 0 },
};

class Intervals : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> { };

TEST_P(Intervals, FireAsOften)
{
    const IntervalCase& c = GetParam();
    ticker->schedule(selectorFloat(&Ticker::tick), c.interval, c.repeat, c.delay);
    frames(c.frames, 0.05f);
    EXPECT_EQ(ticker->ticks.size(), c.expectedCalls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Engine, Intervals, ::testing::ValuesIn(intervalCases));

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsLastCall)
{
    ticker->schedule(selectorFloat(&Ticker::tick), 0.1f);
    frames(4, 0.05f);
    ASSERT_EQ(ticker->ticks.size(), 2u);
    EXPECT_NEAR(ticker->ticks[0], 0.1f, 1e-5f);
}

TEST_F(SchedulerTest, UnschedulingItselfInsideTheCallbackAndSchedulingAnother)
{
    ticker->schedule(selectorFloat(&Ticker::selfStopping), 0);
    frames(1);
    EXPECT_EQ(ticker->selfCalls, 1);
    EXPECT_EQ(ticker->once, 0); // new entries wait for the next frame
    frames(3);
    EXPECT_EQ(ticker->selfCalls, 1);
    EXPECT_EQ(ticker->once, 1);
    EXPECT_FALSE(ticker->isScheduled(selectorFloat(&Ticker::selfStopping)));
}

TEST_F(SchedulerTest, UnschedulingAnotherTargetInsideACallbackStopsItThisFrame)
{
    Ticker* other = Ticker::create();
    scene->addChild(other);
    ticker->other = other;
    // Scheduled ahead of the other ticker's tick, so the entry is withdrawn before its turn in the
    // very first frame. That is why not even one tick is expected.
    ticker->schedule(selectorFloat(&Ticker::stopOther), 0);
    other->schedule(selectorFloat(&Ticker::tick), 0);
    frames(3);
    EXPECT_TRUE(other->ticks.empty());
}

TEST_F(SchedulerTest, SchedulingAgainChangesTheIntervalInsteadOfAddingACall)
{
    ticker->schedule(selectorFloat(&Ticker::tick), 0);
    ticker->schedule(selectorFloat(&Ticker::tick), 0.1f);
    frames(4, 0.05f);
    // Over 0.2 s the new interval gives 2 calls. The old one left in place would give 4, and both
    // together 6.
    EXPECT_EQ(ticker->ticks.size(), 2u);
}

TEST_F(SchedulerTest, WhatIsNotScheduledUnschedulesQuietly)
{
    ticker->unschedule(selectorFloat(&Ticker::tick));
    ticker->unscheduleAllSelectors();
    frames(1);
    EXPECT_TRUE(ticker->ticks.empty());
}

TEST_F(SchedulerTest, OffTheStageNothingFiresAndCleanupUnschedules)
{
    // The scene's reference goes with the removal below, so the test needs its own to add the same
    // ticker again.
    RefPtr<Ticker> keep(ticker);
    ticker->schedule(selectorFloat(&Ticker::tick), 0);
    // Without clean-up the entry stays and merely rests off the stage, so it fires again after
    // addChild.
    ticker->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_TRUE(ticker->ticks.empty());
    scene->addChild(ticker);
    frames(2);
    EXPECT_EQ(ticker->ticks.size(), 2u);
    // This removal does clean up, so the ticker comes back without its entry and the count stays
    // at 2.
    ticker->removeFromParent();
    scene->addChild(ticker);
    frames(2);
    EXPECT_EQ(ticker->ticks.size(), 2u);
}

TEST_F(SchedulerTest, ADestroyedTargetIsNeverCalled)
{
    ticker->schedule(selectorFloat(&Ticker::tick), 0);
    frames(1);
    int before = Ticker::allTicks;
    ticker->removeFromParentAndCleanup(false); // no clean-up: only the destructor unschedules
    ticker = nullptr;
    frames(3);
    EXPECT_EQ(Ticker::allTicks, before);
}

TEST_F(SchedulerTest, NodeRemovingItselfInItsOwnTickOutlivesTheCall)
{
    // Lives on the test's stack, so what the probe noted can be read after the probe is gone.
    RemovalReport report;
    RemovalProbe* probe = RemovalProbe::create(report);
    scene->addChild(probe);
    frames(1); // the scene now holds the only reference
    probe->schedule(selectorFloat(&RemovalProbe::tick), 0);
    frames(1);
    EXPECT_TRUE(report.removed);
    EXPECT_TRUE(report.aliveAfterRemoval);
    EXPECT_TRUE(report.destroyed);
    frames(2); // unscheduled with it: nothing fires on what is gone
}

// A plain engine object as target: nothing unschedules it when it goes.
class PlainTarget : public Ref {
public:
    void tick(float dt) { ++calls; }
    static inline int calls = 0;
};

TEST_F(SchedulerTest, ATargetThatIsNoNodeIsForgottenWhenDestroyed)
{
    PlainTarget::calls = 0;
    RefPtr<PlainTarget> target = makeRef<PlainTarget>();
    Director::get().getScheduler().schedule(target.get(), selectorFloat(&PlainTarget::tick), 0, Scheduler::repeatForever, 0,
        false);
    frames(1);
    EXPECT_EQ(PlainTarget::calls, 1);
    // Kept as a key for the lookup below and never dereferenced, since the object is gone by then.
    const Ref* address = target.get();
    // Drops the last reference. The scheduler holds none of its own, or the target would live on
    // and be called again.
    target = nullptr;
    frames(2);
    EXPECT_EQ(PlainTarget::calls, 1);
    EXPECT_FALSE(Director::get().getScheduler().isScheduled(address, selectorFloat(&PlainTarget::tick)));
}

TEST_F(SchedulerTest, StoredCallablesByKey)
{
    int calls = 0;
    auto& scheduler = Director::get().getScheduler();
    // The target and the key together name the entry. The lambda refers to a local variable, so
    // the entry must be gone before the test returns.
    scheduler.schedule(
        this, "k", [&](float) { ++calls; }, 0.1f, Scheduler::repeatForever, 0, false);
    frames(4, 0.05f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(scheduler.isScheduled(this, "k"));
    scheduler.unschedule(this, "k");
    frames(4, 0.05f);
    EXPECT_EQ(calls, 2);
}

} // namespace
