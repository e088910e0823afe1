/*
 * Keeps a flat list of observers and calls those that match a posted name, in registration order,
 * before the post returns. Posts may nest: while one runs, removals only flag entries, and the
 * outermost post erases them at its end. A target that has been destroyed is skipped when its turn
 * comes.
 */
#include "engine/notify/NotificationCenter.h"

#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::get()
{
    // Never deleted, so it can still be used from destructors that run at program exit.
    static NotificationCenter* instance = new NotificationCenter;
    return *instance;
}

void NotificationCenter::addObserver(Ref* target, SelectorRef selector, const std::string& name, Ref* sender)
{
    // The check ignores sender and selector: a second registration of a target for the same name
    // is dropped even when those differ.
    if (!target || !selector || hasObserver(target, name))
        return;
    m_observers.push_back({ target, selector, name, sender });
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name)
{
    for (auto& observer : m_observers) {
        if (observer.target == target && observer.name == name)
            observer.removed = true;
    }
    if (m_posting == 0)
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
            m_observers.end());
}

int NotificationCenter::removeAllObservers(const Ref* target)
{
    int removed = 0;
    for (auto& observer : m_observers) {
        if (observer.target == target && !observer.removed) {
            observer.removed = true;
            ++removed;
        }
    }
    if (m_posting == 0)
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
            m_observers.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    RefPtr<Ref> keepObject(object);
    ++m_posting;
    const std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since a callback may add an observer and so reallocate the list. The count was
        // taken beforehand, so this post does not reach the new one.
        Observer observer = m_observers[i];
        if (observer.removed || observer.name != name)
            continue;
        // An observer registered with a null sender hears the name whatever object is posted.
        if (observer.sender && observer.sender != object)
            continue;
        RefPtr<Ref> target = observer.target.lock();
        if (!target)
            continue;
        (target.get()->*observer.selector)(object);
    }
    --m_posting;
    if (m_posting == 0)
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
            m_observers.end());
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(),
        [&](const Observer& o) { return !o.removed && o.target == target && o.name == name; });
}

std::size_t NotificationCenter::observerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return !o.removed; }));
}

} // namespace engine
