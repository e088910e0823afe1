/*
 * Picks the day picker for a month and translates between its items, its days and the markers 98
 * (last day) and 99 (every day). forMonth sets picker and length, dayFromItem reads a scrolled
 * picker, fit carries an earlier day into a new form, and itemOfDay finds the row that shows a
 * day.
 */
#include "screens/main/DayForm.h"

#include "screens/main/PickerField.h"

namespace screens {

namespace {
constexpr int everyDay = 99;
constexpr int lastDay = 98;
constexpr int everyMonth = 99;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

DayForm DayForm::forMonth(int month, int year)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return { Day31Picker, 31 };
    case 4:
    case 6:
    case 9:
    case 11:
        return { Day30Picker, 30 };
    case everyMonth:
        return { DayEveryMonthPicker, 31 };
    // February, and also any month value not listed above.
    default:
        return isLeapYear(year) ? DayForm { Day29Picker, 29 } : DayForm { Day28Picker, 28 };
    }
}

int DayForm::dayFromItem(int d) const
{
    if (d <= days)
        return d;
    // Values past the days are marker rows: with 30 days 31 gives 99, while in the every-month
    // picker 32 gives 98 and 33 gives 99.
    if (pickerTag == DayEveryMonthPicker && d == days + 1)
        return lastDay;
    return everyDay;
}

int DayForm::fit(int day) const
{
    if (day == everyDay)
        return day;
    if (pickerTag == DayEveryMonthPicker)
        return day;
    return day > days ? days : day;
}

int DayForm::itemOfDay(int pickerTag, int day)
{
    int days = 0;
    switch (pickerTag) {
    case Day31Picker:
        days = 31;
        break;
    case Day30Picker:
        days = 30;
        break;
    case Day28Picker:
        days = 28;
        break;
    case Day29Picker:
        days = 29;
        break;
    case DayEveryMonthPicker:
        if (day == everyDay)
            return 34;
        if (day == lastDay)
            return 33;
        return day + 1;
    default:
        return 0;
    }
    // Tested before the cut below, since 99 also exceeds days: in the 30-day picker it gives item
    // 32, while 31 or 98 gives item 31, the row of day 30.
    if (day == everyDay)
        return days + 2;
    if (day > days)
        return days + 1;
    return day + 1;
}

std::array<int, 4> DayForm::others() const
{
    switch (pickerTag) {
    case Day31Picker:
        return { Day30Picker, Day28Picker, Day29Picker, DayEveryMonthPicker };
    case Day30Picker:
        return { Day31Picker, Day28Picker, Day29Picker, DayEveryMonthPicker };
    case DayEveryMonthPicker:
        return { Day30Picker, Day28Picker, Day29Picker, Day31Picker };
    case Day29Picker:
        return { Day30Picker, Day28Picker, Day31Picker, DayEveryMonthPicker };
    default:
        return { Day30Picker, Day31Picker, Day29Picker, DayEveryMonthPicker };
    }
}

} // namespace screens
