/*
 * Animates one node property by blending two stored values at each update and writing the result
 * through applyNodeProperty(). EaseInstant wraps an interval action and holds back its progress
 * until the end.
 */
#include "engine/ccb/PropertyTween.h"

namespace engine {

PropertyTween* PropertyTween::create(float duration, PropertyKind kind, PropertyValue from, PropertyValue to)
{
    auto* action = new PropertyTween;
    action->initWithDuration(duration);
    action->m_kind = kind;
    action->m_from = std::move(from);
    action->m_to = std::move(to);
    action->autorelease();
    return action;
}

PropertyTween* PropertyTween::clone() const
{
    return create(m_duration, m_kind, m_from, m_to);
}

PropertyTween* PropertyTween::reverse() const
{
    // Swapping the ends is enough, because neither value is taken from the node.
    return create(m_duration, m_kind, m_to, m_from);
}

void PropertyTween::update(float t)
{
    if (!m_target)
        return;
    applyNodeProperty(m_target.get(), m_kind, blendPropertyValues(m_kind, m_from, m_to, t));
}

EaseInstant* EaseInstant::create(ActionInterval* inner)
{
    auto* action = new EaseInstant;
    action->initWithAction(inner);
    action->autorelease();
    return action;
}

EaseInstant* EaseInstant::clone() const
{
    // The inner action is cloned too, so that the copies do not share its progress.
    return create(m_inner ? m_inner->clone() : nullptr);
}

FiniteTimeAction* EaseInstant::reverse() const
{
    // The wrapper takes interval actions alone; an inner reverse of another type gives null.
    auto* back = m_inner ? dynamic_cast<ActionInterval*>(m_inner->reverse()) : nullptr;
    return back ? create(back) : nullptr;
}

} // namespace engine
