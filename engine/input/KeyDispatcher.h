#pragma once
// Hands the back and menu keys to every registered key delegate, and the other keys to the first that uses them,
// in registration order.

#include "engine/base/WeakPtr.h"
#include "engine/input/KeyPress.h"

#include <vector>

namespace engine {

class KeyDelegate;

class KeyDispatcher {
public:
    void addDelegate(KeyDelegate* delegate);
    // Safe during a dispatch: a removed delegate is not called again.
    void removeDelegate(KeyDelegate* delegate);
    bool isRegistered(const KeyDelegate* delegate) const;
    void removeAllDelegates() { m_delegates.clear(); }
    void dispatchBack();
    void dispatchMenu();
    // True when a delegate used the key.
    bool dispatchKey(const KeyPress& key);

private:
    // `call` answers whether the delegate used the event; the first that did ends the dispatch.
    template<typename Call>
    bool dispatch(Call call);
    struct Entry {
        KeyDelegate* delegate = nullptr; // null once removed
        // The engine object behind the delegate, when it has one; a destroyed one is not called.
        WeakPtr<Ref> owner;
    };
    std::vector<Entry> m_delegates;
};

} // namespace engine
