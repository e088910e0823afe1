#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClipCulling.h"
#include "engine/scene/DrawnBounds.h"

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
    noteChange();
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
    // Off the stage the picture would only take memory; it is drawn again when due.
    dropPicture();
}

void ClippingNode::setKeepsPicture(bool on)
{
    m_keepsPicture = on;
    if (!on)
        dropPicture();
}

void ClippingNode::dropPicture()
{
    m_picture = nullptr;
    m_pictureKey.reset();
    m_lastVisit.reset();
    m_refusedKey.reset();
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
    if (m_keepsPicture && renderer.canKeepPicture()) {
        if (visitKept(renderer, parentTransform, parentOpacity, world))
            return;
        drawClipped(renderer, parentTransform, parentOpacity, world);
        // What was drawn includes what changed while drawing (a text laid out at its first draw).
        m_lastVisit = pictureKey(parentTransform, parentOpacity);
        return;
    }
    drawClipped(renderer, parentTransform, parentOpacity, world);
}

ClippingNode::PictureKey ClippingNode::pictureKey(const AffineTransform& parentTransform, float parentOpacity) const
{
    return { subtreeRevision(), m_stencil ? m_stencil->subtreeRevision() : 0, Texture2D::repaintCount(), parentTransform,
        parentOpacity };
}

bool ClippingNode::visitKept(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity,
    const AffineTransform& world)
{
    const PictureKey key = pictureKey(parentTransform, parentOpacity);
    if (m_refusedKey == key)
        return false;
    if (m_picture && m_pictureKey == key && renderer.showKeptPicture(*m_picture)) {
        m_lastVisit = key;
        return true;
    }
    const bool steady = m_lastVisit == key;
    m_pictureKey.reset();
    if (!steady || m_inverted)
        return false;
    DrawnBounds bounds;
    m_stencil->visit(bounds, world, 1.0f);
    const WorldBox box = bounds.box();
    if (box.isEmpty() || box.isEndless())
        return false;
    // A little past the stencil's edges, for the smooth edges a rasteriser gives a shape.
    const WorldBox area = box.padded(1);
    if (!renderer.beginKeptPicture(m_picture, Rect(area.minX, area.minY, area.maxX - area.minX, area.maxY - area.minY)))
        return false;
    drawClipped(renderer, parentTransform, parentOpacity, world);
    renderer.endKeptPicture();
    // A change made while drawing (a text laid out at its first draw) may not be in the picture
    // everywhere: it is drawn again once things are still.
    const PictureKey after = pictureKey(parentTransform, parentOpacity);
    m_lastVisit = after;
    if (after == key)
        m_pictureKey = key;
    if (renderer.showKeptPicture(*m_picture))
        return true;
    // Drawn just now and still not shown (a draw it cannot hold): drawn as it is until it changes.
    m_pictureKey.reset();
    m_refusedKey = key;
    return false;
}

void ClippingNode::drawClipped(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity,
    const AffineTransform& world)
{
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
