#pragma once
// An open offscreen shell with a 615 × 800 design area, and pixel reading in design units.

#include "Shell.h"

#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <string>

// Mesa unloads its driver at exit before the leak checker runs, which leaves the
// driver's own allocations without names to suppress them by; pin it loaded.
inline void pinGLDriver()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos || name.find("libLLVM") != std::string::npos
                || name.find("libgallium") != std::string::npos)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class ShellFixture : public ::testing::Test {
protected:
    void open(int width, int height)
    {
        engine::Director::get().reset();
        engine::FileUtils::get().setResourceRoot(ZARVID_SOURCE_RESOURCES);
        shell::ShellOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        ASSERT_TRUE(shell::Shell::get().open(options));
        pinGLDriver();
        view = shell::Shell::get().view();
        view->setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        engine::Director::get().setOpenGLView(view);
    }
    void SetUp() override { open(615, 800); }
    void TearDown() override
    {
        engine::Director::get().reset();
        engine::TextureCache::get().removeAllTextures();
        shell::Shell::get().clearContextListeners();
        shell::Shell::get().close();
    }
    // Draws one frame and keeps its pixels.
    void draw()
    {
        shell::Shell::get().frame(1.0f / 60);
        // The frame was swapped away: draw the same scene again to read it.
        ASSERT_TRUE(shell::Shell::get().isOpen());
        width = static_cast<int>(view->getFrameSize().width);
        height = static_cast<int>(view->getFrameSize().height);
        shell::Shell::get().renderer()->beginFrame(*view);
        if (auto* scene = engine::Director::get().getRunningScene())
            scene->visit(*shell::Shell::get().renderer(), engine::AffineTransform::identity(), 1.0f);
        shell::Shell::get().renderer()->endFrame();
        pixels = shell::Shell::get().renderer()->readPixels(width, height);
    }
    // The pixel at a design point (design and frame are the same size unless a test opens another).
    engine::Color4B at(float x, float y) const
    {
        int px = static_cast<int>(x);
        int py = height - 1 - static_cast<int>(y);
        const std::uint8_t* p =
            &pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4];
        return { p[0], p[1], p[2], p[3] };
    }
    shell::ShellGLView* view = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Within a few steps per channel (llvmpipe rounds blends).
inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 3)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}
