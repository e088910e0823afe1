/*
 * Matches a month with the day picker of its length and converts between days and that picker's
 * items. forMonth chooses the form; dayFromItem reads a centred item into a working day, fit
 * adjusts a day kept from another month, and itemOfDay finds the item to centre. Fixed pickers
 * have one extra row, every day; the every-month picker also has the last day.
 */
#include "screens/main/DayForm.h"

#include "schedule/RepeatRule.h"
#include "screens/main/PickerField.h"

namespace screens {

namespace {
// The length of each fixed day picker; 0 for the every-month picker and any other tag.
int daysOfPicker(int pickerTag)
{
    switch (pickerTag) {
    case Day31Picker:
        return 31;
    case Day30Picker:
        return 30;
    case Day28Picker:
        return 28;
    case Day29Picker:
        return 29;
    default:
        return 0;
    }
}
}

DayForm DayForm::forMonth(int month, int year)
{
    if (schedule::isEvery(month))
        return { DayEveryMonthPicker, 31 };
    // February, and a month outside 1 to 12 (which the pickers never give) as February.
    switch (schedule::daysInMonth(year, month)) {
    case 31:
        return { Day31Picker, 31 };
    case 30:
        return { Day30Picker, 30 };
    default:
        return schedule::isLeapYear(year) ? DayForm { Day29Picker, 29 } : DayForm { Day28Picker, 28 };
    }
}

int DayForm::dayFromItem(int d) const
{
    if (d <= days)
        return d;
    if (pickerTag == DayEveryMonthPicker && d == days + 1)
        return schedule::lastDayMarker;
    return schedule::everyMarker;
}

int DayForm::fit(int day) const
{
    if (schedule::isEvery(day))
        return day;
    // Days up to 31 and the last-day marker all have a row here.
    if (pickerTag == DayEveryMonthPicker)
        return day;
    return day > days ? days : day;
}

int DayForm::itemOfDay(int pickerTag, int day)
{
    if (pickerTag == DayEveryMonthPicker) {
        // Day 31 sits at item 32, so the two extra rows follow at 33 and 34.
        if (schedule::isEvery(day))
            return 34;
        if (schedule::isLastDay(day))
            return 33;
        return day + 1;
    }
    const int days = daysOfPicker(pickerTag);
    if (days == 0)
        return 0;
    // Must come before the length test: the marker 99 exceeds every length and would end up on the
    // last day. In the 30-day picker every day is item 32, while day 31 falls back to item 31,
    // which shows day 30.
    if (schedule::isEvery(day))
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
