/*
 * Turns finger events into calls on a list of handlers sorted by priority and then by order
 * number. A finger going down creates a shared touch object, kept by finger id until up or cancel;
 * each handler records the touches its delegate claimed, and later phases reach only those
 * handlers. While a dispatch runs, a nesting counter keeps the handler list fixed in place:
 * additions and priority changes are queued, and removals only set a flag. When the outermost
 * dispatch ends, flagged handlers are erased and the queue is replayed in order.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDelegate.h"

#include <algorithm>

namespace engine {

TouchDelegate::~TouchDelegate()
{
    // A delegate that forgot to unregister must not be called after it is gone.
    Director::get().getTouchDispatcher().removeDelegate(this);
}

KeyDelegate::~KeyDelegate()
{
    Director::get().getKeyDispatcher().removeDelegate(this);
}

// Handlers flagged as removed are passed over, so a delegate taken out during a dispatch counts as
// unregistered at once, though its entry stays until the dispatch ends.
TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate)
{
    for (auto& handler : m_handlers) {
        if (handler.delegate == delegate && !handler.removed)
            return &handler;
    }
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const
{
    for (const auto& handler : m_handlers) {
        if (handler.delegate == delegate && !handler.removed)
            return &handler;
    }
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate)
        return;
    // Inserting now could reallocate the list under the running loop, which holds references into
    // it. The check for an existing handler is left to the replay, which calls this method again
    // with no dispatch active.
    if (m_dispatching > 0) {
        m_pending.push_back({ delegate, priority, swallowsTouches, true, false });
        return;
    }
    if (Handler* existing = find(delegate)) {
        existing->swallows = swallowsTouches;
        reorder(delegate, priority);
        return;
    }
    Handler handler;
    handler.delegate = delegate;
    handler.owner = delegate->touchDelegateOwner();
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    handler.order = m_nextOrder++;
    insertSorted(std::move(handler));
}

// Finds the first handler that sorts after the new one. With (priority, order) pairs (-1, 3), (0,
// 0), (0, 1) in the list, a new (0, 4) goes to the end and a new (-1, 4) between the first two.
void TouchDispatcher::insertSorted(Handler handler)
{
    auto position = std::upper_bound(m_handlers.begin(), m_handlers.end(), handler, [](const Handler& a, const Handler& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_handlers.insert(position, std::move(handler));
}

void TouchDispatcher::reorder(const TouchDelegate* delegate, int priority)
{
    auto found = std::find_if(m_handlers.begin(), m_handlers.end(),
        [&](const Handler& h) { return h.delegate == delegate && !h.removed; });
    if (found == m_handlers.end() || found->priority == priority)
        return;
    // A delegate that moves to another priority comes after the ones already there.
    Handler handler = std::move(*found);
    // The handler was moved to a local first, as erasing destroys the list's entry. Its claimed
    // touches travel with it, so their moves and ends still arrive after the change.
    m_handlers.erase(found);
    handler.priority = priority;
    handler.order = m_nextOrder++;
    insertSorted(std::move(handler));
}

bool TouchDispatcher::isPendingAdd(const TouchDelegate* delegate) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
        [&](const Pending& p) { return p.delegate == delegate && p.add && !p.priorityOnly; });
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate)
        return;
    // Dropping the queued entries too keeps the replay from registering a delegate that was added
    // and then removed within one dispatch.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.delegate == delegate; }),
        m_pending.end());
    if (m_dispatching > 0) {
        for (auto& handler : m_handlers) {
            if (handler.delegate == delegate)
                handler.removed = true;
        }
        return;
    }
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) { return h.delegate == delegate; }),
        m_handlers.end());
}

void TouchDispatcher::removeAllDelegates()
{
    m_pending.clear();
    if (m_dispatching > 0) {
        for (auto& handler : m_handlers)
            handler.removed = true;
        return;
    }
    m_handlers.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    if (!delegate)
        return;
    if (m_dispatching > 0) {
        // Queued behind a waiting registration too, so that it lands with the priority asked last.
        if (find(delegate) || isPendingAdd(delegate))
            m_pending.push_back({ delegate, priority, false, true, true });
        return;
    }
    reorder(delegate, priority);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return find(delegate) || isPendingAdd(delegate);
}

// Queued entries are read in order and the last one wins, as in the replay: a handler at 5 with
// queued changes to 2 and then 7 answers 7. An unregistered delegate answers 0, the same as one
// registered at 0.
int TouchDispatcher::priorityOf(const TouchDelegate* delegate) const
{
    // The priority the delegate will have once the dispatch under way has ended.
    const Handler* handler = find(delegate);
    if (!handler && !isPendingAdd(delegate))
        return 0;
    int priority = handler ? handler->priority : 0;
    for (const Pending& p : m_pending) {
        if (p.delegate == delegate)
            priority = p.priority;
    }
    return priority;
}

std::size_t TouchDispatcher::delegateCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return !h.removed; }));
}

// Must run only once the nesting counter is back at 0; otherwise the calls below would queue their
// changes again instead of making them.
void TouchDispatcher::applyPending()
{
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
        m_handlers.end());
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (const Pending& p : pending) {
        if (p.priorityOnly)
            setPriority(p.priority, p.delegate);
        else
            addTargetedDelegate(p.delegate, p.priority, p.swallows);
    }
}

void TouchDispatcher::dispatch(Touch* touch, Phase phase)
{
    if (!m_dispatchEvents)
        return;
    RefPtr<Touch> protector(touch);
    ++m_dispatching;
    const std::size_t count = m_handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Handler& handler = m_handlers[i];
        if (handler.removed)
            continue;
        TouchDelegate* delegate = handler.delegate;
        // Held for the call: a delegate may remove its own node.
        RefPtr<Ref> owner = handler.owner.lock();
        if (handler.owner.wasSet() && !owner)
            continue;
        if (phase == Phase::Began) {
            bool claimed = delegate->touchBegan(touch);
            // A delegate that removed itself in touchBegan gets no claim recorded, yet its
            // swallowing still stops the touch below.
            if (claimed && !m_handlers[i].removed) {
                m_handlers[i].claimed.push_back(touch);
            }
            // If a non-swallowing handler at priority 0 and a swallowing one at 1 both claim the
            // touch, a handler at 2 is not offered it.
            if (claimed && m_handlers[i].swallows)
                break;
            continue;
        }
        auto& claimed = handler.claimed;
        auto found = std::find(claimed.begin(), claimed.end(), touch);
        if (found == claimed.end())
            continue;
        bool swallows = handler.swallows;
        if (phase == Phase::Ended || phase == Phase::Cancelled)
            claimed.erase(found);
        if (phase == Phase::Moved)
            delegate->touchMoved(touch);
        else if (phase == Phase::Ended)
            delegate->touchEnded(touch);
        else
            delegate->touchCancelled(touch);
        if (swallows)
            break;
    }
    --m_dispatching;
    if (m_dispatching == 0)
        applyPending();
}

bool TouchDispatcher::wheelScroll(Vec2 location, float notches)
{
    if (!m_dispatchEvents || notches == 0)
        return false;
    // Shares the counter with touch dispatch, so list changes made inside wheelScrolled are queued
    // as well.
    ++m_dispatching;
    bool used = false;
    const std::size_t count = m_handlers.size();
    for (std::size_t i = 0; i < count && !used; ++i) {
        if (m_handlers[i].removed)
            continue;
        TouchDelegate* delegate = m_handlers[i].delegate;
        RefPtr<Ref> owner(delegate->touchDelegateOwner());
        used = delegate->wheelScrolled(location, notches);
    }
    --m_dispatching;
    if (m_dispatching == 0)
        applyPending();
    return used;
}

void TouchDispatcher::touchDown(int id, Vec2 location)
{
    // A finger that goes down again without an up first ends its old touch.
    if (m_touches.count(id))
        touchCancel(id);
    auto touch = RefPtr<Touch>::adopt(new Touch(id, location));
    m_touches[id] = touch;
    dispatch(touch.get(), Phase::Began);
}

void TouchDispatcher::touchMove(int id, Vec2 location)
{
    auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    RefPtr<Touch> touch = found->second;
    // The position advances even while event dispatch is switched off, so a later getDelta covers
    // only the last step.
    touch->moveTo(location);
    dispatch(touch.get(), Phase::Moved);
}

void TouchDispatcher::touchUp(int id, Vec2 location)
{
    auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    RefPtr<Touch> touch = found->second;
    // Out of the map before the delegates are called, so currentTouch no longer finds this touch
    // in touchEnded; the local reference keeps it alive until the clean-up below.
    m_touches.erase(found);
    touch->moveTo(location);
    dispatch(touch.get(), Phase::Ended);
    // A swallowing handler ends the dispatch early, and switched-off events skip it, so claims can
    // be left over. They are plain pointers and must go before the touch is released: a new touch
    // at the same address would otherwise look claimed.
    for (auto& handler : m_handlers)
        handler.claimed.erase(std::remove(handler.claimed.begin(), handler.claimed.end(), touch.get()), handler.claimed.end());
}

// Follows the steps of touchUp, but the touch keeps its last position, since a cancel brings none.
void TouchDispatcher::touchCancel(int id)
{
    auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    RefPtr<Touch> touch = found->second;
    m_touches.erase(found);
    dispatch(touch.get(), Phase::Cancelled);
    for (auto& handler : m_handlers)
        handler.claimed.erase(std::remove(handler.claimed.begin(), handler.claimed.end(), touch.get()), handler.claimed.end());
}

Touch* TouchDispatcher::currentTouch(int id) const
{
    auto found = m_touches.find(id);
    return found == m_touches.end() ? nullptr : found->second.get();
}

} // namespace engine
