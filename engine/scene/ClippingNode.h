#pragma once
// A node whose children show only where its stencil node draws (or only where it does not, inverted).

#include "engine/base/RefPtr.h"
#include "engine/scene/ClipCulling.h"
#include "engine/scene/Node.h"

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

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

private:
    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
    ClipCulling::Memo m_culling;
};

} // namespace engine
