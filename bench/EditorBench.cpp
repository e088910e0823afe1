// A frame of the open alarm editor (update and draw on the GL ES renderer, offscreen) while its
// minute picker coasts after a fling: the list's update every 0.05 s runs the pickers' selection
// and the snap move, over ten pickers with their clipping.

#include "BenchSurface.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "store/PackagedDatabase.h"
#include "widgets/scrollParallax.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// An empty data folder with the help overlay dismissed, the clock pinned.
class EditorData {
public:
    EditorData()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Clock::pinLocal(2026, 3, 2, 7, 30, 0);
        char pattern[] = "/tmp/zarvid-editor-bench-XXXXXX";
        root = mkdtemp(pattern) ? pattern : "/tmp/zarvid-editor-bench";
        auto& files = FileUtils::get();
        files.setWritablePath(root + "/files/");
        files.setDeviceRoot(root + "/sdcard/");
        if (const char* resources = std::getenv("ZARVID_RESOURCES"))
            files.setResourceRoot(resources);
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
        sqlite3* db = nullptr;
        sqlite3_open_v2(store::databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "update config set tuto=1;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~EditorData()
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
};

// A quick upward or downward swipe over the minute picker, which sets it coasting.
void fling(float direction)
{
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    Vec2 p { 488, 380 };
    touches.touchDown(0, p);
    for (int i = 0; i < 5; ++i) {
        p.y += 30 * direction;
        touches.touchMove(0, p);
    }
    touches.touchUp(0, p);
}

void BM_AlarmEditorFrame(benchmark::State& state)
{
    const bool coasting = state.range(0) != 0;
    BenchSurface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    EditorData data;
    Director& director = Director::get();
    director.reset();
    director.setOpenGLView(&surface.view);
    director.setRenderer(&surface.renderer);
    director.runWithScene(alarmTitle::scene());
    for (int i = 0; i < 120; ++i)
        surface.frame();
    auto* screen = dynamic_cast<alarmTitle*>(director.getRunningScene()->getChildByTag(alarmTitle::layerTag));
    if (!screen) {
        state.SkipWithError("no main screen");
        return;
    }
    screen->goToPopup(1, 0);
    // Past the opening timeline and the pickers' first moves.
    for (int i = 0; i < 150; ++i)
        surface.frame();
    scrollParallax* minutes = scrollParallax::fromContainer(screen->editorContent()->getChildByTag(406));
    if (!minutes) {
        state.SkipWithError("no minute picker");
        return;
    }
    float direction = 1;
    long flings = 0;
    for (auto _ : state) {
        // A new fling whenever the last one has come to rest; the swipe itself is not timed.
        if (coasting && minutes->numberOfRunningActions() == 0) {
            fling(direction);
            direction = -direction;
            ++flings;
        }
        const auto start = std::chrono::steady_clock::now();
        surface.frame();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["draw_calls"] = static_cast<double>(surface.renderer.drawCallsLastFrame());
    if (coasting)
        state.counters["frames_per_fling"] = flings ? static_cast<double>(state.iterations()) / static_cast<double>(flings) : 0;
}
// 0: the editor at rest; 1: the minute picker coasting.
BENCHMARK(BM_AlarmEditorFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
