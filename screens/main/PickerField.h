#pragma once
// Which working value an editor picker sets, and the value of the item centred in it.

#include "screens/main/YearWindow.h"

namespace screens {

// The pickers by their tag in the editor content.
enum PickerTag : int {
    YearPicker = 401,
    MonthPicker = 402,
    Day31Picker = 403,
    AmPmPicker = 404,
    HourPicker = 405,
    MinutePicker = 406,
    Day30Picker = 407,
    Day28Picker = 408,
    Day29Picker = 409,
    DayEveryMonthPicker = 410,
    HundredsPicker = 501,
    TensPicker = 502,
    DaysPicker = 503,
    HoursPicker = 504,
    MinutesPicker = 505,
};

enum class PickerField { None, Year, Month, Day, PmFlag, Hour12, Minute, Hundreds, Tens, Days, Hours, Minutes };

PickerField pickerField(int pickerTag);

// The value of item `item` (tags count from 1; 1 is the empty top row) of the
// picker `pickerTag`; 99 stands for every year, month or hour. The day pickers
// give the raw day (its form clamps it). 0 for a tag that is no picker.
int pickerValue(int pickerTag, int item, const YearWindow& years);

// hour24 from the 12-hour dial: 99 for every hour; 12 o'clock is 0 before noon and 12 after.
int hour24From(int hour12, int pm);

// The slot of a picker's last-centred item: alarm and timer pickers share the
// ten slots; −1 for a tag that is no picker.
int lastCentredSlot(int pickerTag);

// The date pickers that a scroll of `pickerTag` locks and its rest frees: the
// other ones of 401 … 410 without the time pickers; none for a time picker.
// Writes at most nine tags into `out` and returns how many.
int pickersLockedBy(int pickerTag, int (&out)[9]);

} // namespace screens
