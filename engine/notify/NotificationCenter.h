#pragma once
// Named notifications: observers (target and selector) receive every post under their name.

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter& get();

    // The target is not retained; once it is destroyed it gets no more posts.
    void addObserver(Ref* target, SelectorRef selector, const std::string& name, Ref* sender = nullptr);
    void removeObserver(const Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(const Ref* target);
    // Calls every observer of the name with the object, in order of registration.
    // Observers removed during the post are not called.
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const Ref* target, const std::string& name) const;
    std::size_t observerCount() const;
    void removeEverything() { m_observers.clear(); }

private:
    struct Observer {
        WeakPtr<Ref> target;
        SelectorRef selector;
        std::string name;
        Ref* sender;
        bool removed = false;
    };
    std::vector<Observer> m_observers;
    int m_posting = 0;
};

} // namespace engine
