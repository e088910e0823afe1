/*
 * Gives each test an engine that is already running, plus its own files on disk. SetUp points the
 * process-wide singletons at the fixture's view and a temporary folder, then starts an empty
 * scene; TearDown lets go of the scene and view, empties the caches, restores the saved paths and
 * deletes the folder. Test bodies put nodes into m_scene, send touches through the director's
 * dispatcher and advance time by hand with frames, so the loop runs here only when a test asks for
 * it.
 */
#pragma once
// A running scene on a 615 × 800 design area, a scratch resource folder with the
// shipped font and a small bitmap font, and touch and frame helpers.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::get().reset();
        m_view.setFrameSize({ 615, 800 });
        m_view.setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        engine::Director::get().setOpenGLView(&m_view);
        // The old paths are saved before they are replaced, because FileUtils outlives the fixture
        // and TearDown has to put them back.
        m_previousRoot = engine::FileUtils::get().resourceRoot();
        m_previousWritable = engine::FileUtils::get().writablePath();
        // The process id keeps test programs running side by side apart, and the test name
        // separates the tests within one of them.
        m_folder = std::filesystem::temp_directory_path()
            / ("zarvid-widgets-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "ccb/fonts");
        std::filesystem::create_directories(m_folder / "writable");
        engine::FileUtils::get().setResourceRoot(m_folder.string());
        engine::FileUtils::get().setWritablePath((m_folder / "writable").string() + "/");
        // The font is found relative to this source file, two folders up. overwrite_existing
        // matters when a folder of the same name was left behind: copy_file would otherwise throw.
        std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "../../resources/ccb/fonts/GodoM.ttf",
            m_folder / "ccb/fonts/GodoM.ttf", std::filesystem::copy_options::overwrite_existing);
        writeBitmapFont();
        m_scene = engine::Scene::create();
        engine::Director::get().runWithScene(m_scene.get());
        frames(1);
    }
    void TearDown() override
    {
        m_scene = nullptr;
        engine::Director::get().reset();
        // The director was handed the address of m_view, a member that dies with the fixture, so
        // the pointer is withdrawn here.
        engine::Director::get().setOpenGLView(nullptr);
        // Every test uses the same relative names, such as ccb/fonts/digits.fnt, in a different
        // folder, so entries cached by name must not reach the next test.
        engine::TextureCache::get().removeAllTextures();
        engine::SpriteFrameCache::get().removeSpriteFrames();
        engine::BMFontConfiguration::purge();
        engine::FileUtils::get().setResourceRoot(m_previousRoot);
        engine::FileUtils::get().setWritablePath(m_previousWritable);
        std::filesystem::remove_all(m_folder);
    }

    // Time moves in fixed steps, not by the clock: frames(32) advances about 0.53 s however long
    // it takes.
    static void frames(int count, float dt = 1.0f / 60)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::get().mainLoop(dt);
    }
    // The three helpers share touch id 0, so a down, its moves and its up belong to one finger.
    static void down(engine::Vec2 p) { engine::Director::get().getTouchDispatcher().touchDown(0, p); }
    static void move(engine::Vec2 p) { engine::Director::get().getTouchDispatcher().touchMove(0, p); }
    static void up(engine::Vec2 p) { engine::Director::get().getTouchDispatcher().touchUp(0, p); }
    // No frame runs between the two events.
    static void tap(engine::Vec2 p)
    {
        down(p);
        up(p);
    }

    // A sprite of one flat colour; each call makes its own texture.
    static engine::Sprite* flatSprite(int width, int height, engine::Color4B color = { 255, 255, 255, 255 })
    {
        return engine::Sprite::createWithTexture(engine::Texture2D::createFilled(width, height, color));
    }

    // Digits and one Hangul syllable, each 20 points high on a 30-point line.
    void writeBitmapFont()
    {
        // 64 × 64 pixels of four bytes, all 255, make an opaque white page, so each glyph is a
        // solid block.
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
        engine::RefPtr<engine::Texture2D> page = engine::Texture2D::createWithRGBA(pixels, 64, 64);
        ASSERT_TRUE(page->saveToPNG((m_folder / "ccb/fonts/digits_0.png").string()));
        // Ids are code points: 48 is 0, 49 is 1 and 44032 is 가. Offset plus height gives 4 + 20 =
        // 24 for the digits and 2 + 22 = 24 for the syllable, so all three stand on the base line.
        // The temporary stream closes at the end of this statement, leaving the file complete for
        // the scene that follows.
        std::ofstream(m_folder / "ccb/fonts/digits.fnt", std::ios::binary)
            << "info face=\"Test\" size=32 bold=0\n"
               "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1 packed=0\n"
               "page id=0 file=\"digits_0.png\"\n"
               "chars count=3\n"
               "char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\n"
               "char id=49 x=10 y=0 width=6 height=20 xoffset=2 yoffset=4 xadvance=8 page=0 chnl=15\n"
               "char id=44032 x=20 y=0 width=20 height=22 xoffset=0 yoffset=2 xadvance=22 page=0 chnl=15\n";
    }

    static constexpr const char* font = "ccb/fonts/GodoM.ttf";
    static constexpr const char* bitmapFont = "ccb/fonts/digits.fnt";

    engine::GLView m_view;
    engine::RefPtr<engine::Scene> m_scene;
    std::filesystem::path m_folder;
    std::string m_previousRoot;
    std::string m_previousWritable;
};
