#pragma once
// The day picker that fits a month: its length, how a chosen day is kept in it, and where a day sits in each picker.

#include <array>

namespace screens {

struct DayForm {
    int pickerTag = 0; // 403, 407, 408, 409 or 410
    int days = 0; // 31, 30, 28 or 29; 31 for the every-month picker, whose extra rows are the last day and every day

    // By the working month (99 = every month) and year (February of a leap year has 29 days).
    static DayForm forMonth(int month, int year);

    // The working day for the value d > 0 of the centred item: d itself within
    // the month, else 99 (every day); in the every-month picker 32 is 98 (the last day).
    int dayFromItem(int d) const;
    // A working day kept from before (d ≤ 0), fitted into the form: a day past the
    // month's end, the last-day marker 98 included, becomes its last day.
    int fit(int day) const;
    // The item that shows `day` in this form's picker.
    int itemOfDay(int day) const { return itemOfDay(pickerTag, day); }
    // The same for any day picker; 0 for a tag that is no day picker.
    static int itemOfDay(int pickerTag, int day);
    // The day pickers not shown in this form, in the order they are positioned.
    std::array<int, 4> others() const;
};

} // namespace screens
