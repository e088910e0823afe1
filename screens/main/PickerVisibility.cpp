/*
 * Works out the flags as a chain: the days need a fixed hour and no weekday mode, the month also a
 * fixed day, the year also a fixed month. Each flag builds on an earlier one, so the order of the
 * lines matters.
 */
#include "screens/main/PickerVisibility.h"

#include "schedule/RepeatRule.h"

namespace screens {

PickerVisibility PickerVisibility::forValues(int hour12, int day, int month, bool weekdayMode)
{
    const bool everyHour = schedule::isEvery(hour12);
    const bool everyDay = schedule::isEvery(day);
    const bool everyMonth = schedule::isEvery(month);
    PickerVisibility shown;
    shown.amPm = !everyHour;
    shown.days = !everyHour && !weekdayMode;
    shown.month = shown.days && !everyDay;
    shown.year = shown.month && !everyMonth;
    shown.weekdayText = shown.year;
    return shown;
}

} // namespace screens
