// Drawing cost of a busy frame on the GL ES 2.0 renderer (offscreen, Mesa's
// software rasteriser where there is no GPU): 500 sprites and 50 labels.

#include "BenchSurface.h"

#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// The shipped font from the source tree when the resource tree lacks it.
void findFont()
{
    // The resource root changes only when the lookup fails, so a tree that already holds the font
    // stays in use.
    if (FileUtils::get().isFileExist(FileUtils::get().fullPathForFilename(FontFace::shippedFont)))
        return;
    // The path starts from this source file's folder, so bench's sibling `resources` is found
    // whatever the working directory, provided the compiler was given an absolute path.
    std::filesystem::path source = std::filesystem::path(__FILE__).parent_path() / "../resources";
    FileUtils::get().setResourceRoot(source.string());
}

void BM_Frame500Sprites50Labels(benchmark::State& state)
{
    BenchSurface surface;
    if (!surface.open()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    // The labels below name the shipped font, so the root has to be settled before they are
    // created.
    findFont();
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create({ 20, 30, 50, 255 }, 615, 800));
    // Two pictures, as a sheet and a loose file would be.
    Texture2D* pictures[2] = { Texture2D::createFilled(32, 32, { 255, 255, 255, 255 }),
        Texture2D::createFilled(48, 24, { 200, 200, 255, 200 }) };
    for (int i = 0; i < 500; ++i) {
        // The picture changes every 50 sprites: 0 to 49 take the first, 50 to 99 the second, and
        // so on. That makes ten runs and nine texture changes among the sprites.
        Sprite* sprite = Sprite::createWithTexture(pictures[(i / 50) % 2]);
        // Remainders scatter the sprites the same way on every run, so timings stay comparable:
        // sprite 20 lands at x = 740 % 615 = 125, y = 1060 % 800 = 260.
        sprite->setPosition(static_cast<float>((i * 37) % 615), static_cast<float>((i * 53) % 800));
        sprite->setRotation(static_cast<float>(i % 90));
        sprite->setColor({ static_cast<std::uint8_t>(i % 255), 128, 200 });
        // Opacity runs from 128 to 254 and does not reach 255, so every sprite has to be blended.
        sprite->setOpacity(static_cast<std::uint8_t>(128 + i % 127));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        // The number makes each text different, so no two labels could share one picture of the
        // same string.
        LabelTTF* label = LabelTTF::create("알람 " + std::to_string(i) + " アラーム Alarm", FontFace::shippedFont, 22);
        label->setPosition(307, static_cast<float>(16 * i));
        scene->addChild(label);
    }
    for (auto _ : state) {
        surface.renderer.beginFrame(surface.view);
        scene->visit(surface.renderer, AffineTransform::identity(), 1.0f);
        surface.renderer.endFrame();
        // GL may return before the drawing is done; waiting here puts the rasterising into the
        // measured time, not just the issuing of commands.
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(surface.renderer.drawCallsLastFrame());
    // The surface is still open here, and `scene`, declared after it, is destroyed before it on
    // return.
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_Frame500Sprites50Labels)->Unit(benchmark::kMillisecond);

// The same scene's tree walk and batching alone, without GL: what a headless frame costs.
void BM_Visit500Sprites50LabelsHeadless(benchmark::State& state)
{
    findFont();
    // Both overrides only count, so the measured time is the walk through the nodes and what they
    // prepare for each call.
    struct Counting : Renderer {
        std::size_t quads = 0;
        void drawSolidRect(const AffineTransform&, const Size&, const Color3B&, float) override { ++quads; }
        void drawTexturedQuad(const AffineTransform&, const TexturedQuad&) override { ++quads; }
    } counting;
    RefPtr<Scene> scene = Scene::create();
    Texture2D* picture = Texture2D::createFilled(32, 32, { 255, 255, 255, 255 });
    for (int i = 0; i < 500; ++i)
        scene->addChild(Sprite::createWithTexture(picture));
    for (int i = 0; i < 50; ++i)
        scene->addChild(LabelTTF::create("Alarm " + std::to_string(i), FontFace::shippedFont, 22));
    for (auto _ : state)
        scene->visit(counting, AffineTransform::identity(), 1.0f);
    // The count grows over all iterations; handing it over keeps the compiler from dropping the
    // increments.
    benchmark::DoNotOptimize(counting.quads);
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_Visit500Sprites50LabelsHeadless);

} // namespace
