#pragma once
// Timed callbacks: member selectors on targets, stored callables, and per-frame hooks.

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned repeatForever = std::numeric_limits<unsigned>::max() - 1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->*selector(elapsed) every `interval` seconds (every frame for 0),
    // first after `delay` when it is above 0, then `repeat` more times
    // (repeatForever for no end). Scheduling a selector that is already
    // scheduled on the target only changes its interval, repeat and delay.
    // The target is not retained: once it is destroyed its entries never fire again.
    void schedule(Ref* target, SelectorFloat selector, float interval, unsigned repeat, float delay, bool paused);
    // The same for a stored callable, identified by (owner, key).
    void schedule(const void* owner, const std::string& key, std::function<void(float)> callback, float interval, unsigned repeat,
        float delay, bool paused);
    // Nothing happens for what is not scheduled.
    void unschedule(const Ref* target, SelectorFloat selector);
    void unschedule(const void* owner, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const Ref* target, SelectorFloat selector) const;
    bool isScheduled(const void* owner, const std::string& key) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales every dt (1 = real time).
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // One frame. Callbacks may schedule and unschedule anything, themselves
    // included; new entries first run on the next frame.
    void update(float dt);
    // Seconds of frames until the next callback is due: 0 with an every-frame
    // entry, infinity when nothing is scheduled or all of it is paused.
    double secondsUntilDue() const;

private:
    struct Entry {
        const void* owner = nullptr;
        WeakPtr<Ref> target; // set for selector entries
        SelectorFloat selector = nullptr;
        std::string key;
        std::function<void(float)> callback;
        float interval = 0;
        unsigned repeat = repeatForever;
        float delay = 0;
        bool useDelay = false;
        float elapsed = 0;
        unsigned timesExecuted = 0;
        bool paused = false;
        bool removed = false;
        bool fresh = false;
    };
    static bool isLive(const Entry& entry);
    Entry* find(const void* owner, SelectorFloat selector, const std::string& key);
    const Entry* find(const void* owner, SelectorFloat selector, const std::string& key) const;
    void add(Entry entry);
    void fire(std::size_t index, float elapsed);

    std::vector<Entry> m_entries;
    float m_timeScale = 1;
    int m_updating = 0;
};

} // namespace engine
