#pragma once
// Fields of the local clock, the weekday of a date, and the parts of the time left until a moment.

#include "schedule/WallMoment.h"

namespace schedule {

// getTime kinds.
enum TimeField : int {
    FieldSecond = 1,
    FieldMinute = 2,
    FieldHour = 3,
    FieldHour12 = 4, // 0 → 12, 13 to 23 → 1 to 11
    FieldPm = 5, // 1 from noon
    FieldDay = 6,
    FieldMonth = 7, // 1 to 12
    FieldYear = 8,
    FieldDayOfWeek = 9, // getDayOfWeek of the date
    FieldLibraryWeekday = 10, // the C library's weekday
};

// getTime units of the offset.
enum TimeUnit : int {
    UnitSeconds = 1,
    UnitMinutes = 2, // offset taken as a 32-bit value
    UnitHours = 3, // offset taken as a 32-bit value
    UnitMilliseconds = 11,
};

// One field of now + offset × unit in local time; −1 for an unknown kind or a
// moment the C library cannot represent. Any other unit ignores the offset.
int getTime(int kind, long long offset, int unit);

// 0 Sunday to 6 Saturday (Sakamoto's method); −1 for a month outside 1 to 12.
int getDayOfWeek(int year, int month, int day);

// Kinds of getAfterTimeInteger.
enum LeftPart : int {
    LeftSeconds = 1,
    LeftMinutes = 2,
    LeftHours = 3,
    LeftDays = 6,
};

// One part of the time left until `moment` (see LeftPart); 0 once it has
// passed (also for an invalid moment), −1 for any other kind.
int getAfterTimeInteger(int kind, const WallMoment& moment);

// Days, hours, minutes and seconds of a number of seconds; all 0 when it is not positive.
struct TimeLeft {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    bool operator==(const TimeLeft&) const = default;
};
TimeLeft splitSeconds(long long seconds);

} // namespace schedule
