#pragma once
// Waits until a wall-clock deadline, and no longer than it takes to see a set clock, a resume or a new zone.

#include "platform/ClockSource.h"
#include "platform/ZoneWatch.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// Why a wait ended. The numbers are what the Java part's WakeTimer reads.
enum class WakeReason {
    due = 0, // the deadline has come
    woken = 1, // wake() was called: what is armed has changed
    clockSet = 2, // the wall clock was set or the machine resumed: every deadline is to be worked out anew
    zoneChanged = 3, // the time zone changed: the same
    failed = -1, // the system refused the timer or the wait (errno says why); nothing was waited for
};

class WakeTimer {
public:
    // The system's parts: the wall-clock timerfd (the one that wakes the machine where allowed),
    // and the zone files of /etc and of TZ. Null when the system makes no timerfd or eventfd.
    static std::unique_ptr<WakeTimer> system();

    // Null when no eventfd can be made.
    static std::unique_ptr<WakeTimer> make(std::unique_ptr<ClockSource> clock, std::vector<ZoneWatch::File> zoneFiles);
    ~WakeTimer();
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    // Blocks until the deadline (nanoseconds since the epoch on the wall clock; none: until one of
    // the other reasons), a wake(), a set clock or a resume, or a change of zone. One thread waits at a time.
    WakeReason waitUntil(std::optional<std::int64_t> deadlineNanos);

    // From any thread: ends the wait under way, or else the next one, at once; wakes that come
    // before a wait ends count once.
    void wake();

    bool wakesMachine() const { return m_clock->wakesMachine(); }

private:
    WakeTimer(std::unique_ptr<ClockSource> clock, std::vector<ZoneWatch::File> zoneFiles, int wakeFd);

    std::unique_ptr<ClockSource> m_clock;
    ZoneWatch m_zones;
    int m_wakeFd;
};

} // namespace platform
