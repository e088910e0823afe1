/*
 * Places and toggles up to four arrow nodes held in a fixed order: up, down, left, right. The
 * local tables of spots and bits use the same order, so a change to one must be made in all. Empty
 * slots are skipped throughout.
 */
#include "ScrollArrows.h"

using namespace engine;

namespace {

// Arrows draw over the entries.
constexpr int arrowZ = 3;

} // namespace

void ScrollArrows::set(Node* up, Node* down, Node* left, Node* right)
{
    Node* arrows[4] = { up, down, left, right };
    for (int i = 0; i < 4; ++i) {
        m_arrows[i] = arrows[i];
        if (arrows[i])
            arrows[i]->setZOrder(arrowZ);
    }
}

void ScrollArrows::place(Node* list, const Size& box)
{
    const Vec2 spots[4] = { { box.width * 0.5f, box.height }, { box.width * 0.5f, 0 }, { 0, box.height * 0.5f },
        { box.width, box.height * 0.5f } };
    for (int i = 0; i < 4; ++i) {
        if (!m_arrows[i])
            continue;
        m_arrows[i]->setPosition(spots[i]);
        if (!m_arrows[i]->getParent())
            list->addChild(m_arrows[i].get(), arrowZ);
    }
}

void ScrollArrows::show(unsigned arrows)
{
    const unsigned bits[4] = { Up, Down, Left, Right };
    for (int i = 0; i < 4; ++i) {
        if (m_arrows[i])
            m_arrows[i]->setVisible((arrows & bits[i]) != 0);
    }
}

void ScrollArrows::hide(int index, bool hidden)
{
    // A false condition leaves the arrow as it is, so hiding one never shows another.
    if (hidden && m_arrows[index])
        m_arrows[index]->setVisible(false);
}

void ScrollArrows::hideAtHardLimits(Vec2 p, const ScrollMotion::Limits (&limits)[2])
{
    // The comparison is exact: a position even slightly short of the limit keeps its arrow.
    hide(0, p.y == limits[1].lowerHard);
    hide(1, p.y == limits[1].upperHard);
    hide(2, p.x == limits[0].lowerHard);
    hide(3, p.x == limits[0].upperHard);
}

void ScrollArrows::hideAtRest(Vec2 from, Vec2 to, const ScrollMotion::Limits (&limits)[2])
{
    // An axis that did not move keeps its arrows, so a purely horizontal bounce to x = 0 hides the
    // left arrow and leaves up and down alone.
    hide(0, to.y != from.y && to.y == 0);
    hide(1, to.y != from.y && to.y == limits[1].upperRest);
    hide(2, to.x != from.x && to.x == 0);
    hide(3, to.x != from.x && to.x == limits[0].upperRest);
}
