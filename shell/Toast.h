#pragma once
// A short text shown over the scene for about two seconds, then faded out.

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/text/LabelTTF.h"

#include <string>

namespace shell {

class Toast {
public:
    static constexpr float shownSeconds = 2.0f;
    static constexpr float fadeSeconds = 0.3f;

    // A new text replaces the one shown.
    void show(const std::string& text, engine::Size visibleSize, engine::Vec2 visibleOrigin);
    void update(float dt);
    void draw(engine::Renderer& renderer);
    bool isShowing() const { return m_left > 0; }
    const std::string& text() const { return m_text; }
    void clear();

private:
    std::string m_text;
    float m_left = 0;
    engine::RefPtr<engine::Node> m_root;
};

} // namespace shell
