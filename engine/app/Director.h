#pragma once
// The scene runner: the running scene, the frame loop and the services every node uses.

#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/math/Geometry.h"
#include "engine/scheduler/Scheduler.h"

#include <memory>

namespace engine {

class GLView;
class Renderer;
class Scene;

class Director {
public:
    static Director& get();

    // The first scene. Nothing happens when a scene runs already.
    void runWithScene(Scene* scene);
    // The replacement takes over at the start of the next frame; the replaced
    // scene leaves the stage and is released then. A transition scene runs
    // first and hands over to its scene when it ends.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    Scene* getNextScene() const { return m_nextScene.get(); }

    // Paused: schedules and actions stop, drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Ends the runner at the next frame: the scene leaves, the loop stops.
    void end();
    bool isEnded() const { return m_ended; }

    // The surface the runner draws on; not owned.
    GLView* getOpenGLView() const { return m_view; }
    void setOpenGLView(GLView* view);
    // The design size (the view's design resolution, else its frame size).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setProjection2D() { m_projection2D = true; }
    bool isProjection2D() const { return m_projection2D; }

    double getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    void startAnimation() { m_animating = true; }
    void stopAnimation() { m_animating = false; }
    bool isAnimating() const { return m_animating; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }
    KeyDispatcher& getKeyDispatcher() { return m_keyDispatcher; }

    // Where frames are drawn; null for headless runs. Not owned.
    Renderer* getRenderer() const { return m_renderer; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

    // One frame of dt seconds: schedules and actions advance, a pending scene
    // takes over, the scene is drawn (with a renderer and unless `draw` is
    // false), and the autorelease pool drains. Headless tests call it directly
    // with a fixed dt.
    void mainLoop(float dt, bool draw = true);
    // Seconds until a frame has work: 0 while an action runs or something is
    // scheduled every frame, the next scheduled callback's wait otherwise,
    // infinity when nothing is due at all (paused, or nothing scheduled).
    double secondsUntilDue() const;
    unsigned getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    // Tests: forget every scene, schedule, action and delegate.
    void reset();

private:
    Director();
    void setNextScene();
    void purge();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    TouchDispatcher m_touchDispatcher;
    KeyDispatcher m_keyDispatcher;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    GLView* m_view = nullptr;
    Renderer* m_renderer = nullptr;
    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = false;
    bool m_paused = false;
    bool m_ended = false;
    bool m_endRequested = false;
    bool m_projection2D = false;
    unsigned m_totalFrames = 0;
    float m_deltaTime = 0;
};

} // namespace engine
