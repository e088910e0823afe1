/*
 * Gives resource tests a view, a loaded sprite sheet and a record of log lines. The inventory is
 * parsed once and shared, while each test fills the engine's process-wide caches in SetUp and
 * empties them in TearDown.
 */
#pragma once
// The built resource tree with its sprite sheet loaded, the shared asset
// inventory (tools/assets/inventory.json) and the log lines written meanwhile.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

inline const nlohmann::json& inventory()
{
    static const nlohmann::json parsed = [] {
        // A missing or malformed file makes parse throw, so a test never goes on with an empty
        // inventory.
        std::ifstream in(ZARVID_ASSET_INVENTORY);
        return nlohmann::json::parse(in);
    }();
    return parsed;
}

// The suffixes of the three language versions of a lettered picture, by language index.
inline std::vector<std::string> pictureSuffixes()
{
    std::vector<std::string> suffixes;
    for (const auto& language : inventory()["languages"])
        suffixes.push_back(language["suffix"].get<std::string>());
    return suffixes;
}

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::get().reset();
        m_view.setFrameSize({ 615, 800 });
        m_view.setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        engine::Director::get().setOpenGLView(&m_view);
        // Installed before the sheet is loaded, so complaints from that step are caught too.
        engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& message) {
            m_log.push_back(tag + ": " + message);
        });
        ASSERT_TRUE(engine::SpriteFrameCache::get().addSpriteFramesWithFile(sheetPlist()))
            << "the sprite sheet " << sheetPlist() << " under " << engine::FileUtils::get().resourceRoot()
            << " cannot be read; is the zarvid_resources target built?";
    }
    void TearDown() override
    {
        // The sink captures this fixture and must be gone before m_log is.
        engine::setLogSink({});
        engine::SpriteFrameCache::get().removeSpriteFrames();
        engine::TextureCache::get().removeAllTextures();
        engine::BMFontConfiguration::purge();
        engine::Director::get().reset();
        // The view is a member of the fixture, so the director has to let go of its pointer before
        // the fixture is destroyed.
        engine::Director::get().setOpenGLView(nullptr);
    }

    static std::string sheetPlist() { return inventory()["sheet"]["plist"].get<std::string>(); }

    // Joins the lines for use in failure messages.
    std::string logText() const
    {
        std::string all;
        for (const auto& line : m_log)
            all += line + "\n";
        return all;
    }

    engine::GLView m_view;
    std::vector<std::string> m_log;
};
