/*
 * Turns a std::function into an engine action; create and clone each give a new object with its
 * own copy of the callable.
 */
#include "CallFuncCustom.h"

#include "engine/platform/Log.h"

CallFuncCustom* CallFuncCustom::create(std::function<void()> callable)
{
    auto* action = new CallFuncCustom;
    action->m_function = std::move(callable);
    action->autorelease();
    return action;
}

CallFuncCustom::~CallFuncCustom() = default;

CallFuncCustom* CallFuncCustom::clone() const
{
    return create(m_function);
}

void CallFuncCustom::execute()
{
    // Calling an empty std::function would throw std::bad_function_call, so this case ends with a
    // warning instead.
    if (!m_function) {
        engine::logMessage(engine::LogPriority::Warn, "CallFuncCustom", "an action without a callable ran; nothing done");
        return;
    }
    // The callable may stop this action (and so destroy it) while it runs.
    engine::RefPtr<CallFuncCustom> protector(this);
    auto callable = m_function;
    callable();
}
