/*
 * Draws one sprite frame as up to nine textured quads, so that the four corners keep their size
 * while the edges and middle stretch. The factories end in one initialiser, which stores the cap
 * insets and then the frame, and the frame in turn sets the size. Drawing recomputes the whole
 * grid from the frame's rectangle, the insets and the content size, so nothing has to be rebuilt
 * when one of them changes.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create()
{
    auto* sprite = new Scale9Sprite;
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& path)
{
    return create(path, {}, {});
}

Scale9Sprite* Scale9Sprite::create(const std::string& path, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::get().addImage(path);
    if (!texture)
        return nullptr;
    Rect part = rect;
    // The missing rectangle can be filled in here because the texture is already loaded and its
    // pixel size known.
    if (part.size.width <= 0 || part.size.height <= 0)
        part = Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, part), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame)
        return nullptr;
    auto* sprite = new Scale9Sprite;
    sprite->initWithSpriteFrame(frame, capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    // An unknown name gives a null frame, which createWithSpriteFrame turns into a null sprite.
    return createWithSpriteFrame(SpriteFrameCache::get().spriteFrameByName(name), capInsets);
}

Scale9Sprite::Scale9Sprite()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    init();
    m_capInsets = capInsets;
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    noteChange();
    m_frame = frame;
    // A new frame resets the size to its own, so a custom size must be set after the frame.
    // Clearing the frame leaves the size as it was.
    if (frame)
        setPreferredSize(frame->getRect().size);
}

Size Scale9Sprite::getOriginalSize() const
{
    // This is the size of the stored rectangle, not the frame's untrimmed size, because the nine
    // parts are cut from that rectangle.
    return m_frame ? m_frame->getRect().size : Size();
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size)
{
    // Both size setters end here, which keeps the preferred size and the node's content size
    // equal.
    m_preferredSize = size;
    Node::setContentSize(size);
}

void Scale9Sprite::setCapInsets(const Rect& insets)
{
    noteChange();
    m_capInsets = insets;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity)
{
    if (!m_frame || displayedOpacity <= 0)
        return;
    const Rect& frameRect = m_frame->getRect();
    float W = frameRect.size.width;
    float H = frameRect.size.height;
    if (W <= 0 || H <= 0)
        return;
    Rect insets = m_capInsets;
    if (insets.size.width <= 0 || insets.size.height <= 0)
        insets = Rect(W / 3, H / 3, W / 3, H / 3);
    // Source columns and rows (picture space, rows from the top).
    float sx[4] = { 0, std::clamp(insets.minX(), 0.f, W), std::clamp(insets.maxX(), 0.f, W), W };
    // Clamping keeps the cuts inside the picture and in rising order. Insets from 20 to 40 on a
    // picture 30 high give 0, 20, 30, 30, and the empty last row is skipped below.
    float sy[4] = { 0, std::clamp(insets.minY(), 0.f, H), std::clamp(insets.maxY(), 0.f, H), H };
    // Destination: the caps keep their size unless the whole is smaller than both caps.
    Size size = getContentSize();
    auto targets = [](const float* s, float total, float* out) {
        float first = s[1] - s[0];
        float last = s[3] - s[2];
        float caps = first + last;
        // With cuts 0, 10, 20, 30 and a total of 100 the factor is 1 and the result is 0, 10, 90,
        // 100. With a total of 10 the caps need 20, so the factor is 0.5 and the result 0, 5, 5,
        // 10, which leaves no middle.
        float shrink = caps > total && caps > 0 ? total / caps : 1;
        out[0] = 0;
        out[1] = first * shrink;
        out[2] = total - last * shrink;
        out[3] = total;
    };
    float dx[4], dyTop[4];
    targets(sx, size.width, dx);
    targets(sy, size.height, dyTop);

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float w = sx[col + 1] - sx[col];
            float h = sy[row + 1] - sy[row];
            float qw = dx[col + 1] - dx[col];
            float qh = dyTop[row + 1] - dyTop[row];
            if (w <= 0 || h <= 0 || qw <= 0 || qh <= 0)
                continue;
            TexturedQuad quad;
            quad.texture = m_frame->getTexture();
            quad.rotated = m_frame->isRotated();
            // In a frame stored turned clockwise, the upright top lies at the right. With H = 12
            // and rows 4 high, the top row starts at x + 8 and the bottom row at x + 0, while
            // columns run down the texture.
            if (quad.rotated)
                quad.textureRect = Rect(frameRect.origin.x + H - sy[row] - h, frameRect.origin.y + sx[col], w, h);
            else
                quad.textureRect = Rect(frameRect.origin.x + sx[col], frameRect.origin.y + sy[row], w, h);
            // Rows count from the top but node space has y up: at height 100, a top row covering 0
            // to 10 is placed at y = 90.
            quad.quad = Rect(dx[col], size.height - dyTop[row + 1], qw, qh);
            quad.color = getColor();
            quad.opacity = displayedOpacity;
            renderer.drawTexturedQuad(worldTransform, quad);
        }
    }
}

} // namespace engine
