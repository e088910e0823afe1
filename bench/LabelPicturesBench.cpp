// The memory of the main screen's text pictures with 100 entries in its list, once its first
// frames are drawn: the bytes of every texture a TrueType label draws from, counted once, in the
// program's memory (the pixels a texture keeps) and on GL (the copy of those drawn). With range(0)
// 0 every label has a picture of its own, as before pages were shared; with 1 they share pages.

#include "BenchSurface.h"
#include "MainDatabase.h"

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

void gatherLabels(Node* node, std::vector<LabelTTF*>& into)
{
    if (auto* label = dynamic_cast<LabelTTF*>(node))
        into.push_back(label);
    for (Node* child : node->getChildren())
        gatherLabels(child, into);
}

void BM_MainScreenLabelPictures(benchmark::State& state)
{
    BenchSurface surface;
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
        surface.attachDirector();
        Director::get().runWithScene(alarmTitle::scene());
        surface.frames(120);
        std::vector<LabelTTF*> found;
        gatherLabels(Director::get().getRunningScene(), found);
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
