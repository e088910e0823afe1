/*
 * Keeps an inner action in line with its wrapper: start and stop are passed on, and update hands
 * over the eased fraction, so the inner action is never stepped itself.
 */
#include "engine/actions/EaseActions.h"

namespace engine {

void ActionEase::initWithAction(ActionInterval* inner)
{
    m_inner = inner;
    initWithDuration(inner ? inner->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (m_inner)
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (m_inner)
        m_inner->update(ease(t));
}

} // namespace engine
