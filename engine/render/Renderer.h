#pragma once
// What nodes draw through. The GL renderer implements it; headless runs need none.

#include "math/Geometry.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // A rectangle (0, 0)-(size) in node space, filled with one colour.
    virtual void drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity) = 0;
};

} // namespace engine
