#include "schedule/WallMoment.h"

#include "engine/platform/Clock.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <exception>

namespace schedule {

namespace {
namespace pt = boost::posix_time;
namespace greg = boost::gregorian;

constexpr int firstYear = 1400;
constexpr int lastYear = 9999;

// Validated before construction, so the date library's exceptions are never
// the normal path; the catch only guards against a range it enforces that we
// did not foresee.
std::optional<pt::ptime> toPtime(const WallMoment& moment)
{
    if (!isValidMoment(moment))
        return std::nullopt;
    try {
        greg::date date(static_cast<unsigned short>(moment.year), static_cast<unsigned short>(moment.month),
            static_cast<unsigned short>(moment.day));
        return pt::ptime(date, pt::hours(moment.hour) + pt::minutes(moment.minute) + pt::seconds(moment.second));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::tm toTm(const WallMoment& moment)
{
    std::tm fields {};
    fields.tm_year = moment.year - 1900;
    fields.tm_mon = moment.month - 1;
    fields.tm_mday = moment.day;
    fields.tm_hour = moment.hour;
    fields.tm_min = moment.minute;
    fields.tm_sec = moment.second;
    return fields;
}

// The fields read as if the zone were UTC: a scale on which wall-clock moments compare.
long long wallSeconds(const WallMoment& moment)
{
    std::tm fields = toTm(moment);
    return static_cast<long long>(timegm(&fields));
}

std::optional<WallMoment> fromPtime(const pt::ptime& time)
{
    if (time.is_special())
        return std::nullopt;
    try {
        greg::date date = time.date();
        pt::time_duration clock = time.time_of_day();
        return WallMoment { static_cast<int>(date.year()), static_cast<int>(date.month()), static_cast<int>(date.day()),
            static_cast<int>(clock.hours()), static_cast<int>(clock.minutes()), static_cast<int>(clock.seconds()) };
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}

bool isValidMoment(const WallMoment& moment)
{
    if (moment.year < firstYear || moment.year > lastYear)
        return false;
    if (moment.day < 1 || moment.day > daysInMonth(moment.year, moment.month))
        return false;
    return moment.hour >= 0 && moment.hour <= 23 && moment.minute >= 0 && moment.minute <= 59 && moment.second >= 0
        && moment.second <= 59;
}

WallMoment momentFromTm(const std::tm& fields)
{
    return { fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec };
}

std::optional<WallMoment> localMoment(std::time_t moment)
{
    std::tm fields = engine::Clock::localTime(moment);
    // A failed conversion leaves the fields zeroed; a real date never has day 0.
    if (fields.tm_mday == 0)
        return std::nullopt;
    return momentFromTm(fields);
}

WallMoment nowMoment()
{
    return momentFromTm(engine::Clock::localNow());
}

std::optional<long long> wallSecondsBetween(const WallMoment& from, const WallMoment& to)
{
    auto start = toPtime(from);
    auto end = toPtime(to);
    if (!start || !end)
        return std::nullopt;
    return static_cast<long long>((*end - *start).total_seconds());
}

namespace {
enum class Repeated { first, last };

std::optional<std::time_t> epochOf(const WallMoment& moment, Repeated which)
{
    if (!isValidMoment(moment))
        return std::nullopt;
    // A timer's end that reads as now may be the second pass still to come, so it is not short-cut.
    const std::time_t now = engine::Clock::now();
    if (which == Repeated::first && localMoment(now) == moment)
        return now;

    // Existing moments: each offset the zone has within a day either side gives one reading,
    // and a reading that comes back as the same fields is an occurrence; the earlier or the later counts.
    // The offsets come from localtime_r because mktime looks at the zone's file again on every
    // call, which made arming thousands of entries at start take seconds.
    const long long wanted = wallSeconds(moment);
    std::optional<std::time_t> first;
    for (long long probe : { wanted - 86400, wanted, wanted + 86400 }) {
        const std::tm fields = engine::Clock::localTime(static_cast<std::time_t>(probe));
        if (fields.tm_mday == 0)
            continue;
        const std::time_t candidate = static_cast<std::time_t>(wanted - fields.tm_gmtoff);
        const bool better = !first || (which == Repeated::first ? candidate < *first : candidate > *first);
        if (localMoment(candidate) == moment && better)
            first = candidate;
    }
    if (first)
        return first;

    // Skipped: the first second whose wall clock lies past the moment is the
    // change. Changes are months apart, so within a day either side the wall
    // clock only moves forward.
    const std::time_t guess = static_cast<std::time_t>(
        wanted - engine::Clock::localTime(static_cast<std::time_t>(wanted)).tm_gmtoff);
    std::time_t low = guess - 86400;
    std::time_t high = guess + 86400;
    while (low < high) {
        const std::time_t middle = low + (high - low) / 2;
        auto wall = localMoment(middle);
        if (wall && wallSeconds(*wall) > wanted)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
}

std::optional<std::time_t> epochOf(const WallMoment& moment)
{
    return epochOf(moment, Repeated::first);
}

std::optional<std::time_t> epochOfTimerEnd(const WallMoment& end)
{
    return epochOf(end, Repeated::last);
}

std::optional<long long> secondsUntilTimerEnd(const WallMoment& from, const WallMoment& end)
{
    auto start = epochOf(from);
    auto stop = epochOfTimerEnd(end);
    if (!start || !stop)
        return std::nullopt;
    return static_cast<long long>(*stop) - static_cast<long long>(*start);
}

std::optional<long long> secondsUntilTimerEnd(const WallMoment& end)
{
    auto at = epochOfTimerEnd(end);
    if (!at)
        return std::nullopt;
    return static_cast<long long>(*at) - static_cast<long long>(engine::Clock::now());
}

std::optional<long long> secondsBetween(const WallMoment& from, const WallMoment& to)
{
    auto start = epochOf(from);
    auto end = epochOf(to);
    if (!start || !end)
        return std::nullopt;
    return static_cast<long long>(*end) - static_cast<long long>(*start);
}

std::optional<long long> secondsUntil(const WallMoment& moment)
{
    auto end = epochOf(moment);
    if (!end)
        return std::nullopt;
    return static_cast<long long>(*end) - static_cast<long long>(engine::Clock::now());
}

bool hasPassed(const WallMoment& moment, const WallMoment& now)
{
    auto wall = wallSecondsBetween(now, moment);
    if (!wall)
        return true;
    // A clock change moves the wall clock by less than a day: far from now the
    // wall clock alone decides, and the list load stays clear of the C library.
    constexpr long long farAway = 2LL * 86400;
    if (*wall > farAway)
        return false;
    if (*wall < -farAway)
        return true;
    auto left = secondsBetween(now, moment);
    return !left || *left <= 0;
}

bool hasPassed(const WallMoment& moment)
{
    return hasPassed(moment, nowMoment());
}

std::optional<WallMoment> addRealSeconds(const WallMoment& moment, long long seconds)
{
    auto start = epochOf(moment);
    long long end = 0;
    if (!start || __builtin_add_overflow(static_cast<long long>(*start), seconds, &end))
        return std::nullopt;
    auto later = localMoment(static_cast<std::time_t>(end));
    if (!later || !isValidMoment(*later))
        return std::nullopt;
    return later;
}

std::optional<WallMoment> addSeconds(const WallMoment& moment, long long seconds)
{
    auto start = toPtime(moment);
    if (!start)
        return std::nullopt;
    // Beyond ten thousand years every result is out of range anyway.
    constexpr long long limit = 10000LL * 366 * 86400;
    if (seconds > limit || seconds < -limit)
        return std::nullopt;
    try {
        auto result = fromPtime(*start + pt::seconds(static_cast<long>(seconds)));
        if (!result || !isValidMoment(*result))
            return std::nullopt;
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace schedule
