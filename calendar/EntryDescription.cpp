/*
 * Puts an entry's repeat kind and moment into a short English phrase. schedule::repeatKindOf names
 * the kind from the entry's fields, and the kind decides which of them are shown. Seconds appear
 * only for a paused timer.
 */
#include "calendar/EntryDescription.h"

#include "schedule/RepeatRule.h"

#include <cstdio>

namespace calendar {

namespace {

std::string twoDigits(int value)
{
    // Room for any int with its sign; a value above 99 is written in full, not cut.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string clock(const schedule::AlarmTime& t)
{
    return twoDigits(t.hour24) + ":" + twoDigits(t.minute);
}

std::string date(const schedule::AlarmTime& t)
{
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day);
}
}

std::string describeEntry(const schedule::AlarmTime& t)
{
    static constexpr const char* dayNames[7] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    using schedule::RepeatKind;
    switch (schedule::repeatKindOf(t.altimer, t.weekOn, t.year, t.month, t.day, t.hour24)) {
    case RepeatKind::Timer:
        // Year 0 marks a paused timer: it has no end yet, only the time left in the off fields,
        // for example "1d 02:05:07".
        if (t.year == 0)
            return "paused timer with " + std::to_string(t.offDay) + "d " + twoDigits(t.offHour) + ":" + twoDigits(t.offMinute)
                + ":" + twoDigits(t.offSecond) + " left";
        return "timer ending " + date(t) + " " + clock(t);
    case RepeatKind::Hourly:
        return "every hour at minute " + twoDigits(t.minute);
    case RepeatKind::Weekdays: {
        std::string days;
        // Index 0 is Sunday: days 1 and 3 set at 07:30 give "every Mon,Wed at 07:30".
        for (std::size_t day = 0; day < 7; ++day)
            if (t.weekdays[day] == 1)
                days += (days.empty() ? "" : ",") + std::string(dayNames[day]);
        return "every " + days + " at " + clock(t);
    }
    case RepeatKind::Daily:
        return "every day at " + clock(t);
    case RepeatKind::MonthlyLastDay:
        return "the last day of every month at " + clock(t);
    case RepeatKind::MonthlyFixedDay:
        return "day " + std::to_string(t.day) + " of every month at " + clock(t);
    case RepeatKind::Annual:
        return "every year on " + twoDigits(t.month) + "-" + twoDigits(t.day) + " at " + clock(t);
    case RepeatKind::OneShot:
        break;
    }
    // Reached by a one-shot entry, and by any kind the switch does not name.
    return "once on " + date(t) + " " + clock(t);
}

} // namespace calendar
