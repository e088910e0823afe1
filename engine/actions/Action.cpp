#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void ActionInterval::initWithDuration(float duration)
{
    // A zero duration would divide by zero; such an action completes at its first step.
    m_duration = std::max(duration, 0.0f);
    m_elapsed = 0;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

bool ActionInterval::isDone() const
{
    // Steps that add up to the duration only in exact arithmetic still end the action.
    return m_elapsed + 1e-5f >= m_duration;
}

void ActionInterval::step(float dt)
{
    m_elapsed += dt;
    float t = 1;
    if (m_duration > 0 && m_elapsed + 1e-5f < m_duration)
        t = std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
    if (std::isnan(t))
        t = 1;
    update(t);
}

Speed* Speed::create(ActionInterval* inner, float speed)
{
    auto* action = new Speed;
    action->m_inner = inner;
    action->m_speed = speed;
    action->autorelease();
    return action;
}

Speed* Speed::clone() const
{
    return Speed::create(m_inner ? m_inner->clone() : nullptr, m_speed);
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void Speed::stop()
{
    if (m_inner)
        m_inner->stop();
    Action::stop();
}

bool Speed::isDone() const
{
    return !m_inner || m_inner->isDone();
}

void Speed::step(float dt)
{
    if (!m_inner)
        return;
    // An infinite speed (a factor of 1 / 0) finishes the inner action at once.
    float scaled = dt * m_speed;
    if (std::isnan(scaled))
        scaled = dt > 0 ? INFINITY : 0;
    m_inner->step(scaled);
}

} // namespace engine
