#pragma once
// Hands each touch to the targeted delegates by priority (lower first), with swallowing.

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/Touch.h"

#include <map>
#include <vector>

namespace engine {

class TouchDelegate;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Equal priorities keep the order of registration; a delegate given another
    // priority (by setPriority or by registering again, even while its first
    // registration still waits) comes after the ones already there, and one
    // given its own priority keeps its place. Changes made while a touch is
    // being dispatched take effect for the next touch event; a removed
    // delegate is not called again, even in the event under way.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    int priorityOf(const TouchDelegate* delegate) const;
    std::size_t delegateCount() const;

    bool isDispatchEvents() const { return m_dispatchEvents; }
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }

    // The finger events, in design units.
    void touchDown(int id, Vec2 location);
    void touchMove(int id, Vec2 location);
    void touchUp(int id, Vec2 location);
    void touchCancel(int id);
    // The wheel goes to the delegates by priority until one uses it (no
    // claiming: each turn is an event of its own). True when one did.
    bool wheelScroll(Vec2 location, float notches);
    // The touch object of a finger that is down, or null.
    Touch* currentTouch(int id) const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate = nullptr;
        // The engine object behind the delegate, when it has one: once it is destroyed the
        // delegate is not called, even before it unregisters.
        WeakPtr<Ref> owner;
        int priority = 0;
        bool swallows = false;
        unsigned order = 0;
        bool removed = false;
        std::vector<Touch*> claimed;
    };
    void dispatch(Touch* touch, Phase phase);
    Handler* find(const TouchDelegate* delegate);
    const Handler* find(const TouchDelegate* delegate) const;
    void applyPending();
    void insertSorted(Handler handler);
    void reorder(const TouchDelegate* delegate, int priority);
    bool isPendingAdd(const TouchDelegate* delegate) const;

    std::vector<Handler> m_handlers;
    struct Pending {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        bool add;
        bool priorityOnly;
    };
    std::vector<Pending> m_pending;
    std::map<int, RefPtr<Touch>> m_touches;
    unsigned m_nextOrder = 0;
    int m_dispatching = 0;
    bool m_dispatchEvents = true;
};

} // namespace engine
