#include "scrollParallax.h"

#include "CallFuncCustom.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

// The mouse wheel and a touchpad's scroll, the desktop's way to move a list
// without dragging it.

using namespace engine;

bool scrollParallax::viewShows(const Vec2& location) const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    const Node* box = getParent();
    if (!box)
        return false;
    const Vec2 anchor = box->getAnchorPoint();
    Vec2 corner = box->convertToWorldSpace(box->getAnchorPointInPoints());
    corner -= Vec2(anchor.x * m_viewSize.width, anchor.y * m_viewSize.height);
    return Rect(corner.x, corner.y, m_viewSize.width, m_viewSize.height).containsPoint(location);
}

bool scrollParallax::wheelScrolled(Vec2 location, float notches)
{
    if (locked || isMixed() || m_motion.tracking() || getEntryCount() == 0 || !viewShows(location))
        return false;
    RefPtr<scrollParallax> protector(this);
    m_wheelPending += notches;
    const int steps = static_cast<int>(m_wheelPending);
    m_wheelPending -= static_cast<float>(steps);
    if (steps == 0)
        return true;
    // Turned away from the person (positive) goes back towards the first entry.
    if (snap) {
        // Where an entry comes to the middle, along the axis, in the list's own space: a
        // popup that is still scaling in moves the world, not these.
        auto along = [this](int number) {
            Vec2 at = getMixedPosition(number);
            return (isHorizontal() ? at.x : at.y) * sign();
        };
        int target = 1;
        if (numberOfRunningActions() > 0 && m_focusIndex > 0) {
            // On its way to an entry (a wheel turn, or the owner placing it): count from there.
            target = m_focusIndex;
        } else {
            // The entry the list rests on (or is nearest to).
            const float now = axisPosition() * sign();
            for (int i = 2; i <= getEntryCount(); ++i) {
                if (std::fabs(along(i) - now) < std::fabs(along(target) - now))
                    target = i;
            }
        }
        target = std::clamp(target - steps, 1, getEntryCount());
        // Only an entry the list can rest on (within its ends) comes to the middle, as after a fling.
        const float rest = getUpperRestLimit() * sign();
        while (target > 1 && along(target) > rest + 0.5f)
            --target;
        while (target < getEntryCount() && along(target) < -0.5f)
            ++target;
        m_positionIndex = target;
        m_touchedIndex = target;
        setMixedPositionAnimation(target);
        return true;
    }
    const float sgn = sign();
    const float step = m_entries.contentLength() / static_cast<float>(getEntryCount());
    const float target = std::clamp(axisPosition() * sgn - static_cast<float>(steps) * step, 0.0f, getUpperRestLimit() * sgn)
        * sgn;
    stopAllActions();
    m_animating = true;
    runSchedule(m_updateInterval);
    runAction(Sequence::create({ EaseExponentialOut::create(MoveTo::create(m_bounceDuration, withAxis(getPosition(), target))),
        CallFuncCustom::create([this] { setIdle(); }) }));
    if (isVertical())
        m_bar.moveTo(ScrollMotion::barPosition(target, getContentSize().height, m_viewSize.height, m_bar.half()),
            m_bounceDuration, true);
    if (m_follower) {
        m_follower->stopAllActions();
        m_follower->runAction(
            MoveTo::create(m_bounceDuration, m_follower->withAxis(m_follower->getPosition(), target * m_followerRatio)));
    }
    return true;
}
