#include "engine/platform/Clock.h"

namespace engine {

namespace {
std::optional<std::time_t>& pinnedMoment()
{
    static std::optional<std::time_t> moment;
    return moment;
}
}

std::time_t Clock::now()
{
    if (pinnedMoment())
        return *pinnedMoment();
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
    pinnedMoment() = moment;
}

void Clock::advance(long seconds)
{
    pinnedMoment() = now() + seconds;
}

void Clock::unpin()
{
    pinnedMoment().reset();
}

bool Clock::pinned()
{
    return pinnedMoment().has_value();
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
