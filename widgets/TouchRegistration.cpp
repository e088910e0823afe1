/*
 * Keeps one delegate's place in the touch dispatcher in step with a local flag, so that repeated
 * enabling or disabling reaches the dispatcher once.
 */
#include "TouchRegistration.h"

#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"

void TouchRegistration::enable(int priority, bool swallows)
{
    if (m_registered)
        return;
    m_priority = priority;
    m_swallows = swallows;
    engine::Director::get().getTouchDispatcher().addTargetedDelegate(m_delegate, priority, swallows);
    m_registered = true;
}

void TouchRegistration::disable()
{
    if (!m_registered)
        return;
    engine::Director::get().getTouchDispatcher().removeDelegate(m_delegate);
    m_registered = false;
}

void TouchRegistration::setPriority(int priority)
{
    // A later enable overwrites this with its own argument, so a caller that wants it kept passes
    // priority() back in.
    m_priority = priority;
    if (m_registered)
        engine::Director::get().getTouchDispatcher().setPriority(priority, m_delegate);
}

void TouchRegistration::reset(int priority, bool swallows)
{
    m_registered = false;
    m_priority = priority;
    m_swallows = swallows;
}
