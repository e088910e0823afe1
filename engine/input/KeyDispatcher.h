#pragma once
// Hands the back and menu keys to every registered key delegate, in registration order.

#include "engine/base/WeakPtr.h"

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

private:
    template<typename Call>
    void dispatch(Call call);
    struct Entry {
        KeyDelegate* delegate = nullptr; // null once removed
        // The engine object behind the delegate, when it has one; a destroyed one is not called.
        WeakPtr<Ref> owner;
    };
    std::vector<Entry> m_delegates;
};

} // namespace engine
