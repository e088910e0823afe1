#pragma once
// Which of the alarm editor's pickers show for a repeat value or chosen weekdays.

namespace screens {

struct PickerVisibility {
    bool year = true; // 401
    bool month = true; // 402
    bool days = true; // the lists of the five day pickers (the form decides which picker shows)
    bool amPm = true; // 404
    bool weekdayText = true; // label 310 under the date slot

    // Every hour hides the date and AM/PM; every day hides year and month;
    // every month hides the year; chosen weekdays hide the whole date.
    static PickerVisibility forValues(int hour12, int day, int month, bool weekdayMode);
    bool operator==(const PickerVisibility&) const = default;
};

} // namespace screens
