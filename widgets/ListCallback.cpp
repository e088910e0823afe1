/*
 * Holds either a weak target with a selector or a stored callable, and picks between them at call
 * time. Because the target is weak, a callback that was usable can turn empty once its owner is
 * destroyed.
 */
#include "ListCallback.h"

ListCallback::ListCallback(engine::Ref* target, engine::SelectorNode selector)
{
    if (target && selector) {
        m_target = target;
        m_nodeSelector = selector;
    }
}

ListCallback::ListCallback(engine::Ref* target, engine::SelectorFloat selector)
{
    if (target && selector) {
        m_target = target;
        m_floatSelector = selector;
    }
}

ListCallback::ListCallback(std::function<void()> callable)
    : m_callable(std::move(callable))
{
}

ListCallback::operator bool() const
{
    // The selector constructors leave m_callable empty, so once a selector is set the living
    // target alone decides.
    if (m_nodeSelector || m_floatSelector)
        return m_target.get() != nullptr;
    return static_cast<bool>(m_callable);
}

void ListCallback::operator()(engine::Node* node, float dt) const
{
    if (engine::RefPtr<engine::Ref> target = m_target.lock()) {
        if (m_nodeSelector)
            (target.get()->*m_nodeSelector)(node);
        else if (m_floatSelector)
            (target.get()->*m_floatSelector)(dt);
        return;
    }
    if (m_callable) {
        // A copy: the callable may replace this callback while it runs.
        auto callable = m_callable;
        callable();
    }
}

engine::Ref* ListCallback::scheduledTarget() const
{
    return m_floatSelector ? m_target.get() : nullptr;
}

engine::SelectorFloat ListCallback::scheduledSelector() const
{
    // Asking scheduledTarget first makes target and selector come back as a pair: both set or both
    // null.
    return scheduledTarget() ? m_floatSelector : nullptr;
}
