/*
 * Turns alarm values into the picker items that centre them, and replaces values no row can show
 * with those of now. Item 1 is an empty row, so a value counted from 1 sits at value + 1 and one
 * counted from 0 at value + 2.
 */
#include "screens/main/AlarmStart.h"

namespace screens {

AlarmStart AlarmStart::forValues(int year, int month, int pm, int hour12, int minute, const YearWindow& years)
{
    constexpr int every = 99;
    constexpr int everyItem = 14; // after twelve months or twelve hours
    AlarmStart start;
    start.year = years.itemOfYear(year);
    start.month = month == every ? everyItem : month + 1;
    start.pm = (pm != 0 ? 1 : 0) + 2;
    start.hour = hour12 == every ? everyItem : hour12 + 1;
    start.minute = minute + 2;
    return start;
}

void AlarmStart::fillUnset(int& year, int& month, int& day, int& hour12, int& minute, const Now& now)
{
    constexpr int every = 99;
    constexpr int lastDay = 98;
    if (year != every && (year < 1970 || year > 9999))
        year = now.year;
    if (month != every && (month < 1 || month > 12))
        month = now.month;
    if (day != every && day != lastDay && (day < 1 || day > 31))
        day = now.day;
    if (hour12 != every && (hour12 < 1 || hour12 > 12))
        hour12 = now.hour12;
    // The minute has no marker value, so 99 is replaced here as well.
    if (minute < 0 || minute > 59)
        minute = now.minute;
}

} // namespace screens
