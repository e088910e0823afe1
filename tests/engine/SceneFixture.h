#pragma once
// Scene-file tests: a running scene, a scratch resource folder to write scene files in,
// made-up sprite frames and the log lines the reader writes.

#include "DrawingFixture.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

class SceneFixture : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& message) {
            m_log.push_back(tag + ": " + message);
        });
        m_scene = engine::Scene::create();
        engine::Director::get().runWithScene(m_scene.get());
        frames(1);
    }
    void TearDown() override
    {
        engine::setLogSink({});
        m_scene = nullptr;
        DrawingFixture::TearDown();
    }

    // A frame of one colour under `name` in the sprite-frame cache.
    static engine::SpriteFrame* addFrame(const std::string& name, int width, int height)
    {
        auto* texture = engine::Texture2D::createFilled(width, height, { 255, 255, 255, 255 });
        auto* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height)));
        engine::SpriteFrameCache::get().addSpriteFrame(frame, name);
        return frame;
    }

    bool logged(const std::string& part) const
    {
        for (const auto& line : m_log) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    std::string logText() const
    {
        std::string all;
        for (const auto& line : m_log)
            all += line + "\n";
        return all;
    }

    engine::RefPtr<engine::Scene> m_scene;
    std::vector<std::string> m_log;
};
