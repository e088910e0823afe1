/*
 * Finds the next moment at which an entry rings as seen from a given one, or nothing if there is
 * none. Timers and one-shots are judged by their stored moment, the hourly kind is worked out here
 * because forecastRing gives it no moment, and the other repeats go through forecastRing. Except
 * for the hourly kind, a moment is returned only through ifAfter, so an invalid or passed one
 * becomes an empty result.
 */
#include "schedule/NextRingAfter.h"

#include "schedule/NextRing.h"

#include <algorithm>

namespace schedule {

namespace {
bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

std::optional<WallMoment> ifAfter(const WallMoment& moment, const WallMoment& after)
{
    if (!isValidMoment(moment) || hasPassed(moment, after))
        return std::nullopt;
    return moment;
}

std::optional<WallMoment> nextHourly(const AlarmTime& alarm, const WallMoment& after)
{
    if (!inRange(alarm.minute, 0, 59) || !inRange(alarm.second, 0, 59) || !isValidMoment(after))
        return std::nullopt;
    WallMoment thisHour { after.year, after.month, after.day, after.hour, alarm.minute, alarm.second };
    if (!hasPassed(thisHour, after))
        return thisHour;
    // For minute 10 seen from 10:50, 10:10 has passed and 11:10 is returned.
    return addSeconds(thisHour, 3600);
}
}

std::optional<WallMoment> nextRingAfter(const AlarmTime& alarm, const WallMoment& after)
{
    RepeatKind kind = repeatKindOf(alarm.altimer, alarm.weekOn, alarm.year, alarm.month, alarm.day, alarm.hour24);
    switch (kind) {
    case RepeatKind::Timer:
        // A paused timer keeps only its time left; it rings once it is resumed.
        if (alarm.year == 0)
            return std::nullopt;
        return ifAfter(alarm.moment(), after);
    case RepeatKind::OneShot:
        return ifAfter(alarm.moment(), after);
    case RepeatKind::Hourly:
        return nextHourly(alarm, after);
    case RepeatKind::Weekdays:
        // Uses the same test as weekdayOffset, where a day counts only if its flag is exactly 1.
        if (std::none_of(alarm.weekdays.begin(), alarm.weekdays.end(), [](int flag) { return flag == 1; }))
            return std::nullopt;
        break;
    case RepeatKind::Daily:
    case RepeatKind::MonthlyLastDay:
    case RepeatKind::MonthlyFixedDay:
    case RepeatKind::Annual:
        break;
    }
    // durationMinutes can stay 0, since timers have already returned above.
    RingRequest request;
    request.altimer = alarm.altimer;
    request.weekOn = alarm.weekOn;
    request.fields = alarm.moment();
    request.weekdays = alarm.weekdays;
    RingForecast forecast = forecastRing(request, after);
    if (!forecast.valid || !forecast.moment)
        return std::nullopt;
    return ifAfter(*forecast.moment, after);
}

} // namespace schedule
