#pragma once
// A widget's place in the touch dispatcher: registered or not, with its priority and swallowing flag.

namespace engine {
class TouchDelegate;
}

class TouchRegistration {
public:
    explicit TouchRegistration(engine::TouchDelegate* delegate)
        : m_delegate(delegate)
    {
    }

    // Registers with the priority and flag, unless registered already (then nothing changes).
    void enable(int priority, bool swallows);
    void disable();
    // Stored for the next registration, and applied at once when registered.
    void setPriority(int priority);
    // Forgets the registration state without touching the dispatcher (for re-initialisation).
    void reset(int priority, bool swallows);

    bool registered() const { return m_registered; }
    int priority() const { return m_priority; }
    bool swallows() const { return m_swallows; }

private:
    engine::TouchDelegate* m_delegate;
    bool m_registered = false;
    int m_priority = 0;
    bool m_swallows = false;
};
