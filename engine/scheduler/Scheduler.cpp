/*
 * Keeps timed callbacks in one list and runs the due ones on each update. An entry is identified
 * by its owner together with a selector or a text key, and scheduling the same identity again
 * changes the entry it finds. Removing marks the entry, and the list is compacted when the
 * outermost update ends, so callbacks may schedule, unschedule or update while the list is being
 * walked. Entries with a selector watch their target's life; keyed ones do not.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/RefPtr.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Frame steps rarely add up to an interval exactly (six steps of 1/60 s fall
// short of 0.1 s in floating point); a step this close counts as arrived.
constexpr float tolerance = 1e-4f;
}

// An entry whose target is gone belongs to no one, even if a new object now has its address.
bool Scheduler::isLive(const Entry& entry)
{
    // A keyed entry never has a target set, so it stays live until it is marked removed.
    return !entry.removed && (!entry.target.wasSet() || entry.target.get());
}

Scheduler::Entry* Scheduler::find(const void* owner, SelectorFloat selector, const std::string& key)
{
    for (auto& entry : m_entries) {
        if (isLive(entry) && entry.owner == owner && entry.selector == selector && entry.key == key)
            return &entry;
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* owner, SelectorFloat selector, const std::string& key) const
{
    for (const auto& entry : m_entries) {
        if (isLive(entry) && entry.owner == owner && entry.selector == selector && entry.key == key)
            return &entry;
    }
    return nullptr;
}

// Rescheduling replaces the timing but keeps the elapsed time, the call count and the paused
// state. An entry 0.6 s into a 1 s interval that is rescheduled at 0.5 s without a delay is
// therefore due at the next update, unless paused.
void Scheduler::add(Entry entry)
{
    if (Entry* existing = find(entry.owner, entry.selector, entry.key)) {
        existing->interval = entry.interval;
        existing->repeat = entry.repeat;
        existing->delay = entry.delay;
        existing->useDelay = entry.useDelay;
        if (entry.callback)
            existing->callback = std::move(entry.callback);
        return;
    }
    // An entry added from a callback lands behind the running loop's index and would be reached in
    // the same pass; the flag holds it back until an update starts afresh.
    entry.fresh = m_updating > 0;
    m_entries.push_back(std::move(entry));
}

void Scheduler::schedule(Ref* target, SelectorFloat selector, float interval, unsigned repeat, float delay, bool paused)
{
    if (!target || !selector)
        return;
    Entry entry;
    entry.owner = target;
    entry.target = target;
    entry.selector = selector;
    entry.interval = std::max(interval, 0.0f);
    entry.repeat = repeat;
    entry.delay = std::max(delay, 0.0f);
    entry.useDelay = delay > 0;
    entry.paused = paused;
    add(std::move(entry));
}

// The owner is only compared by address, never followed, and its end goes unnoticed here. An owner
// captured by its callback must unschedule before it dies.
void Scheduler::schedule(const void* owner, const std::string& key, std::function<void(float)> callback, float interval,
    unsigned repeat, float delay, bool paused)
{
    if (!callback)
        return;
    Entry entry;
    entry.owner = owner;
    entry.key = key;
    entry.callback = std::move(callback);
    entry.interval = std::max(interval, 0.0f);
    entry.repeat = repeat;
    entry.delay = std::max(delay, 0.0f);
    entry.useDelay = delay > 0;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unschedule(const Ref* target, SelectorFloat selector)
{
    // Marking instead of erasing keeps the indices and references of a running update valid.
    if (Entry* entry = find(target, selector, {}))
        entry->removed = true;
}

void Scheduler::unschedule(const void* owner, const std::string& key)
{
    // A null selector restricts the match to keyed entries.
    if (Entry* entry = find(owner, nullptr, key))
        entry->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (auto& entry : m_entries) {
        if (entry.owner == target)
            entry.removed = true;
    }
}

void Scheduler::unscheduleAll()
{
    for (auto& entry : m_entries)
        entry.removed = true;
}

bool Scheduler::isScheduled(const Ref* target, SelectorFloat selector) const
{
    return find(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const
{
    return find(owner, nullptr, key) != nullptr;
}

// A paused entry gathers no time, so after resuming it goes on from the elapsed time it had.
void Scheduler::pauseTarget(const void* target)
{
    for (auto& entry : m_entries) {
        if (entry.owner == target)
            entry.paused = true;
    }
}

void Scheduler::resumeTarget(const void* target)
{
    for (auto& entry : m_entries) {
        if (entry.owner == target)
            entry.paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
        [&](const Entry& entry) { return isLive(entry) && entry.owner == target && entry.paused; });
}

// Settles the count and removal before the call, so in its last call an entry no longer counts as
// scheduled, and scheduling it again adds a new one. With repeat = 2 the third call is the last,
// as 3 > 2.
void Scheduler::fire(std::size_t index, float elapsed)
{
    // This reference may dangle once the callback has run, since an append can move the list;
    // nothing reads the entry after the call.
    Entry& entry = m_entries[index];
    ++entry.timesExecuted;
    if (entry.repeat != repeatForever && entry.timesExecuted > entry.repeat)
        entry.removed = true;
    if (entry.target.wasSet()) {
        // Keep the target alive through its own callback.
        RefPtr<Ref> target = entry.target.lock();
        if (!target) {
            entry.removed = true;
            return;
        }
        SelectorFloat selector = entry.selector;
        (target.get()->*selector)(elapsed);
    } else {
        // The callable may unschedule itself; run a copy.
        auto callback = entry.callback;
        callback(elapsed);
    }
}

// Gives unscaled seconds, or infinity when time stands still or nothing is waiting. With interval
// 0.5, elapsed 0.2 and time scale 2, the result is about 0.15.
double Scheduler::secondsUntilDue() const
{
    double soonest = std::numeric_limits<double>::infinity();
    if (m_timeScale <= 0)
        return soonest;
    for (const Entry& entry : m_entries) {
        if (entry.paused || !isLive(entry))
            continue;
        float due = entry.useDelay ? entry.delay : entry.interval;
        soonest = std::min(soonest, std::max(0.0, static_cast<double>(due - entry.elapsed - tolerance)));
    }
    return soonest / m_timeScale;
}

void Scheduler::update(float dt)
{
    dt *= m_timeScale;
    // Counts nesting, as a callback may call update again; an inner pass must not erase entries
    // under the outer loop's index.
    ++m_updating;
    for (auto& entry : m_entries)
        entry.fresh = false;
    // Index loop: callbacks may append entries (they wait for the next frame).
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].removed || m_entries[i].paused || m_entries[i].fresh)
            continue;
        Entry& entry = m_entries[i];
        entry.elapsed += dt;
        if (entry.useDelay) {
            if (entry.elapsed + tolerance < entry.delay)
                continue;
            float elapsed = entry.elapsed;
            // Time beyond the delay counts towards the first interval: a delay of 0.1 reached at
            // 0.12 carries 0.02 over, while the callback receives the full 0.12.
            entry.elapsed -= entry.delay;
            entry.useDelay = false;
            fire(i, elapsed);
            continue;
        }
        // A long step fires once, not once per interval: 0.35 s on an interval of 0.1 gives a
        // single call with 0.35, and the elapsed time restarts from zero. Interval 0 is due on
        // every update.
        if (entry.elapsed + tolerance >= entry.interval) {
            float elapsed = entry.elapsed;
            entry.elapsed = 0;
            fire(i, elapsed);
        }
    }
    --m_updating;
    if (m_updating == 0)
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
            m_entries.end());
}

} // namespace engine
