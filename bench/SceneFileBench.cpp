// What a pop-up costs to open: reading its scene file, turning its timelines into
// actions (once per file and direction), and a run from the prepared actions.
#include "SceneFileGlobals.h"
#include "TimelinePlayer.h"
#include "ccbDefault.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// A pop-up of `nodes` animated parts, each with three properties in "in" and one in "bust".
std::string popup(int nodes)
{
    std::string children;
    for (int i = 0; i < nodes; ++i) {
        // JSON takes no comma after the last element, so one goes before every part but the first;
        // with `nodes` 0 the children array stays empty.
        if (i > 0)
            children += ",";
        // Tags count from 1. The last key of every property falls on its timeline's duration, 0.3
        // for "in" and 0.2 for "bust", so a change to one needs the other changed below.
        children += R"({"type": "Node", "tag": )" + std::to_string(i + 1) + R"(, "position": [100, 100], "animations": {
          "in": {"scale": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1.1, "easing": "easeOut"}, {"time": 0.3, "value": 1}],
                 "opacity": [{"time": 0, "value": 0}, {"time": 0.3, "value": 255}],
                 "position": [{"time": 0, "value": [0, -50]}, {"time": 0.3, "value": [100, 100], "easing": "backOut"}]},
          "bust": {"scale": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}]}}})";
    }
    return R"({"timelines": [{"name": "in", "duration": 0.3}, {"name": "bust", "duration": 0.2}],
      "root": {"type": "Node", "children": [)"
        + children + "]}}";
}

// Sets up what a run needs: a view, a running scene and a resource root in a temporary folder that
// holds the generated pop-up. The destructor puts the global state back, so stages must follow one
// another and not overlap.
struct Stage {
    explicit Stage(int nodes)
    {
        Director::get().reset();
        view.setFrameSize({ 615, 800 });
        view.setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
        Director::get().setOpenGLView(&view);
        // A sink that drops every message keeps log output out of the timings.
        setLogSink([](LogPriority, const std::string&, const std::string&) {});
        // Read before the root is replaced below, since the destructor restores it.
        previousRoot = FileUtils::get().resourceRoot();
        // The process id keeps two runs of the program at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("zarvid-scenebench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "ccb");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / "ccb/popup.ccbi") << popup(nodes);
        FileUtils::get().setResourceRoot(folder.string());
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
        // Every stage uses the same file name, with 10 parts or 40, so actions prepared for an
        // earlier stage must not be left to be found under it.
        timelineCache()->removeAllObjects();
    }
    ~Stage()
    {
        scene = nullptr;
        Director::get().reset();
        // The view is a member and dies after this body, so the director has to let go of it here.
        Director::get().setOpenGLView(nullptr);
        timelineCache()->removeAllObjects();
        FileUtils::get().setResourceRoot(previousRoot);
        setLogSink({});
        std::filesystem::remove_all(folder);
    }
    GLView view;
    RefPtr<Scene> scene;
    std::filesystem::path folder;
    std::string previousRoot;
};

void BM_ReadPopup(benchmark::State& state)
{
    Stage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RefPtr<ccbDefault> wrapper = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/popup.ccbi"));
        benchmark::DoNotOptimize(wrapper->getRootNode());
        // No frame loop runs here, so the pool is drained by hand; otherwise autoreleased objects
        // would pile up from one pass to the next.
        AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_ReadPopup)->Arg(10)->Arg(40);

// The first run of a file name: its actions are built.
void BM_FirstRunBuildsActions(benchmark::State& state)
{
    Stage stage(static_cast<int>(state.range(0)));
    RefPtr<ccbDefault> wrapper = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/popup.ccbi"));
    stage.scene->addChild(wrapper->getRootNode());
    for (auto _ : state) {
        // Emptied in every pass, inside the timing, so that the run below has to build its actions
        // again.
        timelineCache()->removeAllObjects();
        wrapper->runAni(std::string("in"));
        AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_FirstRunBuildsActions)->Arg(10)->Arg(40);

// Every later run: the prepared actions are copied.
void BM_CachedRun(benchmark::State& state)
{
    Stage stage(static_cast<int>(state.range(0)));
    RefPtr<ccbDefault> wrapper = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/popup.ccbi"));
    stage.scene->addChild(wrapper->getRootNode());
    // This untimed run leaves the actions of "in" in the cache for every timed run.
    wrapper->runAni(std::string("in"));
    for (auto _ : state) {
        // No frame passes between runs, so the timeline never advances: the time is that of
        // starting it, not of playing it.
        wrapper->runAni(std::string("in"));
        AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_CachedRun)->Arg(10)->Arg(40);

} // namespace
