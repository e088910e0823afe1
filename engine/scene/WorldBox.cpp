/*
 * Computes axis-aligned bounds of transformed quads by growing a box point by point or by merging
 * boxes.
 */
#include "engine/scene/WorldBox.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldBox WorldBox::ofQuad(const AffineTransform& world, const Rect& quad)
{
    // Corners one by one: a turned or mirrored transform moves any of them to an extreme.
    WorldBox box;
    box.add(world.apply({ quad.minX(), quad.minY() }));
    box.add(world.apply({ quad.maxX(), quad.minY() }));
    box.add(world.apply({ quad.minX(), quad.maxY() }));
    box.add(world.apply({ quad.maxX(), quad.maxY() }));
    return box;
}

void WorldBox::add(const WorldBox& o)
{
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

void WorldBox::add(Vec2 p)
{
    // Comparisons with NaN are false, so min and max would silently drop the point and leave the
    // box too small; it becomes endless instead.
    if (std::isnan(p.x) || std::isnan(p.y)) {
        *this = endless();
        return;
    }
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

WorldBox WorldBox::padded(float margin) const
{
    // An empty box has no edges to move, so it stays empty whatever the margin.
    if (isEmpty())
        return *this;
    return { minX - margin, minY - margin, maxX + margin, maxY + margin };
}

} // namespace engine
