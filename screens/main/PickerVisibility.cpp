/*
 * Decides which pickers show by a chain: each flag builds on the one before, so hiding the days
 * also hides month, year and weekday text, while AM/PM depends on the hour alone.
 */
#include "screens/main/PickerVisibility.h"

namespace screens {

PickerVisibility PickerVisibility::forValues(int hour12, int day, int month, bool weekdayMode)
{
    constexpr int every = 99;
    const bool everyHour = hour12 == every;
    const bool everyDay = day == every;
    const bool everyMonth = month == every;
    PickerVisibility shown;
    shown.amPm = !everyHour;
    shown.days = !everyHour && !weekdayMode;
    shown.month = shown.days && !everyDay;
    shown.year = shown.month && !everyMonth;
    shown.weekdayText = shown.year;
    return shown;
}

} // namespace screens
