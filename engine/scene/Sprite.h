#pragma once
// A node showing a picture: a sprite-sheet frame, part of a texture or a whole picture file.

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdint>
#include <string>

namespace engine {

class Sprite : public Node {
public:
    // All autoreleased; null when the picture, texture or frame is missing.
    static Sprite* create(); // shows nothing until given a picture
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    bool init() override;
    // The picture through the texture cache; false for a missing or unreadable picture.
    bool initWithFile(const std::string& path);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    // A sprite that showed a whole picture shows the whole new one; otherwise the part stays.
    virtual void setTexture(Texture2D* texture);
    // Shows `rect` of the current texture (texture pixels, origin top left).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const;
    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown: the sheet's frame, or one made for the texture part shown.
    SpriteFrame* displayFrame() const { return m_frame.get(); }
    // Same frame, or the same part of the same texture.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setFlipX(bool flip) { changeTo(m_flipX, flip); }
    void setFlipY(bool flip) { changeTo(m_flipY, flip); }
    BlendMode getBlendMode() const { return m_blend; }
    void setBlendMode(BlendMode blend) { changeTo(m_blend, blend); }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) override;

protected:
    void showFrame(SpriteFrame* frame);
    // A serial of just the pixels under the frame's rectangle, for a sprite drawn from a texture
    // shared with pictures that change apart from it; 0 when the texture's own serial says it.
    virtual std::uint64_t pixelSerial() const { return 0; }

private:
    RefPtr<SpriteFrame> m_frame;
    bool m_wholeTexture = false;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
};

} // namespace engine
