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

} // namespace screens
