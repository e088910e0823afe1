/*
 * Keeps a four-channel colour as the node's own colour and opacity, and draws the content size as
 * one solid rectangle.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color)
{
    Size size = Director::get().getWinSize();
    return create(color, size.width, size.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    auto* layer = new ColorLayer;
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height)
{
    Layer::init();
    setContentSize({ width, height });
    setColor({ color.r, color.g, color.b });
    // Alpha has no field of its own, so a later setOpacity also changes the alpha getColor4B
    // returns.
    setOpacity(color.a);
    return true;
}

Color4B ColorLayer::getColor4B() const
{
    return { getColor().r, getColor().g, getColor().b, getOpacity() };
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity)
{
    // Uses the opacity handed down by the visit, not getOpacity.
    renderer.drawSolidRect(worldTransform, getContentSize(), getColor(), displayedOpacity);
}

} // namespace engine
