// The memory of the main screen's text pictures with 100 entries in its list, once its first
// frames are drawn: the bytes of every texture a TrueType label draws from, counted once, in the
// program's memory (the pixels a texture keeps) and on GL (the copy of those drawn). With range(0)
// 0 every label has a picture of its own, as before pages were shared; with 1 they share pages.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelTTF.h"
#include "screens/main/alarmTitle.h"
#include "store/PackagedDatabase.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <set>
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

void gatherLabels(Node* node, std::vector<LabelTTF*>& into)
{
    if (auto* label = dynamic_cast<LabelTTF*>(node))
        into.push_back(label);
    for (Node* child : node->getChildren())
        gatherLabels(child, into);
}

void BM_MainScreenLabelPictures(benchmark::State& state)
{
    Surface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    const bool shared = state.range(0) != 0;
    // Pages that take nothing leave every label a picture of its own.
    RefPtr<LabelAtlas> ownPictures = LabelAtlas::create(1);
    if (!shared)
        LabelAtlas::share(ownPictures.get());
    std::size_t cpuBytes = 0;
    std::size_t glBytes = 0;
    std::size_t textures = 0;
    std::size_t pictures = 0;
    std::size_t uploaded = 0;
    std::size_t labels = 0;
    {
        MainDatabase database(100);
        Director& director = Director::get();
        director.reset();
        director.setOpenGLView(&surface.view);
        director.setRenderer(&surface.renderer);
        director.runWithScene(alarmTitle::scene());
        for (int i = 0; i < 120; ++i) {
            surface.renderer.beginFrame(surface.view);
            director.mainLoop(1.0f / 60);
            surface.renderer.endFrame();
        }
        std::vector<LabelTTF*> found;
        gatherLabels(director.getRunningScene(), found);
        std::set<Texture2D*> seen;
        for (LabelTTF* label : found) {
            Texture2D* texture = label->getTexture();
            if (!texture || !seen.insert(texture).second)
                continue;
            const std::size_t pixels = static_cast<std::size_t>(texture->getPixelsWide())
                * static_cast<std::size_t>(texture->getPixelsHigh());
            pictures += pixels;
            cpuBytes += texture->holdsPixels() ? pixels * (texture->isGrey() ? 2 : 4) : 0;
            // A picture never drawn (a row the list's clip hides) has no GL copy.
            if (texture->glName() != 0) {
                uploaded += pixels;
                glBytes += pixels * (texture->isGLLuminanceAlpha() ? 2 : 4);
            }
        }
        textures = seen.size();
        labels = found.size();
        for (auto _ : state)
            benchmark::DoNotOptimize(found.data());
    }
    LabelAtlas::share(nullptr);
    state.counters["labels"] = static_cast<double>(labels);
    state.counters["textures"] = static_cast<double>(textures);
    state.counters["cpu_bytes"] = static_cast<double>(cpuBytes);
    state.counters["gl_bytes"] = static_cast<double>(glBytes);
    // Pictures of four bytes a pixel in both places, as labels had before, would take these four times.
    state.counters["pixels"] = static_cast<double>(pictures);
    state.counters["gl_pixels"] = static_cast<double>(uploaded);
}
BENCHMARK(BM_MainScreenLabelPictures)->Arg(0)->Arg(1)->Iterations(1);

} // namespace
