/*
 * Runs the frame loop and owns the change from one scene to the next. A frame advances timers,
 * then actions, then swaps in a waiting scene, draws, and at last drains the autorelease pool.
 * Scene changes and the end are only requested by their callers and carried out by mainLoop, so a
 * scene is not torn down inside its own callback. The first scene is the exception and enters at
 * once.
 */
#include "engine/app/Director.h"

#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRevision.h"

#include <limits>

namespace engine {

// Created on first use and never deleted, so it stays usable while other statics are destroyed at
// exit.
Director& Director::get()
{
    static Director* instance = new Director;
    return *instance;
}

Director::Director() = default;

// Does nothing while a scene is running; use replaceScene then. The scene enters before this
// returns.
void Director::runWithScene(Scene* scene)
{
    if (!scene || m_runningScene)
        return;
    m_ended = false;
    m_endRequested = false;
    m_nextScene = scene;
    setNextScene();
    m_animating = true;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // A second call before the swap replaces the first, whose scene then never enters.
    m_nextScene = scene;
}

void Director::setNextScene()
{
    // Emptied before any hook runs, so a replaceScene made inside a hook is kept for the next
    // frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene = nullptr;
    if (!next)
        return;
    // Holds the old scene through its exit hooks, since m_runningScene is about to let go of it.
    RefPtr<Scene> old = m_runningScene;
    bool runningIsTransition = old && old->isTransition();
    bool nextIsTransition = next->isTransition();
    // A transition keeps the old scene on the stage until it ends; the scene a
    // transition hands over to is on the stage already.
    if (old && !nextIsTransition && !runningIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    SceneRevision::bump();
    if (runningIsTransition) {
        old->onExit();
        old->cleanup();
        // The transition may have entered the scene already, and onEnter must not run twice.
        if (!next->isRunning()) {
            next->onEnter();
        }
        next->onEnterTransitionDidFinish();
    } else {
        // The replaced scene goes before its replacement enters (unless a transition holds it).
        old = nullptr;
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    m_paused = false;
}

void Director::end()
{
    m_endRequested = true;
}

void Director::setOpenGLView(GLView* view)
{
    m_view = view;
}

// The design size counts only if both sides are positive; otherwise the frame size in pixels is
// used.
Size Director::getWinSize() const
{
    if (!m_view)
        return {};
    Size design = m_view->getDesignResolutionSize();
    if (design.width > 0 && design.height > 0)
        return design;
    return m_view->getFrameSize();
}

Size Director::getWinSizeInPixels() const
{
    return m_view ? m_view->getFrameSize() : Size();
}

Size Director::getVisibleSize() const
{
    if (!m_view)
        return {};
    Size design = m_view->getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0)
        return m_view->getFrameSize();
    return m_view->getVisibleSize();
}

Vec2 Director::getVisibleOrigin() const
{
    return m_view ? m_view->getVisibleOrigin() : Vec2();
}

// Zero means run a frame now. An end request or a waiting scene comes before the pause check,
// because mainLoop handles both even when paused.
double Director::secondsUntilDue() const
{
    if (m_endRequested || m_nextScene)
        return 0;
    if (m_paused)
        return std::numeric_limits<double>::infinity();
    if (m_actionManager.hasRunningActions())
        return 0;
    return m_scheduler.secondsUntilDue();
}

void Director::mainLoop(float dt, bool draw)
{
    // An end request takes the whole frame: no updates, no drawing, and the frame is not counted.
    if (m_endRequested) {
        purge();
        return;
    }
    m_deltaTime = dt;
    if (!m_paused) {
        m_scheduler.update(dt);
        m_actionManager.update(dt);
    }
    if (m_nextScene)
        setNextScene();
    if (draw && m_renderer && m_runningScene)
        m_runningScene->visit(*m_renderer, AffineTransform::identity(), 1.0f);
    ++m_totalFrames;
    // Last, so that autoreleased objects made during the frame live until its drawing is over.
    AutoreleasePool::current().drain();
}

void Director::purge()
{
    m_endRequested = false;
    m_ended = true;
    m_animating = false;
    // The members are cleared before the exit hooks run, while this local keeps the scene alive
    // until they are done.
    RefPtr<Scene> old = std::move(m_runningScene);
    m_runningScene = nullptr;
    m_nextScene = nullptr;
    SceneRevision::bump();
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    old = nullptr;
    AutoreleasePool::current().drain();
}

void Director::reset()
{
    purge();
    m_scheduler.unscheduleAll();
    m_actionManager.removeAllActions();
    m_touchDispatcher.removeAllDelegates();
    m_keyDispatcher.removeAllDelegates();
    m_paused = false;
    // Has to come after purge, which sets it to true.
    m_ended = false;
    m_totalFrames = 0;
    m_animationInterval = 1.0 / 60.0;
    AutoreleasePool::current().drain();
    m_scheduler.update(0);
}

} // namespace engine
