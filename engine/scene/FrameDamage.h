#pragma once
// A renderer that draws nothing and notes every draw of a frame, to tell which part of the window the next frame changes.

#include "engine/render/Renderer.h"
#include "engine/scene/WorldBox.h"

#include <cstdint>
#include <vector>

namespace engine {

// A frame is first walked through this recorder; comparing its draws with the last
// frame's gives the world area whose pixels may differ. Pixels outside it are covered by
// the same draws, in the same order, with the same pictures as before, so they come out
// the same: a window that keeps its picture between frames need only draw that area.
class FrameDamage : public Renderer {
public:
    // Starts noting a frame.
    void beginFrame();
    // The area that changed since the frame before: empty when the frame looks the same,
    // endless when the frames cannot be compared draw by draw (their draws differ in
    // number or in clipping, something was drawn that cannot be placed, or there was no
    // frame before).
    WorldBox endFrame();
    // The next frame is compared with nothing (the window's picture was lost or replaced).
    void forget()
    {
        m_previous.clear();
        m_havePrevious = false;
    }

    void drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity) override;
    void drawTexturedQuad(const AffineTransform& world, const TexturedQuad& quad) override;
    void drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float opacity) override;

    // Clipping is noted as well: the stencil's own draws place what it lets through.
    bool clipsWithStencil() const override { return true; }
    void beginStencil(float alphaThreshold) override;
    void beginClippedContent(bool inverted) override;
    void beginStencilUndo() override;
    void endClip() override;

    // Off-screen pictures and orbit turns cannot be placed on the window: such a frame is drawn whole.
    void pushRenderTarget(Texture2D* target) override;
    void popRenderTarget() override;
    void clearRenderTarget(const Color4F& color) override;
    void beginOrbit(const AffineTransform& world, const Size& contentSize, const OrbitState& orbit) override;
    void endOrbit() override;

private:
    struct Draw {
        std::uint64_t look = 0; // everything that decides its pixels but where they land
        WorldBox box; // where they land; empty for a clipping step
        bool operator==(const Draw& o) const
        {
            return look == o.look && box.minX == o.box.minX && box.minY == o.box.minY && box.maxX == o.box.maxX
                && box.maxY == o.box.maxY;
        }
    };

    void note(std::uint64_t look, const WorldBox& box) { m_current.push_back({ look, box }); }

    std::vector<Draw> m_previous;
    std::vector<Draw> m_current;
    bool m_havePrevious = false;
    bool m_unplaceable = false;
};

} // namespace engine
