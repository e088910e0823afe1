#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ClipCulling.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = new ClippingNode;
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil)
{
    SceneRevision::bump();
    if (stencil == m_stencil.get())
        return;
    if (m_stencil && isRunning())
        m_stencil->onExit();
    m_stencil = stencil;
    // A stencil may run actions of its own, so it is on the stage with its node.
    if (m_stencil && isRunning())
        m_stencil->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    if (!isVisible())
        return;
    if (!m_stencil || !renderer.clipsWithStencil()) {
        // Without a stencil (or clipping) this is a plain node, except that an
        // inverted clip of nothing keeps everything.
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    AffineTransform world = parentTransform.concat(nodeToParentTransform());
    renderer.beginStencil(m_alphaThreshold);
    m_stencil->visit(renderer, world, 1.0f);
    renderer.beginClippedContent(m_inverted);
    {
        // An inverted clip shows what lies outside its stencil, so only enclosing clips narrow it.
        ClipCulling culling(renderer, *this, parentTransform, parentOpacity, m_inverted ? nullptr : m_stencil.get(), world,
            m_culling);
        Node::visit(renderer, parentTransform, parentOpacity);
    }
    renderer.beginStencilUndo();
    m_stencil->visit(renderer, world, 1.0f);
    renderer.endClip();
}

} // namespace engine
