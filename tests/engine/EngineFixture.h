#pragma once
// A scene runner with a 615 × 800 design area, cleared before and after each test.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"

#include <gtest/gtest.h>

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::get().reset();
        m_view.setFrameSize({ 615, 800 });
        m_view.setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        engine::Director::get().setOpenGLView(&m_view);
    }
    void TearDown() override
    {
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
    }
    // Frames of dt seconds.
    static void frames(int count, float dt = 1.0f / 60)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::get().mainLoop(dt);
    }

    engine::GLView m_view;
};
