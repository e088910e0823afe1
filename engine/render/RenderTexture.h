#pragma once
// An off-screen picture that nodes are drawn into, shown by its own sprite and kept as a texture.
//
// Use: rt->begin(); node->visit(*Director::get().getRenderer(), AffineTransform::identity(), 1); rt->end();
// (drawNode does the same). Without a renderer (headless) begin and end do
// nothing, the texture keeps its size and clear() still fills its pixels.

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

class RenderTexture : public Node {
public:
    // autoreleased; null for a size below 1 pixel.
    static RenderTexture* create(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    // Draws the node (with its own placement) into the picture.
    void drawNode(Node* node);

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_texture.get(); }
    // PNG; a relative name is written in the writable folder.
    bool saveToFile(const std::string& path) const;

private:
    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    bool m_begun = false;
};

} // namespace engine
