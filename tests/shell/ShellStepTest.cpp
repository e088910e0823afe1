// Drawing on demand: which steps of the loop draw, with time passed in by hand.

#include "ShellFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <cmath>
#include <vector>

using namespace engine;
using shell::Shell;

namespace {

// Each test begins with a scene that has already been drawn, so a later draw has a cause in the
// test itself. `step` returns whether it drew, and the tests compare those answers one by one.
class ShellStepTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // Opens the shell first; the scene below is run and drawn through it.
        ShellFixture::SetUp();
        Scene* scene = Scene::create();
        layer = ColorLayer::create({ 40, 80, 120, 255 }, 100, 100);
        scene->addChild(layer);
        Director::get().runWithScene(scene);
        // The scene's first picture.
        ASSERT_TRUE(Shell::get().step(0.125f));
    }
    // Which of `count` steps of `dt` seconds drew (1) or not (0).
    std::vector<int> steps(int count, float dt = 0.125f)
    {
        std::vector<int> drawn;
        for (int i = 0; i < count; ++i)
            drawn.push_back(Shell::get().step(dt) ? 1 : 0);
        return drawn;
    }
    // Borrowed: the scene holds the layer as its child, and the tests use it while that scene is
    // running.
    ColorLayer* layer = nullptr;
};

TEST_F(ShellStepTest, AnUnchangedSceneDrawsNothingAndHasNothingDue)
{
    // Forty steps of 1/8 s are five seconds without a single draw.
    EXPECT_EQ(steps(40), std::vector<int>(40, 0));
    // Infinity means that no time is set for the next step, so a loop could wait for events alone.
    EXPECT_TRUE(std::isinf(Shell::get().secondsUntilDue()));
}

TEST_F(ShellStepTest, ARunningActionDrawsEachOfItsFramesThenStops)
{
    layer->runAction(MoveBy::create(0.5f, { 40, 0 }));
    // A running action wants the very next frame, so there is nothing to wait for.
    EXPECT_EQ(Shell::get().secondsUntilDue(), 0);
    // Four steps of 1/8 s cover the half second; the fifth finds it ended.
    EXPECT_EQ(steps(6), (std::vector<int> { 1, 1, 1, 1, 0, 0 }));
    EXPECT_EQ(layer->getPositionX(), 40);
}

TEST_F(ShellStepTest, AScheduledTickDrawsOneFrameWhenItChangesTheScene)
{
    struct Case {
        const char* name;
        bool changes;
        std::vector<int> drawn;
    };
    // Steps of 1/8 s after the first: the ticks at 1 s and 2 s are the 7th and 15th.
    for (const Case& c : { Case { "a tick that changes the opacity", true, { 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1 } },
             Case { "a tick that sets what is there already", false, std::vector<int>(15, 0) } }) {
        // Counts the ticks apart from the draws. Both cases must tick twice, so the second one
        // draws nothing because the scene stayed the same and not because the tick failed to run.
        int ticks = 0;
        Director::get().getScheduler().schedule(
            this, "tick",
            [&](float) {
                ++ticks;
                std::uint8_t now = layer->getOpacity();
                // Taking one off the opacity is a real change at each tick. Setting the value it
                // already has must not count as one.
                layer->setOpacity(c.changes ? static_cast<std::uint8_t>(now - 1) : now);
            },
            1.0f, Scheduler::repeatForever, 0, false);
        EXPECT_NEAR(Shell::get().secondsUntilDue(), 1.0, 1e-3) << c.name;
        // One step is taken alone so that the remaining time can be read partway: 1 - 0.125 =
        // 0.875 s. An eighth is exact in binary, so the steps add up to 1 s without rounding.
        EXPECT_EQ(steps(1), std::vector<int> { 0 }) << c.name;
        EXPECT_NEAR(Shell::get().secondsUntilDue(), 0.875, 1e-3) << c.name;
        EXPECT_EQ(steps(15), c.drawn) << c.name;
        EXPECT_EQ(ticks, 2) << c.name;
        // The callback refers to `ticks` and `c`, which end with this round of the loop, so it has
        // to be removed here. The next case also uses the same key.
        Director::get().getScheduler().unschedule(this, "tick");
    }
}

TEST_F(ShellStepTest, AChildAddedOrRemovedDrawsOnce)
{
    ColorLayer* child = ColorLayer::create({ 255, 0, 0, 255 }, 10, 10);
    layer->addChild(child);
    EXPECT_EQ(steps(2), (std::vector<int> { 1, 0 }));
    // The layer's hold on the child ends here, so the pointer is not used again.
    child->removeFromParent();
    EXPECT_EQ(steps(2), (std::vector<int> { 1, 0 }));
}

TEST_F(ShellStepTest, AToastDrawsWhileItShowsAndOnceMoreToGo)
{
    Shell::get().showToast("Saved");
    // Two seconds in steps of half a second; the fourth step ends it and draws the scene without it.
    EXPECT_EQ(steps(6, 0.5f), (std::vector<int> { 1, 1, 1, 1, 0, 0 }));
}

TEST_F(ShellStepTest, SurfaceEventsAndInputDrawButAPointerPassingOverDoesNot)
{
    // `drawn` is the answer of the first step after the event. The second step must never draw,
    // which shows that one event asks for one picture and leaves nothing over for the next case.
    struct Case {
        const char* name;
        SDL_Event event;
        int drawn;
    };
    auto window = [](Uint8 which) {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    auto plain = [](Uint32 type) {
        SDL_Event e {};
        e.type = type;
        return e;
    };
    // The button state stays zero, which in SDL means that no button is held during the motion.
    SDL_Event moved = plain(SDL_MOUSEMOTION);
    moved.motion.x = 10;
    moved.motion.y = 10;
    for (const Case& c : { Case { "exposed", window(SDL_WINDOWEVENT_EXPOSED), 1 },
             Case { "resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), 1 }, Case { "key", plain(SDL_KEYDOWN), 1 },
             Case { "pointer without a button", moved, 0 }, Case { "focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), 0 } }) {
        Shell::get().handleEvent(c.event);
        EXPECT_EQ(steps(2), (std::vector<int> { c.drawn, 0 })) << c.name;
    }
}

TEST_F(ShellStepTest, WakesComeAsOneEventUntilItIsSeen)
{
    // Empties the queue, so the counts below see only what `wake` posts.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Shell::wake();
    Shell::wake();
    auto countQueued = [] {
        SDL_PumpEvents();
        // Peeking with no buffer only counts the events and leaves them queued. The range starts
        // at `SDL_USEREVENT`, so window and input events are not counted.
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
    };
    // The second call finds a wake still waiting and posts no other.
    EXPECT_EQ(countQueued(), 1);
    SDL_Event event {};
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);
    // Taking the event off the queue is not enough: the shell has to handle it before `wake` posts
    // again.
    Shell::get().handleEvent(event);
    EXPECT_EQ(steps(1), std::vector<int> { 0 }) << "a wake alone changes no picture";
    Shell::wake();
    EXPECT_EQ(countQueued(), 1) << "the next post wakes the loop again";
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);
    // The last wake is handled too, so none is still marked as waiting when the test ends.
    Shell::get().handleEvent(event);
}

} // namespace
