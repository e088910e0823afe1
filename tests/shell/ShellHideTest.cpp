// The window of an app that outlives it: hidden without a context, shown again with its view and drawing.

#include "ShellFixture.h"

#include "engine/app/Application.h"
#include "engine/scene/ColorLayer.h"

#include <SDL.h>

using namespace engine;
using shell::Shell;

namespace {

// Notes the order of the background and foreground hooks. The tests never hand it to the shell; it
// just has to be alive while the events are handled.
struct Hooks : Application {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class ShellHideTest : public ShellFixture { };

TEST_F(ShellHideTest, AHiddenWindowComesBackWithTheSameViewAndDrawsAgain)
{
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create({ 0, 0, 255, 255 }, 615, 800));
    Director::get().runWithScene(scene.get());
    std::vector<std::string> heard;
    Shell& host = Shell::get();
    // The list is captured by reference and dies with the test body; the fixture's TearDown clears
    // the listeners before it closes the shell.
    host.addContextListener([&heard](shell::ContextEvent event, int w, int h) {
        heard.push_back(
            (event == shell::ContextEvent::Recreated ? "recreated " : "created ") + std::to_string(w) + "x" + std::to_string(h));
    });

    // Hidden is a state of its own: not open, yet the view object lives on, so pointers to it stay
    // good.
    host.hide();
    EXPECT_FALSE(host.isOpen());
    EXPECT_TRUE(host.isHidden());
    EXPECT_FALSE(view->isOpenGLReady()) << "no window, no context";
    EXPECT_EQ(host.view(), view) << "the runner keeps its view while the window is gone";

    ASSERT_TRUE(host.show());
    EXPECT_FALSE(host.isHidden());
    EXPECT_EQ(host.view(), view);
    // Exactly one event, and "recreated" rather than "created": listeners learn that a context
    // came back, with its size.
    EXPECT_EQ(heard, std::vector<std::string> { "recreated 615x800" });
    draw();
    EXPECT_TRUE(near(at(10, 10), { 0, 0, 255, 255 })) << "shaders are back in the new context";
}

// Else the old window's "hidden" reaches the new one as its own and runs the background hook.
TEST_F(ShellHideTest, TheClosedWindowsLastEventsDoNotReachTheNextOne)
{
    Hooks app;
    Shell& host = Shell::get();
    host.hide();
    SDL_Event hidden {};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    // Queued after hide and before show, it stands for a late event of the old window that waits
    // while the new one is made.
    SDL_PushEvent(&hidden);
    ASSERT_TRUE(host.show());
    SDL_Event event;
    // Drains the queue as the run loop would, so whatever show left in it reaches the shell.
    while (SDL_PollEvent(&event))
        host.handleEvent(event);
    EXPECT_FALSE(host.isMinimized());
    EXPECT_TRUE(app.calls.empty());
}

TEST_F(ShellHideTest, BringingToTheFrontRunsTheForegroundHookOnceMinimisedOrNot)
{
    Hooks app;
    Shell& host = Shell::get();
    // The window was not minimised here, and the foreground hook still runs; this gives the first
    // entry in the list below.
    host.bringToFront();
    SDL_Event minimized {};
    minimized.type = SDL_WINDOWEVENT;
    minimized.window.event = SDL_WINDOWEVENT_MINIMIZED;
    host.handleEvent(minimized);
    // Restores and runs the hook once. A second "foreground" after this one would mean that the
    // restore was counted as well.
    host.bringToFront();
    EXPECT_FALSE(host.isMinimized());
    EXPECT_EQ(app.calls, (std::vector<std::string> { "foreground", "background", "foreground" }));
}

} // namespace
