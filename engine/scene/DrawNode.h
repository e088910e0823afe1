#pragma once
// A node that draws the shapes it was given: filled polygons, dots and thick segments.

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create(); // autoreleased

    // A convex polygon (a fan from the first vertex), with an optional border
    // of the given width centred on its edges. Fewer than 3 vertices draw nothing.
    void drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // A segment `radius` thick on each side, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    const std::vector<ColorVertex>& triangles() const { return m_vertices; }
    // The box around everything drawn, in node space (empty when nothing is).
    Rect shapeBounds() const;

    // Shapes are drawn even when fully transparent: a clipping stencil counts their area.
    void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) override;

private:
    void triangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);
    std::vector<ColorVertex> m_vertices;
};

} // namespace engine
