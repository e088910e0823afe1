#pragma once
// A filled rectangle of one colour: the layer's size and colour, its opacity from the alpha.

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    // autoreleased; without a size the layer covers the design area.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    Color4B getColor4B() const;
    void changeWidth(float width) { setContentSize({ width, getContentSize().height }); }
    void changeHeight(float height) { setContentSize({ getContentSize().width, height }); }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) override;
};

} // namespace engine
