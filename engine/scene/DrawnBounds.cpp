/*
 * Takes draw calls like a renderer, but only grows a world-space box around what they would cover.
 * Orbits and render targets make that box endless, because what is drawn inside them cannot be
 * placed by the world transform alone.
 */
#include "engine/scene/DrawnBounds.h"

namespace engine {

WorldBox DrawnBounds::take()
{
    // Leaves a fresh box, so ClipCulling::visitChild can measure one child alone and then add the
    // earlier box back.
    WorldBox box = m_box;
    m_box = WorldBox();
    return box;
}

void DrawnBounds::addQuad(const AffineTransform& world, const Rect& quad)
{
    if (unplaceable()) {
        m_box = WorldBox::endless();
        return;
    }
    m_box.add(WorldBox::ofQuad(world, quad));
}

void DrawnBounds::drawSolidRect(const AffineTransform& world, const Size& size, const Color3B&, float)
{
    addQuad(world, Rect(0, 0, size.width, size.height));
}

void DrawnBounds::drawTexturedQuad(const AffineTransform& world, const TexturedQuad& quad)
{
    addQuad(world, quad.quad);
}

void DrawnBounds::drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float)
{
    if (unplaceable()) {
        m_box = WorldBox::endless();
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        m_box.add(world.apply(vertices[i].position));
}

void DrawnBounds::beginOrbit(const AffineTransform&, const Size&, const OrbitState&)
{
    // Counted as well, since a take() inside the turn resets the box but not the count.
    ++m_turns;
    m_box = WorldBox::endless();
}

void DrawnBounds::endOrbit()
{
    if (m_turns > 0)
        --m_turns;
}

void DrawnBounds::pushRenderTarget(Texture2D*)
{
    ++m_targets;
    m_box = WorldBox::endless();
}

void DrawnBounds::popRenderTarget()
{
    if (m_targets > 0)
        --m_targets;
}

void DrawnBounds::clearRenderTarget(const Color4F&)
{
    m_box = WorldBox::endless();
}

} // namespace engine
