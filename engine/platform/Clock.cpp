#include "engine/platform/Clock.h"

#include <atomic>
#include <limits>

namespace engine {

namespace {
// The Java part's alarm service asks for ring moments on its own thread while
// the GL thread may move a pinned clock, so the pin is one atomic word.
constexpr long long notPinned = std::numeric_limits<long long>::min();
std::atomic<long long>& pinnedMoment()
{
    static std::atomic<long long> moment { notPinned };
    return moment;
}
}

std::time_t Clock::now()
{
    long long pinned = pinnedMoment().load(std::memory_order_relaxed);
    if (pinned != notPinned)
        return static_cast<std::time_t>(pinned);
    return std::time(nullptr);
}

std::tm Clock::localNow()
{
    return localTime(now());
}

std::tm Clock::localTime(std::time_t moment)
{
    std::tm result {};
    localtime_r(&moment, &result);
    return result;
}

void Clock::pin(std::time_t moment)
{
    pinnedMoment().store(static_cast<long long>(moment), std::memory_order_relaxed);
}

void Clock::advance(long seconds)
{
    pinnedMoment().store(static_cast<long long>(now()) + seconds, std::memory_order_relaxed);
}

void Clock::unpin()
{
    pinnedMoment().store(notPinned, std::memory_order_relaxed);
}

bool Clock::pinned()
{
    return pinnedMoment().load(std::memory_order_relaxed) != notPinned;
}

void Clock::pinLocal(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    pin(std::mktime(&fields));
}

} // namespace engine
