#include "engine/input/KeyDispatcher.h"

#include "engine/base/RefPtr.h"
#include "engine/input/TouchDelegate.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addDelegate(KeyDelegate* delegate)
{
    if (delegate && !isRegistered(delegate))
        m_delegates.push_back(delegate);
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate)
{
    std::replace(m_delegates.begin(), m_delegates.end(), delegate, static_cast<KeyDelegate*>(nullptr));
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const
{
    return delegate && std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

template<typename Call>
void KeyDispatcher::dispatch(Call call)
{
    // Delegates added during the dispatch wait for the next key.
    const std::size_t count = m_delegates.size();
    for (std::size_t i = 0; i < count; ++i) {
        KeyDelegate* delegate = m_delegates[i];
        if (!delegate)
            continue;
        RefPtr<Ref> owner(delegate->keyDelegateOwner());
        call(delegate);
    }
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), nullptr), m_delegates.end());
}

void KeyDispatcher::dispatchBack()
{
    dispatch([](KeyDelegate* d) { d->keyBackClicked(); });
}

void KeyDispatcher::dispatchMenu()
{
    dispatch([](KeyDelegate* d) { d->keyMenuClicked(); });
}

} // namespace engine
