// The main screen's start with a list of N entries: the build of the screen and its first frame
// (BM_ListStart), or on to the frame after which the list holds every entry (BM_ListLoaded), and
// what each entry costs of the heap and of the time to that point, over an empty list's start on
// the same machine (KiB_per_entry, us_per_entry).

#include "BenchSurface.h"
#include "MainDatabase.h"

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "store/PooledValue.h"
#include "widgets/scrollParallax.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>

namespace {

using namespace engine;

// The heap the program holds: what malloc has handed out and not had back, less the blocks the
// value pools keep free for later (the pools hand them out again before they ask malloc).
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) - static_cast<double>(store::pooledBytesFree());
}

int listed(Scene* scene)
{
    auto* screen = dynamic_cast<alarmTitle*>(scene->getChildByTag(alarmTitle::layerTag));
    return screen && screen->list() ? screen->list()->getEntryCount() : 0;
}

// The screen built and its first frame drawn, and then frames until `entries` are listed (with
// `drawn` false, those only update: what the GL driver keeps of a frame is not the list's); the
// scene stays until the caller lets it go.
RefPtr<Scene> startScreen(BenchSurface& surface, int entries, bool drawn = true)
{
    surface.attachDirector();
    RefPtr<Scene> scene = alarmTitle::scene();
    Director::get().runWithScene(scene.get());
    surface.frame();
    glFinish();
    if (!drawn)
        Director::get().setRenderer(nullptr);
    for (int frame = 0; frame < 10000 && listed(scene.get()) < entries; ++frame) {
        if (drawn)
            surface.frame();
        else
            Director::get().mainLoop(1.0f / 60);
    }
    glFinish();
    Director::get().setRenderer(&surface.renderer);
    return scene;
}

void stopScreen(RefPtr<Scene>& scene)
{
    Director::get().reset();
    scene = nullptr;
    AutoreleasePool::current().drain();
}

// The heap the started screen holds, and the seconds its start took.
struct Start {
    double bytes = 0;
    double seconds = 0;
};
Start measureStart(BenchSurface& surface, int entries)
{
    const double before = heapInUse();
    const auto begun = std::chrono::steady_clock::now();
    RefPtr<Scene> scene = startScreen(surface, entries, false);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    Start start { heapInUse() - before, took.count() };
    stopScreen(scene);
    return start;
}

void listStart(benchmark::State& state, bool whole)
{
    BenchSurface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    const auto entries = static_cast<double>(state.range(0));
    const int awaited = whole ? static_cast<int>(state.range(0)) : 0;
    MainDatabase database(0);
    // The first start fills the caches that every later one finds full (pictures, fonts, scene files).
    measureStart(surface, 0);
    Start empty { 1e300, 1e300 };
    for (int i = 0; i < 5; ++i) {
        const Start start = measureStart(surface, 0);
        empty = { std::min(empty.bytes, start.bytes), std::min(empty.seconds, start.seconds) };
    }
    database.addRecords(static_cast<int>(state.range(0)));
    const Start first = measureStart(surface, awaited);

    double seconds = 0;
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        RefPtr<Scene> scene = startScreen(surface, awaited);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        state.PauseTiming();
        stopScreen(scene);
        state.ResumeTiming();
    }
    if (entries > 0) {
        const double mean = seconds / static_cast<double>(state.iterations());
        state.counters["KiB_per_entry"] = (first.bytes - empty.bytes) / entries / 1024;
        state.counters["us_per_entry"] = (mean - empty.seconds) / entries * 1e6;
    }
    state.counters["heap_MiB"] = first.bytes / (1024 * 1024);
    if (whole && listed(startScreen(surface, awaited).get()) != awaited)
        state.SkipWithError("the list did not take every record");
    RefPtr<Scene> none;
    stopScreen(none);
}

void BM_ListStart(benchmark::State& state)
{
    listStart(state, false);
}
BENCHMARK(BM_ListStart)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListLoaded(benchmark::State& state)
{
    listStart(state, true);
}
BENCHMARK(BM_ListLoaded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
