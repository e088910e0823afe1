#pragma once
// An offscreen 615 x 800 GL ES 2.0 window with the renderer and a view at the design size, for benchmarks that draw.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/render/GLRenderer.h"

#include <SDL.h>

#include <cstdlib>

class BenchSurface {
public:
    BenchSurface() = default;
    BenchSurface(const BenchSurface&) = delete;
    BenchSurface& operator=(const BenchSurface&) = delete;

    // False when no GL ES context opens (the benchmark then skips).
    bool open()
    {
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        m_video = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        m_window = SDL_CreateWindow("bench", 0, 0, 615, 800, SDL_WINDOW_OPENGL);
        if (!m_window)
            return false;
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context || !renderer.init())
            return false;
        view.setFrameSize({ 615, 800 });
        view.setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        return true;
    }
    // The director starts afresh and draws here: a scene made after this call runs on it.
    void attachDirector()
    {
        engine::Director& director = engine::Director::get();
        director.reset();
        director.setOpenGLView(&view);
        director.setRenderer(&renderer);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // One frame of the director's running scene: update and draw.
    void frame()
    {
        renderer.beginFrame(view);
        engine::Director::get().mainLoop(1.0f / 60);
        renderer.endFrame();
    }
    ~BenchSurface()
    {
        renderer.shutdown();
        if (m_context)
            SDL_GL_DeleteContext(m_context);
        if (m_window)
            SDL_DestroyWindow(m_window);
        if (m_video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    engine::GLRenderer renderer;
    engine::GLView view;

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_video = false;
};
