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

int daysInMonth(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2: {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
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

std::optional<long long> secondsBetween(const WallMoment& from, const WallMoment& to)
{
    auto start = toPtime(from);
    auto end = toPtime(to);
    if (!start || !end)
        return std::nullopt;
    return static_cast<long long>((*end - *start).total_seconds());
}

std::optional<long long> secondsUntil(const WallMoment& moment)
{
    return secondsBetween(nowMoment(), moment);
}

bool hasPassed(const WallMoment& moment, const WallMoment& now)
{
    auto left = secondsBetween(now, moment);
    return !left || *left <= 0;
}

bool hasPassed(const WallMoment& moment)
{
    return hasPassed(moment, nowMoment());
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
