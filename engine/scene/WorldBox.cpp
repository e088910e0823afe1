#include "engine/scene/WorldBox.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WorldBox::add(const WorldBox& o)
{
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

void WorldBox::add(Vec2 p)
{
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
    if (isEmpty())
        return *this;
    return { minX - margin, minY - margin, maxX + margin, maxY + margin };
}

} // namespace engine
