#pragma once
// A node whose children show only where its stencil node draws (or only where it does not, inverted).

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClipCulling.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <optional>

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(); // autoreleased; without a stencil the children draw unclipped
    static ClippingNode* create(Node* stencil);

    Node* getStencil() const { return m_stencil.get(); }
    // The stencil is placed in this node's space; it is not a child and is never drawn itself.
    void setStencil(Node* stencil);
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { changeTo(m_inverted, inverted); }
    // Stencil pixels count when more opaque than this; 1 (the default) counts every pixel drawn.
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { changeTo(m_alphaThreshold, threshold); }

    // For a clip over many rows that mostly stay still (a long list): while nothing under it
    // changes, nor its place, it is shown from a picture the renderer keeps of it, drawn at the
    // second frame alike (so that a list being scrolled is drawn as it moves, not twice). Off by
    // default: the picture takes the memory of the clip's area in window pixels.
    void setKeepsPicture(bool on);
    bool keepsPicture() const { return m_keepsPicture; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

private:
    // What the clip would draw: the same key, the same pixels.
    struct PictureKey {
        std::uint64_t subtree = 0;
        std::uint64_t stencil = 0;
        std::uint64_t repaints = 0;
        AffineTransform parentTransform;
        float parentOpacity = -1;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey pictureKey(const AffineTransform& parentTransform, float parentOpacity) const;
    // True when the clip was shown from its picture (drawn now if it was due).
    bool visitKept(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity, const AffineTransform& world);
    void drawClipped(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity,
        const AffineTransform& world);
    void dropPicture();

    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
    ClipCulling::Memo m_culling;
    bool m_keepsPicture = false;
    RefPtr<KeptPicture> m_picture;
    std::optional<PictureKey> m_pictureKey; // what the picture shows
    std::optional<PictureKey> m_lastVisit; // what the last visit drew
    std::optional<PictureKey> m_refusedKey; // what the renderer would not show from a picture
};

} // namespace engine
