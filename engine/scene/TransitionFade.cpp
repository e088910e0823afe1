/*
 * Fades from one scene to another by holding both and moving the running state and the drawing
 * between them under a coloured curtain. A callback scheduled on entering adds up the time, sets
 * the curtain's opacity, swaps the scenes at the halfway point and at the end hands the new scene
 * to the director. Whether the new scene is running decides which of the two is drawn.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/app/Director.h"
#include "engine/scene/ColorLayer.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade;
    transition->init();
    transition->m_duration = std::max(duration, 0.0f);
    transition->m_inScene = scene;
    // The scene running when the transition is made is the one it fades out.
    transition->m_outScene = Director::get().getRunningScene();
    auto* curtain = new ColorLayer;
    curtain->initWithColor({ color.r, color.g, color.b, 0 }, transition->getContentSize().width,
        transition->getContentSize().height);
    // The curtain is not added as a child, so visit has to draw it itself.
    transition->m_curtain = RefPtr<ColorLayer>::adopt(curtain);
    transition->autorelease();
    return transition;
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    // A scene fading into itself has no old scene, so the steps that would exit it are skipped.
    if (m_outScene == m_inScene)
        m_outScene = nullptr;
    if (m_outScene && m_outScene->isRunning())
        m_outScene->onExitTransitionDidStart();
    m_elapsed = 0;
    m_finished = false;
    Director::get().getScheduler().schedule(
        this, "transition", [this](float dt) { tick(dt); }, 0, Scheduler::repeatForever, 0, false);
}

void TransitionFade::tick(float dt)
{
    if (m_finished)
        return;
    m_elapsed += dt;
    float half = m_duration * 0.5f;
    float t = m_duration > 0 ? std::min(m_elapsed / m_duration, 1.0f) : 1.0f;
    // Up to the half the curtain closes over the old scene, then opens over the new one.
    float cover = t <= 0.5f ? t * 2 : (1 - t) * 2;
    // With a duration of 2 s, 0.5 s gives t = 0.25, cover 0.5 and opacity 127; at 1 s the opacity
    // is 255.
    m_curtain->setOpacity(static_cast<std::uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
    // Runs before the end check, so one long step past the whole duration, or a zero duration,
    // still swaps the scenes before the handover.
    if (m_inScene && !m_inScene->isRunning() && (m_elapsed >= half || m_duration <= 0)) {
        if (m_outScene) {
            m_outScene->onExit();
        }
        m_inScene->onEnter();
    }
    if (t >= 1.0f) {
        m_finished = true;
        Director::get().getScheduler().unschedule(this, "transition");
        if (m_inScene)
            Director::get().replaceScene(m_inScene.get());
    }
}

void TransitionFade::onExit()
{
    Director::get().getScheduler().unschedule(this, "transition");
    Scene::onExit();
    // The swap has already exited the old scene, so this acts when the fade is cut short before
    // it.
    if (m_outScene && m_outScene->isRunning())
        m_outScene->onExit();
}

void TransitionFade::cleanup()
{
    Scene::cleanup();
    if (m_outScene)
        m_outScene->cleanup();
    m_outScene = nullptr;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    if (m_inScene && m_inScene->isRunning())
        m_inScene->visit(renderer, parentTransform, parentOpacity);
    else if (m_outScene)
        m_outScene->visit(renderer, parentTransform, parentOpacity);
    // Drawn last so that it lies over whichever scene was drawn.
    m_curtain->visit(renderer, parentTransform, parentOpacity);
}

} // namespace engine
