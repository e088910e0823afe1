#pragma once
// The one reader of the repeat encoding: what the markers in an entry's date fields and its weekday flags mean.

#include "schedule/RepeatMarkers.h"

#include <array>

namespace schedule {

// A field that holds the every-marker repeats on that unit instead of naming a date part.
constexpr bool isEvery(int field)
{
    return field == everyMarker;
}
// The day field's last-day marker (used with every month).
constexpr bool isLastDay(int day)
{
    return day == lastDayMarker;
}
// Either marker in the day field: it names no calendar day.
constexpr bool isDayMarker(int day)
{
    return isEvery(day) || isLastDay(day);
}
// Below the markers' range: a value from 98 up is a marker or names no date part.
constexpr bool isBelowMarkers(int field)
{
    return field < lastDayMarker;
}

// At least one weekday flagged (Sunday first).
constexpr bool anyWeekday(const std::array<int, 7>& weekdays)
{
    for (int flag : weekdays)
        if (flag == 1)
            return true;
    return false;
}

// The fields ring once, at the moment they name: no weekday repeat and no marker in the
// year, month, day or hour. Says nothing about whether the moment is a valid date.
constexpr bool isOneShot(int weekOn, int year, int month, int day, int hour24)
{
    return weekOn != 1 && !isEvery(year) && !isEvery(month) && !isDayMarker(day) && !isEvery(hour24);
}

// Entry kinds (column altimer).
inline constexpr int kindAlarm = 1;
inline constexpr int kindTimer = 2;

// In the order in which they are recognised: the first that matches decides.
enum class RepeatKind {
    Timer, // altimer 2
    Hourly, // hour every
    Weekdays, // weekOn 1
    Daily, // day every
    MonthlyLastDay, // month every, day last
    MonthlyFixedDay, // month every
    Annual, // year every
    OneShot,
};

constexpr RepeatKind repeatKindOf(int altimer, int weekOn, int year, int month, int day, int hour24)
{
    if (altimer == kindTimer)
        return RepeatKind::Timer;
    if (isEvery(hour24))
        return RepeatKind::Hourly;
    if (weekOn == 1)
        return RepeatKind::Weekdays;
    if (isEvery(day))
        return RepeatKind::Daily;
    if (isEvery(month))
        return isLastDay(day) ? RepeatKind::MonthlyLastDay : RepeatKind::MonthlyFixedDay;
    if (isEvery(year))
        return RepeatKind::Annual;
    return RepeatKind::OneShot;
}

constexpr bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of the month in that year (February 29 in a leap year); 0 for a month outside 1 to 12,
// the every-marker included.
constexpr int daysInMonth(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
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

} // namespace schedule
