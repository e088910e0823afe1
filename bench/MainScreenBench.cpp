// The main screen with a list of 0 to 10,000 entries: one frame (update and draw on the GL ES
// renderer, offscreen), and the build of the screen from the database beside SQLite's bare read.
// Only the entries near the view hold row content, so a frame must not grow with the list, and
// of those only the rows the list's clip lets show are drawn (draw_calls counts the frame's batches).

#include "BenchSurface.h"
#include "MainDatabase.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "store/PackagedDatabase.h"
#include "store/Statements.h"
#include "widgets/scrollParallax.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// Frames of the main screen past its slide-in, so that every frame measured is an idle list. The
// pinned clock keeps the running timers' countdowns still unless `ticking` moves it a second every 60
// frames, as a running screen's clock does: a frame where a row's text changed draws the rows.
void mainScreenFrames(benchmark::State& state, bool ticking)
{
    BenchSurface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    MainDatabase database(static_cast<int>(state.range(0)));
    Director& director = Director::get();
    surface.attachDirector();
    director.runWithScene(alarmTitle::scene());
    surface.frames(120);
    int frame = 0;
    for (auto _ : state) {
        if (ticking && ++frame % 60 == 0)
            Clock::advance(1);
        surface.renderer.beginFrame(surface.view);
        director.mainLoop(1.0f / 60);
        surface.renderer.endFrame();
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(surface.renderer.drawCallsLastFrame());
}

void BM_MainScreenFrame(benchmark::State& state)
{
    mainScreenFrames(state, false);
}
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MainScreenFrameTicking(benchmark::State& state)
{
    mainScreenFrames(state, true);
}
BENCHMARK(BM_MainScreenFrameTicking)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the program does before its first paint and in the second after it: the build of the
// screen and its first frames (the list's first schedule, the slide-in starting, the first
// countdown tick), each iteration on a fresh scene.
void BM_MainScreenFirstFrames(benchmark::State& state)
{
    BenchSurface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    MainDatabase database(static_cast<int>(state.range(0)));
    Director& director = Director::get();
    director.setOpenGLView(&surface.view);
    director.setRenderer(&surface.renderer);
    for (auto _ : state) {
        director.reset();
        director.runWithScene(alarmTitle::scene());
        for (int i = 0; i < 61; ++i) {
            surface.renderer.beginFrame(surface.view);
            director.mainLoop(1.0f / 60);
            surface.renderer.endFrame();
        }
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(surface.renderer.drawCallsLastFrame());
}
BENCHMARK(BM_MainScreenFirstFrames)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole build of the screen (scene file, buttons, the list's first records; the others come
// in the frames after the first). The list's share is the difference between N records and none.
void BM_MainScreenBuild(benchmark::State& state)
{
    MainDatabase database(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RefPtr<Scene> scene = alarmTitle::scene();
        benchmark::DoNotOptimize(scene.get());
        scene = nullptr;
        AutoreleasePool::current().drain();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MainScreenBuild)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// SQLite's bare read of the same rows: every column stepped over and looked at, nothing kept.
void BM_MainScreenBareRead(benchmark::State& state)
{
    MainDatabase database(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long long sum = 0;
        sqlite3* db = nullptr;
        sqlite3_open_v2(database.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, store::statements::loadList.text, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column)
                sum += sqlite3_column_bytes(statement, column) + (sqlite3_column_text(statement, column) != nullptr);
            for (int column = 3; column < 26; ++column)
                sum += sqlite3_column_int(statement, column);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MainScreenBareRead)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
