#pragma once
// A picture stretched to any size by its middle, keeping its corners (a nine-slice sprite).

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine {

class Scale9Sprite : public Node {
public:
    // All autoreleased. Cap insets are the stretchable middle, in the picture's
    // pixels from its top left; an empty rectangle takes the middle third.
    static Scale9Sprite* create(); // no picture: draws nothing
    static Scale9Sprite* create(const std::string& path);
    // A zero `rect` means the whole picture. Null when the picture cannot be read.
    static Scale9Sprite* create(const std::string& path, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    Scale9Sprite();
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

    // The drawn size; the content size follows it.
    const Size& getPreferredSize() const { return m_preferredSize; }
    void setPreferredSize(const Size& size);
    void setContentSize(const Size& size) override;
    const Rect& getCapInsets() const { return m_capInsets; }
    void setCapInsets(const Rect& insets);
    // The picture's size before stretching.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) override;

private:
    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    Size m_preferredSize;
};

} // namespace engine
