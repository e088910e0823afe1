/*
 * Turns polygons, dots and thick segments into one list of coloured triangles in node space, which
 * draw hands to the renderer in a single call. Larger shapes are built from smaller ones: a
 * polygon's border is made of segments, and a segment ends in two dots. Shapes add up in call
 * order and stay from frame to frame until clear empties the list.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr int circleSegments = 32;
}

DrawNode* DrawNode::create()
{
    auto* node = new DrawNode;
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::triangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color)
{
    m_vertices.push_back({ a, color });
    m_vertices.push_back({ b, color });
    m_vertices.push_back({ c, color });
}

void DrawNode::drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fill, float borderWidth, const Color4F& border)
{
    noteChange();
    if (!vertices || count < 3)
        return;
    // A fan of count - 2 triangles: five vertices give 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < count; ++i)
        triangle(vertices[0], vertices[i], vertices[i + 1], fill);
    if (borderWidth > 0) {
        // The modulo joins the last vertex back to the first, and the round ends of neighbouring
        // segments fill the corners.
        for (std::size_t i = 0; i < count; ++i)
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth * 0.5f, border);
    }
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color)
{
    noteChange();
    if (radius <= 0)
        return;
    Vec2 previous = centre + Vec2(radius, 0);
    for (int i = 1; i <= circleSegments; ++i) {
        // Worked out from i rather than summed up, so rounding does not build up; each of the 32
        // steps turns 11.25 degrees.
        double angle = 2.0 * std::numbers::pi * i / circleSegments;
        Vec2 next = centre + Vec2(static_cast<float>(std::cos(angle)) * radius, static_cast<float>(std::sin(angle)) * radius);
        triangle(centre, previous, next, color);
        previous = next;
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    noteChange();
    if (radius <= 0)
        return;
    Vec2 along = to - from;
    float length = along.length();
    // Equal ends give no direction to divide by, so only the dots are drawn.
    if (length > 0) {
        Vec2 normal(-along.y / length * radius, along.x / length * radius);
        triangle(from + normal, from - normal, to - normal, color);
        triangle(from + normal, to - normal, to + normal, color);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::clear()
{
    noteChange();
    m_vertices.clear();
}

Rect DrawNode::shapeBounds() const
{
    if (m_vertices.empty())
        return {};
    // Seeded from a vertex, not from zero, or a shape away from the origin would get a box
    // stretched to it.
    float minX = m_vertices[0].position.x, maxX = minX;
    float minY = m_vertices[0].position.y, maxY = minY;
    for (const ColorVertex& v : m_vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity)
{
    if (!m_vertices.empty())
        renderer.drawTriangles(worldTransform, m_vertices.data(), m_vertices.size(), displayedOpacity);
}

} // namespace engine
