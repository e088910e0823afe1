#pragma once
// Hands the back and menu keys to every registered key delegate, in registration order.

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
    std::vector<KeyDelegate*> m_delegates;
};

} // namespace engine
