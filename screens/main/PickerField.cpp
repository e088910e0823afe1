/*
 * Maps picker tags to the fields they set and item numbers to values. Several tags share a field,
 * as the five day pickers do, so the value code switches on the field and not on the tag. The
 * empty top row counts as the first value; past the last value an item is capped, stands for
 * "every" or, for days, is passed on raw.
 */
#include "screens/main/PickerField.h"

#include "schedule/RepeatRule.h"

#include <algorithm>

namespace screens {

namespace {
// t = 1 gives `first`; otherwise t − `offset`, capped.
int countedFrom(int item, int first, int offset, int cap)
{
    // Minute item 61 gives 61 - 2 = 59, and the empty bottom row, item 62, is held at 59 too.
    return item <= 1 ? first : std::min(item - offset, cap);
}

bool isTimePicker(int tag)
{
    // These tags, 404 to 406, lie inside the date pickers' range 401 to 410, so a range test alone
    // cannot tell them apart.
    return tag == AmPmPicker || tag == HourPicker || tag == MinutePicker;
}
}

PickerField pickerField(int pickerTag)
{
    switch (pickerTag) {
    case YearPicker:
        return PickerField::Year;
    case MonthPicker:
        return PickerField::Month;
    case Day31Picker:
    case Day30Picker:
    case Day28Picker:
    case Day29Picker:
    case DayEveryMonthPicker:
        return PickerField::Day;
    case AmPmPicker:
        return PickerField::PmFlag;
    case HourPicker:
        return PickerField::Hour12;
    case MinutePicker:
        return PickerField::Minute;
    case HundredsPicker:
        return PickerField::Hundreds;
    case TensPicker:
        return PickerField::Tens;
    case DaysPicker:
        return PickerField::Days;
    case HoursPicker:
        return PickerField::Hours;
    case MinutesPicker:
        return PickerField::Minutes;
    default:
        return PickerField::None;
    }
}

int pickerValue(int pickerTag, int item, const YearWindow& years)
{
    switch (pickerField(pickerTag)) {
    case PickerField::Year:
        return years.valueOfItem(item);
    case PickerField::Month: {
        int month = item <= 1 ? 1 : item - 1;
        // Item 13 is month 12; item 14 and the empty row after it give the marker.
        return month > 12 ? schedule::everyMarker : month;
    }
    case PickerField::Day:
        return item <= 1 ? 1 : item - 1;
    case PickerField::PmFlag:
        // Item 2 gives 0, item 3 gives 1, and the empty bottom row, item 4, is held at 1.
        return item <= 1 ? 0 : std::min(item - 2, 1);
    case PickerField::Hour12: {
        int hour = item <= 1 ? 1 : item - 1;
        return hour > 12 ? schedule::everyMarker : hour;
    }
    case PickerField::Minute:
    case PickerField::Minutes:
        return countedFrom(item, 0, 2, 59);
    case PickerField::Hundreds:
    case PickerField::Tens:
    case PickerField::Days:
        return countedFrom(item, 0, 2, 9);
    case PickerField::Hours:
        return countedFrom(item, 0, 2, 23);
    case PickerField::None:
        break;
    }
    return 0;
}

int hour24From(int hour12, int pm)
{
    // Tested first, since 99 would otherwise become 111 in the afternoon.
    if (schedule::isEvery(hour12))
        return schedule::everyMarker;
    if (pm == 0)
        return hour12 == 12 ? 0 : hour12;
    return hour12 == 12 ? 12 : hour12 + 12;
}

int lastCentredSlot(int pickerTag)
{
    // 401 to 410 give slots 0 to 9 and 501 to 505 give 0 to 4; both rest on the tags being
    // consecutive.
    if (pickerTag >= YearPicker && pickerTag <= DayEveryMonthPicker)
        return pickerTag - YearPicker;
    if (pickerTag >= HundredsPicker && pickerTag <= MinutesPicker)
        return pickerTag - HundredsPicker;
    return -1;
}

int pickersLockedBy(int pickerTag, int (&out)[9])
{
    if (isTimePicker(pickerTag))
        return 0;
    int count = 0;
    // Ten tags less the three time pickers leave seven, or six when the scrolled picker is one of
    // them, so nine places are enough.
    for (int tag = YearPicker; tag <= DayEveryMonthPicker; ++tag)
        if (tag != pickerTag && !isTimePicker(tag))
            out[count++] = tag;
    return count;
}

} // namespace screens
