/*
 * Turns the moves of one touch into drag deltas, then into a release speed and a verdict on what
 * the list does next. A touch runs begin(), track() for each move, then release(), which only
 * reads the history those calls left behind. The remaining functions hold positions to the limits
 * and convert between list position and scroll bar position.
 */
#include "ScrollMotion.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// std::clamp needs its low bound first, so the bounds are sorted here and a limit pair may come in
// either order, for example a negative upperRest with 0.
float heldBetween(float value, float a, float b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace

Vec2 ScrollMotion::heldToHard(Vec2 p) const
{
    return { heldBetween(p.x, limits[0].lowerHard, limits[0].upperHard),
        heldBetween(p.y, limits[1].lowerHard, limits[1].upperHard) };
}

Vec2 ScrollMotion::heldToRest(Vec2 p) const
{
    return { heldBetween(p.x, 0, limits[0].upperRest), heldBetween(p.y, 0, limits[1].upperRest) };
}

void ScrollMotion::reset()
{
    m_tracking = false;
    m_firstMove = false;
    m_delayTicks = 0;
    m_dragDelta = {};
    m_deltaCount = 0;
    m_moveCount = 0;
    for (auto& delta : m_lastDeltas)
        delta = {};
    m_worldCurrent = {};
    m_worldCurrentSet = false;
    m_pairFrom = {};
    m_pairTo = {};
    m_positionAtBegin = {};
    m_locationAtBegin = {};
    m_barDrag = false;
}

void ScrollMotion::begin(Vec2 listPosition, Vec2 location)
{
    // Must come first, since reset() would wipe the start values stored below. Layout and limits
    // survive it.
    reset();
    m_positionAtBegin = listPosition;
    m_locationAtBegin = location;
    m_tracking = true;
    m_firstMove = true;
}

Vec2 ScrollMotion::track(Vec2 location, Vec2 previous, Vec2 listWorld)
{
    ++m_moveCount;
    if (m_worldCurrentSet) {
        const Vec2 before = m_worldCurrent;
        m_worldCurrent = listWorld;
        // An event that leaves the list in place keeps the older pair, so release() sees the last
        // real move.
        if (!(before == m_worldCurrent)) {
            m_pairFrom = before;
            m_pairTo = m_worldCurrent;
        }
    } else {
        // The first sample has no predecessor: no pair, and no speed, yet.
        m_worldCurrent = listWorld;
        m_worldCurrentSet = true;
    }
    m_dragDelta = location - (m_firstMove ? m_locationAtBegin : previous);
    m_firstMove = false;
    ++m_deltaCount;
    // Oldest first: after deltas 1, 2, 3, 4 the slots hold 2, 3, 4. After only two deltas slot 0
    // is still zero, so release() then reads slot 1.
    m_lastDeltas[0] = m_lastDeltas[1];
    m_lastDeltas[1] = m_lastDeltas[2];
    m_lastDeltas[2] = m_dragDelta;
    return m_dragDelta;
}

ScrollMotion::Outcome ScrollMotion::release(Vec2 listPosition, float scroll, float rest) const
{
    const bool horizontal = m_layout == Layout::Horizontal;
    const bool mixed = m_layout == Layout::Mixed;
    // The finger's last speeds: the oldest of the last three deltas, unless the last is faster.
    Vec2 v;
    if (m_deltaCount >= 3)
        v = m_lastDeltas[0];
    else if (m_deltaCount == 2)
        v = m_lastDeltas[1];
    if (horizontal)
        v.x = std::max(v.x, m_dragDelta.x);
    else
        v.y = std::max(v.y, m_dragDelta.y);
    // The list's own last move, unless the finger's last delta was larger.
    Vec2 w = m_pairTo - m_pairFrom;
    if (!(std::fabs(alongAxis(w)) > std::fabs(alongAxis(m_dragDelta)))) {
        if (horizontal)
            w.x = v.x;
        else
            w.y = v.y;
    }
    // alongAxis() reads y for a mixed list, so x is settled separately.
    if (mixed && !(std::fabs(w.x) > std::fabs(m_dragDelta.x)))
        w.x = std::max(m_lastDeltas[0].x, m_dragDelta.x);

    Outcome outcome;
    outcome.velocity = w;
    // The ends are tested before the tap, so a short touch on a list pulled past its end bounces
    // back instead of tapping.
    if (!mixed && scroll < 0) {
        outcome.kind = Release::BounceToStart;
        return outcome;
    }
    if (!mixed && scroll > rest) {
        outcome.kind = Release::BounceToRest;
        return outcome;
    }
    const Vec2 travelled = listPosition - m_positionAtBegin;
    const float distance = mixed ? travelled.length() : alongAxis(travelled);
    // Both bounds are strict: 4.9 points in 9 moves is a tap, 5 points or 10 moves is not.
    if (std::fabs(distance) < tapRadius && m_moveCount < tapMoveLimit) {
        outcome.kind = Release::Tap;
        return outcome;
    }
    const float speed = mixed ? std::max(std::fabs(w.x), std::fabs(w.y)) : std::fabs(alongAxis(w));
    outcome.kind = speed <= flingThreshold ? Release::Settle : Release::Fling;
    return outcome;
}

void ScrollMotion::beginBarDrag(Vec2 location)
{
    // Shares m_firstMove and m_locationAtBegin with the list drag, so the two cannot be tracked at
    // once.
    m_firstMove = true;
    m_barDrag = true;
    m_locationAtBegin = location;
}

float ScrollMotion::trackBar(Vec2 location, Vec2 previous)
{
    const Vec2 delta = location - (m_firstMove ? m_locationAtBegin : previous);
    m_firstMove = false;
    return delta.y;
}

void ScrollMotion::endBarDrag()
{
    m_barDrag = false;
}

float ScrollMotion::speedScale(float inch)
{
    return inch > 0 ? inch / referenceDisplayInch : 1.0f;
}

ScrollMotion::Coast ScrollMotion::clampCoast(float target, float rest)
{
    if (target < 0)
        return { 0, true, false };
    if (target > rest)
        return { rest, true, true };
    return { target, false, false };
}

float ScrollMotion::barPosition(float listY, float contentHeight, float viewHeight, float barHalf)
{
    if (contentHeight <= 0)
        return viewHeight - barHalf;
    // With content 1000, view 200 and barHalf 20, listY 0 gives 180 and listY 800 gives 20.
    const float y = (contentHeight - (listY + viewHeight * 0.5f)) / contentHeight * viewHeight;
    // The inner max keeps the range valid when the bar is taller than the view.
    return std::clamp(y, barHalf, std::max(barHalf, viewHeight - barHalf));
}

ScrollMotion::BarDrag ScrollMotion::dragBar(float barY, float barHalf, float viewHeight, float rest)
{
    if (barY > viewHeight - barHalf)
        return { viewHeight - barHalf, 0 };
    if (barY < barHalf)
        return { barHalf, rest };
    // With rest 800 and view 200, a bar at 100 puts the list at 400.
    return { barY, rest * (viewHeight - barY) / viewHeight };
}
