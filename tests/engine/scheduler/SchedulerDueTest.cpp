// How long a host may sleep: the wait until the next scheduled callback or running action.

#include "EngineFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cmath>

using namespace engine;

namespace {

using SchedulerDueTest = EngineFixture;

TEST_F(SchedulerDueTest, TheWaitIsTheNearestCallbackStillToCome)
{
    // Each row schedules one callback on a scheduler of its own, so no time or entry carries over
    // from the row before. The due time is in real seconds: at double speed an interval of 1 comes
    // after 0.5. With a delay of 2 and 0.5 passed, 1.5 remain until the first call.
    struct Case {
        const char* name;
        float interval;
        float delay;
        bool paused;
        float timeScale;
        float passed; // seconds of frames before asking
        double due;
    };
    const double never = INFINITY;
    for (const Case& c : {
             Case { "every frame", 0, 0, false, 1, 0, 0 },
             Case { "each second, a quarter passed", 1, 0, false, 1, 0.25f, 0.75 },
             Case { "after a delay of two seconds", 1, 2, false, 1, 0.5f, 1.5 },
             Case { "a moment short of the second", 1, 0, false, 1, 0.999f, 0.0 },
             Case { "paused", 1, 0, true, 1, 0, never },
             Case { "time runs twice as fast", 1, 0, false, 2, 0, 0.5 },
             Case { "time stands still", 1, 0, false, 0, 0, never },
         }) {
        Scheduler scheduler;
        EXPECT_TRUE(std::isinf(scheduler.secondsUntilDue())) << "nothing scheduled";
        scheduler.setTimeScale(c.timeScale);
        scheduler.schedule(
            this, "callback", [](float) {}, c.interval, Scheduler::repeatForever, c.delay, c.paused);
        // A scale of 0 must not be divided by, so the time is then passed on as it is.
        if (c.passed > 0)
            scheduler.update(c.timeScale > 0 ? c.passed / c.timeScale : c.passed);
        // Infinity needs its own check: infinity minus infinity is NaN, which lies within no
        // tolerance.
        if (std::isinf(c.due))
            EXPECT_TRUE(std::isinf(scheduler.secondsUntilDue())) << c.name;
        else
            EXPECT_NEAR(scheduler.secondsUntilDue(), c.due, 1e-3) << c.name;
    }
}

TEST_F(SchedulerDueTest, TheRunnerHasWorkEveryFrameWhileAnActionRunsAndNoneWhilePaused)
{
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    frames(1);
    EXPECT_TRUE(std::isinf(Director::get().secondsUntilDue()));
    // Gives the host something to wait for once the action has ended; without it the wait would be
    // infinite again.
    Director::get().getScheduler().schedule(
        this, "later", [](float) {}, 5, Scheduler::repeatForever, 0, false);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(0.25f, { 10, 0 }));
    EXPECT_EQ(Director::get().secondsUntilDue(), 0);
    // Two frames of 0.125 s use up the action's 0.25 s. The five-second callback has counted the
    // same frames, so 4.75 s are left.
    frames(2, 0.125f);
    EXPECT_NEAR(Director::get().secondsUntilDue(), 5 - 0.25, 1e-3) << "the action has ended";
    Director::get().pause();
    EXPECT_TRUE(std::isinf(Director::get().secondsUntilDue()));
    Director::get().resume();
}

} // namespace
