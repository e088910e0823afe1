#pragma once
// One picture of a sprite sheet: the part of a texture it occupies and how it was trimmed.

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // autoreleased. `rect` is the stored part in texture pixels (origin top
    // left) with the size of the picture upright; `rotated` means it is stored
    // turned a quarter clockwise. `offset` moves the trimmed part from the centre
    // of `originalSize` (y up). Null without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
        const Size& originalSize);
    // The whole rectangle, untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    // Where the trimmed part lies inside the original size (origin bottom left).
    Rect getPlacement() const;

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
