// The main screen with a list of 0 to 10,000 entries: one frame (update and draw on the GL ES
// renderer, offscreen), and the build of the screen from the database beside SQLite's bare read.
// Only the entries near the view hold row content, so a frame must not grow with the list, and
// of those only the rows the list's clip lets show are drawn (draw_calls counts the frame's batches).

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

struct Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLRenderer renderer;
    GLView view;

    bool open()
    {
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("bench", 0, 0, 615, 800, SDL_WINDOW_OPENGL);
        if (!window)
            return false;
        context = SDL_GL_CreateContext(window);
        if (!context || !renderer.init())
            return false;
        view.setFrameSize({ 615, 800 });
        view.setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
        return true;
    }
    ~Surface()
    {
        renderer.shutdown();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// A data folder with `count` records (alarms and timers in turn, every one ahead of the
// pinned clock, so the build writes nothing) and the help overlay dismissed.
class MainDatabase {
public:
    explicit MainDatabase(int count)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Clock::pinLocal(2026, 3, 2, 7, 30, 0);
        char pattern[] = "/tmp/zarvid-main-bench-XXXXXX";
        root = mkdtemp(pattern) ? pattern : "/tmp/zarvid-main-bench";
        auto& files = FileUtils::get();
        files.setWritablePath(root + "/files/");
        files.setDeviceRoot(root + "/sdcard/");
        if (const char* resources = std::getenv("ZARVID_RESOURCES"))
            files.setResourceRoot(resources);
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
        path = store::databasePath();

        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "begin; update config set tuto=1;", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
            "insert into zarvid values (?, 'normal.ogg', 'mp3/normal.ogg', ?, 0, 2027, 6, 15, 8, 30, 0, 0, 8, 0, 1, 0, 1, 0, 1,"
            " 0, 1, 0, 0, 0, 0)",
            -1, &insert, nullptr);
        for (int i = 0; i < count; ++i) {
            std::string memo = "Memo " + std::to_string(i);
            sqlite3_bind_text(insert, 1, memo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, i % 2 + 1);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~MainDatabase()
    {
        Director::get().reset();
        Director::get().setOpenGLView(nullptr);
        Director::get().setRenderer(nullptr);
        AutoreleasePool::current().drain();
        Clock::unpin();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    std::string root;
    std::string path;
};

void BM_MainScreenFrame(benchmark::State& state)
{
    Surface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    MainDatabase database(static_cast<int>(state.range(0)));
    Director& director = Director::get();
    director.reset();
    director.setOpenGLView(&surface.view);
    director.setRenderer(&surface.renderer);
    director.runWithScene(alarmTitle::scene());
    // Past the slide-in, so every frame measured is an idle list with its countdown.
    for (int i = 0; i < 120; ++i) {
        surface.renderer.beginFrame(surface.view);
        director.mainLoop(1.0f / 60);
        surface.renderer.endFrame();
    }
    for (auto _ : state) {
        surface.renderer.beginFrame(surface.view);
        director.mainLoop(1.0f / 60);
        surface.renderer.endFrame();
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(surface.renderer.drawCallsLastFrame());
}
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the program does before its first paint and in the second after it: the build of the
// screen and its first frames (the list's first schedule, the slide-in starting, the first
// countdown tick), each iteration on a fresh scene.
void BM_MainScreenFirstFrames(benchmark::State& state)
{
    Surface surface;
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

// The whole build of the screen (scene file, buttons, the list filled from every record).
// The list's share is the difference between 10,000 records and none.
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
BENCHMARK(BM_MainScreenBuild)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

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
