/*
 * Moves a single outline from node to node as a child of the marked one, redrawing it only when
 * the parent or the size changes. The reference held here keeps the outline alive while it has no
 * parent.
 */
#include "screens/main/FocusFrame.h"

namespace screens {

namespace {
// Above whatever the marked node holds.
constexpr int frameZ = 1000;
}

FocusFrame::~FocusFrame()
{
    // The marked node may outlive this object and would go on showing the outline.
    if (m_outline)
        m_outline->removeFromParentAndCleanup(true);
}

void FocusFrame::mark(engine::Node* node)
{
    if (!node) {
        if (m_outline)
            m_outline->removeFromParentAndCleanup(true);
        return;
    }
    if (!m_outline)
        m_outline = engine::DrawNode::create();
    const engine::Size size = node->getContentSize();
    if (m_outline->getParent() != node || m_outline->getContentSize() != size) {
        m_outline->removeFromParentAndCleanup(true);
        m_outline->clear();
        const float in = width / 2;
        const engine::Vec2 corners[] = { { in, in }, { size.width - in, in }, { size.width - in, size.height - in },
            { in, size.height - in } };
        m_outline->drawPolygon(corners, 4, { 0, 0, 0, 0 }, width, ink);
        // The next mark compares this size with the node's to tell whether to redraw.
        m_outline->setContentSize(size);
        node->addChild(m_outline.get(), frameZ, tag);
    }
}

engine::Node* FocusFrame::marked() const
{
    return m_outline ? m_outline->getParent() : nullptr;
}

} // namespace screens
