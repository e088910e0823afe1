#pragma once
// A renderer that draws nothing and gathers the world rectangle of what is drawn through it.

#include "engine/render/Renderer.h"
#include "engine/scene/WorldBox.h"

namespace engine {

class DrawnBounds : public Renderer {
public:
    // What was drawn since the last take(), which starts the next gathering from empty.
    const WorldBox& box() const { return m_box; }
    WorldBox take();
    void add(const WorldBox& box) { m_box.add(box); }

    void drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity) override;
    void drawTexturedQuad(const AffineTransform& world, const TexturedQuad& quad) override;
    void drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float opacity) override;

    // An orbit turn leaves the plane, and an off-screen picture shows wherever it is used:
    // neither can be bounded here, so both cover everything.
    void beginOrbit(const AffineTransform& world, const Size& contentSize, const OrbitState& orbit) override;
    void endOrbit() override;
    void pushRenderTarget(Texture2D* target) override;
    void popRenderTarget() override;
    void clearRenderTarget(const Color4F& color) override;

private:
    void addQuad(const AffineTransform& world, const Rect& quad);
    bool unplaceable() const { return m_turns > 0 || m_targets > 0; }

    WorldBox m_box;
    int m_turns = 0;
    int m_targets = 0;
};

} // namespace engine
