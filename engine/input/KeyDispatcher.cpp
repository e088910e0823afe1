/*
 * Walks the registered key delegates by index and calls them one after another until one reports
 * the key as used. The dispatch methods differ only in the lambda they pass to the shared loop.
 * Removing a delegate just nulls its entry, so a callback that does so does not shift the others,
 * and the end of the loop sweeps the nulled entries out.
 */
#include "engine/input/KeyDispatcher.h"

#include "engine/base/RefPtr.h"
#include "engine/input/TouchDelegate.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addDelegate(KeyDelegate* delegate)
{
    if (delegate && !isRegistered(delegate))
        m_delegates.push_back({ delegate, delegate->keyDelegateOwner() });
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate)
{
    for (Entry& entry : m_delegates) {
        if (entry.delegate == delegate)
            entry.delegate = nullptr;
    }
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const
{
    return delegate
        && std::any_of(m_delegates.begin(), m_delegates.end(), [&](const Entry& e) { return e.delegate == delegate; });
}

template<typename Call>
bool KeyDispatcher::dispatch(Call call)
{
    bool used = false;
    // Delegates added during the dispatch wait for the next key.
    const std::size_t count = m_delegates.size();
    // removeAllDelegates may empty the list under way.
    for (std::size_t i = 0; i < count && i < m_delegates.size() && !used; ++i) {
        KeyDelegate* delegate = m_delegates[i].delegate;
        if (!delegate)
            continue;
        RefPtr<Ref> owner = m_delegates[i].owner.lock();
        // A delegate registered without an owner passes; one whose owner is gone is skipped,
        // though its entry stays until it is removed.
        if (m_delegates[i].owner.wasSet() && !owner)
            continue;
        used = call(delegate);
    }
    std::erase_if(m_delegates, [](const Entry& e) { return !e.delegate; });
    return used;
}

void KeyDispatcher::dispatchBack()
{
    dispatch([](KeyDelegate* d) {
        d->keyBackClicked();
        // False keeps the loop going, so one delegate's handling does not hide the key from the
        // next.
        return false;
    });
}

void KeyDispatcher::dispatchMenu()
{
    dispatch([](KeyDelegate* d) {
        d->keyMenuClicked();
        return false;
    });
}

bool KeyDispatcher::dispatchKey(const KeyPress& key)
{
    return dispatch([&key](KeyDelegate* d) { return d->keyPressed(key); });
}

} // namespace engine
