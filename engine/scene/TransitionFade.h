#pragma once
// A cross-fade through a colour from the running scene to the next one.

#include "engine/scene/Scene.h"

namespace engine {

class ColorLayer;

class TransitionFade : public Scene {
public:
    // autoreleased. The first half darkens the old scene to the colour, the second uncovers the new one.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = colors::black);
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

private:
    void tick(float dt);
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    RefPtr<ColorLayer> m_curtain;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_finished = false;
};

} // namespace engine
