#pragma once
// A world-space rectangle that may be empty or endless, for bounding what a subtree draws.

#include "engine/math/Geometry.h"

#include <limits>

namespace engine {

// A world-space rectangle that may be empty (nothing drawn) or endless (what was drawn
// cannot be placed on the plane, so it must be taken to cover everything).
struct WorldBox {
    static constexpr float infinite = std::numeric_limits<float>::infinity();
    float minX = infinite;
    float minY = infinite;
    float maxX = -infinite;
    float maxY = -infinite;

    static constexpr WorldBox endless() { return { -infinite, -infinite, infinite, infinite }; }
    constexpr bool isEmpty() const { return !(minX <= maxX && minY <= maxY); }
    constexpr bool isEndless() const { return minX == -infinite && minY == -infinite && maxX == infinite && maxY == infinite; }
    // Edges included: a shape touching the box is taken to reach into it.
    constexpr bool intersects(const WorldBox& o) const
    {
        return !isEmpty() && !o.isEmpty() && minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    constexpr WorldBox intersection(const WorldBox& o) const
    {
        return { minX > o.minX ? minX : o.minX, minY > o.minY ? minY : o.minY, maxX < o.maxX ? maxX : o.maxX,
            maxY < o.maxY ? maxY : o.maxY };
    }
    // Where `world` puts a node-space rectangle.
    static WorldBox ofQuad(const AffineTransform& world, const Rect& quad);
    void add(const WorldBox& o);
    // A point that is not a number cannot be placed, so it makes the box endless.
    void add(Vec2 p);
    // Grows every edge outwards, to absorb float rounding between here and the rasteriser.
    WorldBox padded(float margin) const;
};

} // namespace engine
