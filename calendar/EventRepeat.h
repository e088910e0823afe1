#pragma once
// An entry's repeat as an iCalendar rule (RRULE), and a calendar's rule as one of the app's repeats when it is one.

#include "schedule/AlarmTime.h"
#include "schedule/RepeatRule.h"

#include <libical/ical.h>

#include <array>
#include <string>

namespace calendar {

// The RRULE value ("FREQ=WEEKLY;BYDAY=MO,WE") for the entry's repeat kind; "" for one that rings once (a one-shot
// alarm, a timer).
[[nodiscard]] std::string ruleOf(const schedule::AlarmTime& time);

// A calendar's repeat, read as one of the app's.
struct RepeatReading {
    bool expressible = false;
    std::string why; // what the app cannot repeat, when not expressible
    schedule::RepeatKind kind = schedule::RepeatKind::OneShot;
    std::array<int, 7> weekdays {}; // Weekdays: Sunday first
    int monthDay = 0; // MonthlyFixedDay: 1 to 31
};

// Reads `rule` for an event that starts at `start` (its weekday and day of the month fill what the rule leaves
// out). Only rules that ring at every step of their unit for ever are expressible: an interval above 1, a count,
// an end, a set position, week numbers, days of the year, hours, minutes or seconds are not, nor are weekdays with
// an ordinal ("the second Monday") or several days of the month.
[[nodiscard]] RepeatReading readRule(const icalrecurrencetype& rule, const schedule::WallMoment& start);

// The flags moved `days` later (a Monday flag with 1 becomes Tuesday's); `days` may be negative.
[[nodiscard]] std::array<int, 7> shiftWeekdays(const std::array<int, 7>& weekdays, int days);

// The time fields the editor would save for `reading` ringing at the time of day (and, for a one-shot or an annual
// repeat, the date) of `moment`. The date parts a repeat does not use hold the date it next rings after `now`,
// as the editor shows them.
[[nodiscard]] schedule::AlarmTime timeOf(const RepeatReading& reading, const schedule::WallMoment& moment,
    const schedule::WallMoment& now);

} // namespace calendar
