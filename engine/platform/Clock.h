#pragma once
// The one place "now" comes from: the system clock, or a pinned moment in tests.

#include <ctime>
#include <optional>

namespace engine {

class Clock {
public:
    // Seconds since the epoch.
    static std::time_t now();
    // Broken-down local time of now (TZ honoured).
    static std::tm localNow();
    static std::tm localTime(std::time_t moment);

    // Tests: every later now() answers `moment` until unpin().
    static void pin(std::time_t moment);
    static void advance(long seconds);
    static void unpin();
    static bool pinned();

    // Tests: a pinned local wall-clock moment, read through mktime in the current TZ.
    static void pinLocal(int year, int month, int day, int hour, int minute, int second);
};

} // namespace engine
