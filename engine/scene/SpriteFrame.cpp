/*
 * Creates autoreleased descriptions of a picture within a texture and works out where the trimmed
 * part sits in the untrimmed area.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
    const Size& originalSize)
{
    if (!texture)
        return nullptr;
    auto* frame = new SpriteFrame;
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, {}, rect.size);
}

Rect SpriteFrame::getPlacement() const
{
    // The part is centred, then moved by the offset: a part 40 wide in an original of 100 with
    // offset 5 starts at 30 + 5 = 35.
    float x = (m_originalSize.width - m_rect.size.width) * 0.5f + m_offset.x;
    float y = (m_originalSize.height - m_rect.size.height) * 0.5f + m_offset.y;
    return { x, y, m_rect.size.width, m_rect.size.height };
}

} // namespace engine
