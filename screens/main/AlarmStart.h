#pragma once
// Where the alarm editor's pickers start: the items that show the working date and time.

#include "screens/main/YearWindow.h"

namespace screens {

struct AlarmStart {
    int year = 0; // item tags of the pickers 401, 402, 404, 405, 406
    int month = 0;
    int pm = 0;
    int hour = 0;
    int minute = 0;

    // 99 centres the "every" row of the year, month and hour pickers.
    static AlarmStart forValues(int year, int month, int pm, int hour12, int minute, const YearWindow& years);

    // A stored entry whose fields are no date or time the pickers can show (a weekday alarm kept
    // with zeros, a damaged record) starts those pickers at now instead of at an empty row.
    // The fields of now: year, month 1 … 12, day, hour12 1 … 12, minute.
    struct Now {
        int year, month, day, hour12, minute;
    };
    static void fillUnset(int& year, int& month, int& day, int& hour12, int& minute, const Now& now);
    bool operator==(const AlarmStart&) const = default;
};

} // namespace screens
