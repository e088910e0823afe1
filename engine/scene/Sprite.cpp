/*
 * Shows one sprite frame as a single textured quad. Whatever the source, a file, a texture, part
 * of one or a cached frame, it is turned into a SpriteFrame and passed to showFrame, which stores
 * it and sizes the node. A flag records whether the frame was made to cover its whole texture, and
 * setTexture uses it to decide between showing all of the new texture and keeping the same part.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
template<typename Init>
Sprite* made(Init init)
{
    auto* sprite = new Sprite;
    // A sprite that fails to initialise is deleted directly, which is possible because it has not
    // been autoreleased yet.
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeOf(const Texture2D* texture)
{
    return { 0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()) };
}

// getTextureRect returns a reference, so the answer for a sprite without a frame needs an object
// that outlives the call.
constexpr Rect noRect {};
}

Sprite* Sprite::create()
{
    return made([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& path)
{
    return made([&](Sprite* s) { return s->initWithFile(path); });
}

Sprite* Sprite::create(const std::string& path, const Rect& rect)
{
    return made([&](Sprite* s) { return s->initWithTexture(TextureCache::get().addImage(path), rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return made([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return made([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return made([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::get().spriteFrameByName(name));
}

Sprite::Sprite()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

bool Sprite::init()
{
    return Node::init();
}

bool Sprite::initWithFile(const std::string& path)
{
    return initWithTexture(TextureCache::get().addImage(path));
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture)
        return false;
    if (!initWithTexture(texture, wholeOf(texture)))
        return false;
    // Set after the call above, because the overload with a rectangle clears the flag.
    m_wholeTexture = true;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture || !init())
        return false;
    showFrame(SpriteFrame::createWithTexture(texture, rect));
    m_wholeTexture = false;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init())
        return false;
    showFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    noteChange();
    // Clearing the texture drops the frame but leaves the content size alone. With the flag
    // cleared too, the next texture is still shown whole, because there is no frame.
    if (!texture) {
        m_frame = nullptr;
        m_wholeTexture = false;
        return;
    }
    if (texture == getTexture())
        return;
    if (!m_frame || m_wholeTexture) {
        showFrame(SpriteFrame::createWithTexture(texture, wholeOf(texture)));
        m_wholeTexture = true;
        return;
    }
    // Rectangle, rotation and trimming carry over, so the new texture is expected to have the same
    // layout as the old one.
    showFrame(SpriteFrame::createWithTexture(texture, m_frame->getRect(), m_frame->isRotated(), m_frame->getOffset(),
        m_frame->getOriginalSize()));
}

void Sprite::setTextureRect(const Rect& rect)
{
    // Without a current texture there is nothing to cut from, and the call does nothing. Otherwise
    // the new frame is upright and untrimmed, whatever the old one was.
    if (Texture2D* texture = getTexture()) {
        showFrame(SpriteFrame::createWithTexture(texture, rect));
        // On a 64 by 32 texture, the rectangle 0, 0, 64, 32 counts as whole, so a later setTexture
        // follows the new texture's size.
        m_wholeTexture = rect == wholeOf(texture);
    }
}

const Rect& Sprite::getTextureRect() const
{
    return m_frame ? m_frame->getRect() : noRect;
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    showFrame(frame);
    m_wholeTexture = false;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame || !m_frame)
        return false;
    if (frame == m_frame.get())
        return true;
    // Frames built separately for the same part count as equal; rotation and trimming are not
    // compared.
    return frame->getTexture() == m_frame->getTexture() && frame->getRect() == m_frame->getRect();
}

void Sprite::showFrame(SpriteFrame* frame)
{
    noteChange();
    m_frame = frame;
    // The untrimmed size is used, so frames of one animation trimmed differently keep the same
    // node size and anchor position.
    if (frame)
        setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity)
{
    if (!m_frame || displayedOpacity <= 0)
        return;
    TexturedQuad quad;
    quad.texture = m_frame->getTexture();
    quad.textureRect = m_frame->getRect();
    quad.rotated = m_frame->isRotated();
    quad.quad = m_frame->getPlacement();
    // Mirrors the trimmed part's place inside the content size. With a width of 100, a part from
    // 10 to 40 moves to x = 100 - 40 = 60 and ends at 90. The flip flags below go to the renderer
    // separately.
    if (m_flipX)
        quad.quad.origin.x = getContentSize().width - quad.quad.maxX();
    if (m_flipY)
        quad.quad.origin.y = getContentSize().height - quad.quad.maxY();
    quad.flipX = m_flipX;
    quad.flipY = m_flipY;
    quad.color = getColor();
    quad.opacity = displayedOpacity;
    quad.blend = m_blend;
    quad.pixelSerial = pixelSerial();
    renderer.drawTexturedQuad(worldTransform, quad);
}

} // namespace engine
