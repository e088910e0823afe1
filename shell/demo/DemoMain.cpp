// The shell's demo program: a window (or, without a display, a headless run
// that writes screenshots) showing a small scene.
//
//   zarvid-shell-demo [--headless|--window] [--size WxH] [--script FILE] [--screenshots DIR] [--frames N]

#include "Shell.h"
#include "demo/DemoScene.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <filesystem>

namespace {

// Connects the application hooks to the director and the sound engine. The two background and
// foreground hooks mirror each other, so whatever one stops the other must start again.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::get();
        // The view is handed over before the next line asks the director for it, and the scene
        // comes last because its layout reads the director's window size.
        director.setOpenGLView(shell::Shell::get().view());
        director.getOpenGLView()->setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        director.setAnimationInterval(1.0 / 60);
        director.runWithScene(shell::createDemoScene());
        return true;
    }
    void applicationDidEnterBackground() override
    {
        // Both the director and its animation are stopped, and music and effects are paused
        // separately, since the sound engine has a call for each.
        engine::Director::get().pause();
        engine::Director::get().stopAnimation();
        engine::AudioEngine::get().pauseBackgroundMusic();
        engine::AudioEngine::get().pauseAllEffects();
    }
    void applicationWillEnterForeground() override
    {
        engine::Director::get().resume();
        engine::Director::get().startAnimation();
        engine::AudioEngine::get().resumeBackgroundMusic();
        engine::AudioEngine::get().resumeAllEffects();
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    // Passing null for the rest means unknown arguments are not collected here. A bad value ends
    // with status 2, a shell that cannot open with status 1.
    auto options = shell::ShellOptions::parse(arguments, nullptr, &error);
    if (!options) {
        std::fprintf(stderr, "zarvid-shell-demo: %s\n", error.c_str());
        return 2;
    }
    // The shell is opened before the app runs, because the launch hook takes its view.
    shell::Shell& host = shell::Shell::get();
    if (!host.open(*options))
        return 1;
    DemoApp app;
    app.run();
    if (options->headless && options->scriptFile.empty()) {
        // Without a script a headless run shows the scene, a press of the button and its toast.
        std::string scriptError;
        // The taps match positions in the demo scene: 307 130 is the middle of the toast button
        // and 307 50 the middle of the edit box, so moving either one means changing this text.
        // The typed line has 7 characters, within the box's limit of 15. The frames between a tap
        // and its screenshot give the scene time to show the result.
        auto script = shell::InputScript::parse("frames 30\n"
                                                "screenshot demo-start.png\n"
                                                "tap 307 130\n"
                                                "frames 20\n"
                                                "screenshot demo-toast.png\n"
                                                "tap 307 50\n"
                                                "text 안녕 アラーム\n"
                                                "frames 5\n"
                                                "screenshot demo-typed.png\n",
            &scriptError);
        host.setScript(*script);
    }
    int status = host.run();
    for (const std::string& shot : host.screenshots())
        std::printf("screenshot: %s\n", shot.c_str());
    // The folder is printed as an absolute path, since the option may be relative to the working
    // directory.
    if (options->headless && !host.screenshots().empty())
        std::printf("screenshots are in %s\n", std::filesystem::absolute(options->screenshotDir).c_str());
    engine::Director::get().reset();
    host.close();
    engine::AudioEngine::get().end();
    return status;
}
