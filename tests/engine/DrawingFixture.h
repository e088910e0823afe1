/*
 * Gives each test a resource folder of its own and a renderer that draws nothing but keeps what it
 * was asked to draw. SetUp makes the folder the engine's resource root, so files from writePicture
 * and writeText are found by their relative names. TearDown empties the process-wide caches and
 * puts the old root back before it deletes the folder.
 */
#pragma once
// Helpers for the drawing-side tests: a renderer that records calls, a scratch
// folder with made-up pictures, and the shipped font located from the source tree.

#include "EngineFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/BMFontConfiguration.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// calls keeps the order across the kinds of drawing, quads only the data of the "quad" entries:
// the nth "quad" in calls belongs to quads[n], counting from 0.
struct RecordingRenderer : engine::Renderer {
    struct Quad {
        engine::AffineTransform world;
        engine::TexturedQuad quad;
    };
    std::vector<Quad> quads;
    std::vector<std::string> calls;
    // Summed over the drawTriangles calls: one of 3 and one of 6 vertices leave 9.
    std::size_t triangleVertices = 0;
    bool stencil = false;

    void drawSolidRect(const engine::AffineTransform&, const engine::Size&, const engine::Color3B&, float) override
    {
        calls.push_back("rect");
    }
    void drawTexturedQuad(const engine::AffineTransform& world, const engine::TexturedQuad& quad) override
    {
        quads.push_back({ world, quad });
        calls.push_back("quad");
    }
    void drawTriangles(const engine::AffineTransform&, const engine::ColorVertex*, std::size_t count, float) override
    {
        triangleVertices += count;
        calls.push_back("triangles");
    }
    bool clipsWithStencil() const override { return stencil; }
    void beginStencil(float) override { calls.push_back("beginStencil"); }
    void beginClippedContent(bool inverted) override { calls.push_back(inverted ? "contentInverted" : "content"); }
    void beginStencilUndo() override { calls.push_back("undo"); }
    void endClip() override { calls.push_back("endClip"); }
};

class DrawingFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_previousRoot = engine::FileUtils::get().resourceRoot();
        // The process id keeps test processes running side by side apart. A parameterised test's
        // name has a slash in it, as in Name/0, so the folder may be more than one level deep.
        m_folder = std::filesystem::temp_directory_path()
            / ("zarvid-drawing-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        engine::FileUtils::get().setResourceRoot(m_folder.string());
        std::filesystem::create_directories(m_folder / "ccb/fonts");
        // copy_file makes no folders, so ccb/fonts has to exist by now.
        std::filesystem::copy_file(shippedFontSource(), m_folder / "ccb/fonts/GodoM.ttf",
            std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        // The caches outlive the fixture; a picture left in them could be served to a later test
        // that writes another one under the same name.
        engine::TextureCache::get().removeAllTextures();
        engine::SpriteFrameCache::get().removeSpriteFrames();
        engine::BMFontConfiguration::purge();
        engine::FileUtils::get().setResourceRoot(m_previousRoot);
        std::filesystem::remove_all(m_folder);
        EngineFixture::TearDown();
    }

    static std::filesystem::path shippedFontSource()
    {
        return std::filesystem::path(__FILE__).parent_path() / "../../resources/ccb/fonts/GodoM.ttf";
    }

    // A picture whose pixel (x, y) has red = x, green = y, blue = 7, opaque.
    void writePicture(const std::string& name, int width, int height)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Rows follow one another, four bytes a pixel: 2 × 1 gives 0, 0, 7, 255, 1, 0, 7,
                // 255. Red and green wrap at 256.
                pixels.insert(pixels.end(), { static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255 });
            }
        }
        std::filesystem::create_directories((m_folder / name).parent_path());
        engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithRGBA(pixels, width, height);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(texture->saveToPNG((m_folder / name).string()));
    }

    void writeText(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories((m_folder / name).parent_path());
        // Binary mode keeps the bytes as given, and the temporary stream closes the file before
        // the method returns.
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    std::filesystem::path m_folder;
    std::string m_previousRoot;
};
