#include "engine/render/ScissorClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct WindowPoint {
    float x = 0;
    float y = 0;
};

// Rasterisers place vertices on a grid of 1/256 pixel before they test pixel centres against
// the edges: a rectangle's edges are compared as they would be, so that the box fills the
// very pixels the stencil would have marked.
float snapped(float v)
{
    return std::round(v * 256.0f) / 256.0f;
}

// The first pixel whose centre lies at or past `edge`.
int firstCentreFrom(float edge)
{
    return static_cast<int>(std::ceil(edge - 0.5f));
}
}

ScissorClip::Box ScissorClip::Box::intersect(const Box& other) const
{
    const int x0 = std::max(x, other.x);
    const int y0 = std::max(y, other.y);
    const int x1 = std::min(x + width, other.x + other.width);
    const int y1 = std::min(y + height, other.y + other.height);
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

std::optional<ScissorClip::Box> ScissorClip::boxOf(std::span<const DrawBatches::Vertex> vertices, const std::array<float, 16>& m,
    const std::array<int, 4>& viewport)
{
    // Two triangles: fewer cannot cover a rectangle, more may overlap or leave holes.
    if (vertices.size() != 6 || m[3] != 0 || m[7] != 0 || m[15] != 1)
        return std::nullopt;
    WindowPoint window[6];
    for (std::size_t i = 0; i < 6; ++i) {
        const DrawBatches::Vertex& v = vertices[i];
        const float clipX = m[0] * v.x + m[4] * v.y + m[12];
        const float clipY = m[1] * v.x + m[5] * v.y + m[13];
        window[i] = { snapped(static_cast<float>(viewport[0]) + (clipX + 1) * 0.5f * static_cast<float>(viewport[2])),
            snapped(static_cast<float>(viewport[1]) + (clipY + 1) * 0.5f * static_cast<float>(viewport[3])) };
        if (!std::isfinite(window[i].x) || !std::isfinite(window[i].y))
            return std::nullopt;
    }
    float minX = window[0].x, maxX = window[0].x, minY = window[0].y, maxY = window[0].y;
    for (const WindowPoint& p : window) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!(minX < maxX && minY < maxY))
        return std::nullopt;
    // Each triangle is half the rectangle: two of its corners on one diagonal and one more, the
    // two triangles on opposite sides of the same diagonal.
    auto corner = [&](const WindowPoint& p) {
        const bool onX = p.x == minX || p.x == maxX;
        const bool onY = p.y == minY || p.y == maxY;
        return onX && onY ? (p.x == maxX ? 1 : 0) | (p.y == maxY ? 2 : 0) : -1;
    };
    int seen[2] = { 0, 0 };
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) {
            const int c = corner(window[t * 3 + k]);
            if (c < 0 || (seen[t] & (1 << c)))
                return std::nullopt;
            seen[t] |= 1 << c;
        }
    }
    // The corner each triangle leaves out must be the other's own: together they hold all four,
    // sharing exactly the two of the diagonal.
    const int shared = seen[0] & seen[1];
    if ((seen[0] | seen[1]) != 0xF || (shared != 0b1001 && shared != 0b0110))
        return std::nullopt;
    const int x0 = firstCentreFrom(minX), x1 = firstCentreFrom(maxX);
    const int y0 = firstCentreFrom(minY), y1 = firstCentreFrom(maxY);
    return Box { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

} // namespace engine
