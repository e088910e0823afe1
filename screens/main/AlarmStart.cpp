/*
 * Turns working date and time values into picker items, and replaces unusable values by those of
 * now. forValues checks no ranges, so doubtful values have to pass through fillUnset first, which
 * keeps the "every" markers.
 */
#include "screens/main/AlarmStart.h"

#include "schedule/RepeatRule.h"

namespace screens {

AlarmStart AlarmStart::forValues(int year, int month, int pm, int hour12, int minute, const YearWindow& years)
{
    constexpr int everyItem = 14; // after twelve months or twelve hours
    AlarmStart start;
    start.year = years.itemOfYear(year);
    // Item 2 is the first value: month 1 gives 2 and month 12 gives 13, just before everyItem.
    start.month = schedule::isEvery(month) ? everyItem : month + 1;
    start.pm = (pm != 0 ? 1 : 0) + 2;
    start.hour = schedule::isEvery(hour12) ? everyItem : hour12 + 1;
    start.minute = minute + 2;
    return start;
}

void AlarmStart::fillUnset(int& year, int& month, int& day, int& hour12, int& minute, const Now& now)
{
    if (!schedule::isEvery(year) && (year < 1970 || year > 9999))
        year = now.year;
    if (!schedule::isEvery(month) && (month < 1 || month > 12))
        month = now.month;
    if (!schedule::isDayMarker(day) && (day < 1 || day > 31))
        day = now.day;
    if (!schedule::isEvery(hour12) && (hour12 < 1 || hour12 > 12))
        hour12 = now.hour12;
    if (minute < 0 || minute > 59)
        minute = now.minute;
}

} // namespace screens
