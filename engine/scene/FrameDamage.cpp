/*
 * Finds the world area that differs between two frames, by noting a hash of the look and a box for
 * each draw and clipping step. A frame runs through beginFrame, the draw calls and then endFrame,
 * which compares the two lists position by position and keeps the new one as the next base. Orbits
 * and render targets cannot be placed, so a frame with one is damaged everywhere, and so is the
 * frame after it.
 */
#include "engine/scene/FrameDamage.h"

#include "engine/render/Texture2D.h"

#include <cstring>

namespace engine {

namespace {

// FNV-1a over the bytes of each value: a draw's look is compared, never decoded.
class Look {
public:
    // Takes plain values only. Structs are fed member by member through the overloads below, since
    // padding bytes could differ between equal values.
    template<typename T>
    Look& add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            m_hash ^= byte;
            m_hash *= 0x100000001b3ULL;
        }
        return *this;
    }
    Look& add(const AffineTransform& t) { return add(t.a).add(t.b).add(t.c).add(t.d).add(t.tx).add(t.ty); }
    Look& add(const Rect& r) { return add(r.origin.x).add(r.origin.y).add(r.size.width).add(r.size.height); }
    Look& add(const Color3B& c) { return add(c.r).add(c.g).add(c.b); }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// Hashed first in each look, so that two kinds of step with the same values after it still differ.
enum class Step : int { SolidRect = 1, TexturedQuad, Triangles, Stencil, ClippedContent, StencilUndo, EndClip };

} // namespace

void FrameDamage::beginFrame()
{
    m_current.clear();
    m_unplaceable = false;
}

WorldBox FrameDamage::endFrame()
{
    WorldBox damage;
    // Draws are paired by index, so lists of different lengths cannot be matched up and everything
    // counts as damaged.
    if (m_unplaceable || !m_havePrevious || m_current.size() != m_previous.size()) {
        damage = WorldBox::endless();
    } else {
        for (std::size_t i = 0; i < m_current.size(); ++i) {
            const Draw& before = m_previous[i];
            const Draw& now = m_current[i];
            if (before == now)
                continue;
            // A clipping step that differs changes what every later draw may show.
            if (before.box.isEmpty() && now.box.isEmpty()) {
                damage = WorldBox::endless();
                break;
            }
            // Both boxes count: the old place has to be uncovered and the new one painted. A draw
            // moved from x 0..10 to 5..15 damages 0..15.
            damage.add(before.box);
            damage.add(now.box);
        }
    }
    // The swap hands the new list over without copying it; the old base, now in m_current, is
    // dropped.
    m_previous.swap(m_current);
    m_current.clear();
    // A frame with something unplaceable cannot be the base of the next comparison either.
    m_havePrevious = !m_unplaceable;
    return damage;
}

void FrameDamage::drawSolidRect(const AffineTransform& world, const Size& size, const Color3B& color, float opacity)
{
    note(Look().add(Step::SolidRect).add(world).add(size.width).add(size.height).add(color).add(opacity).value(),
        WorldBox::ofQuad(world, Rect(0, 0, size.width, size.height)));
}

void FrameDamage::drawTexturedQuad(const AffineTransform& world, const TexturedQuad& quad)
{
    Look look;
    look.add(Step::TexturedQuad)
        .add(world)
        .add(quad.textureRect)
        .add(quad.rotated)
        .add(quad.quad)
        .add(quad.flipX)
        .add(quad.flipY)
        .add(quad.color)
        .add(quad.opacity)
        .add(quad.blend);
    // A picture on a shared page changes with its own pixels, not with every other picture's there.
    if (quad.texture && quad.pixelSerial != 0)
        look.add(quad.pixelSerial).add(quad.texture->isAntiAlias());
    else if (quad.texture)
        look.add(quad.texture->contentSerial());
    note(look.value(), WorldBox::ofQuad(world, quad.quad));
}

void FrameDamage::drawTriangles(const AffineTransform& world, const ColorVertex* vertices, std::size_t count, float opacity)
{
    Look look;
    look.add(Step::Triangles).add(world).add(opacity).add(count);
    WorldBox box;
    for (std::size_t i = 0; i < count; ++i) {
        look.add(vertices[i].position.x)
            .add(vertices[i].position.y)
            .add(vertices[i].color.r)
            .add(vertices[i].color.g)
            .add(vertices[i].color.b)
            .add(vertices[i].color.a);
        // Each vertex is placed before it is added, so the box fits the shape as turned or scaled
        // in the world.
        box.add(world.apply(vertices[i].position));
    }
    note(look.value(), box);
}

void FrameDamage::beginStencil(float alphaThreshold)
{
    // The empty box marks this as a clipping step for endFrame: a threshold going from 1 to 0.5
    // changes the look, and with both boxes empty the whole frame is damaged.
    note(Look().add(Step::Stencil).add(alphaThreshold).value(), WorldBox());
}

void FrameDamage::beginClippedContent(bool inverted)
{
    note(Look().add(Step::ClippedContent).add(inverted).value(), WorldBox());
}

void FrameDamage::beginStencilUndo()
{
    note(Look().add(Step::StencilUndo).value(), WorldBox());
}

void FrameDamage::endClip()
{
    note(Look().add(Step::EndClip).value(), WorldBox());
}

void FrameDamage::pushRenderTarget(Texture2D*)
{
    // Stays set until the next beginFrame, so one such call is enough, wherever in the frame it
    // comes.
    m_unplaceable = true;
}

void FrameDamage::popRenderTarget()
{
    m_unplaceable = true;
}

void FrameDamage::clearRenderTarget(const Color4F&)
{
    m_unplaceable = true;
}

void FrameDamage::beginOrbit(const AffineTransform&, const Size&, const OrbitState&)
{
    m_unplaceable = true;
}

void FrameDamage::endOrbit()
{
    m_unplaceable = true;
}

} // namespace engine
