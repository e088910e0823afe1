/*
 * Checks nextRingAfter against a table: given a stored alarm and a wall-clock moment, it must
 * yield the first ring later than that moment, or nothing when none is left. Each row builds its
 * alarm through one of three small builders and runs as a test of its own. The moment comes from
 * the row, and the file pins no clock.
 */
#include "schedule/NextRingAfter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace schedule;

// The field that holds the marker decides the rhythm: in the hour it means hourly, in the day
// daily, in the month with a numbered day monthly, and in the year with a month and day given
// annually.
constexpr int E = 99; // every
constexpr int L = 98; // last day

// Rows fill this by position, so the order of the members is part of the table: the moment asked
// about comes before the alarm.
struct AfterCase {
    const char* what;
    WallMoment after;
    AlarmTime alarm;
    std::optional<WallMoment> expected; // none: never rings again
};

// GoogleTest prints a parameter through this operator, found because it shares the namespace of
// the type; without it a failing row would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const AfterCase& c)
{
    return out << c.what;
}

AlarmTime alarm(int year, int month, int day, int hour, int minute, int second, std::array<int, 7> weekdays = {})
{
    AlarmTime a;
    a.year = year;
    a.month = month;
    a.day = day;
    a.hour24 = hour;
    a.minute = minute;
    a.second = second;
    a.weekdays = weekdays;
    // Weekday mode follows from the flags, so an empty array leaves it off and the date fields
    // decide.
    a.weekOn = weekdays == std::array<int, 7> {} ? 0 : 1;
    return a;
}

// Sets weekday mode even when no day is flagged, which alarm() would turn off. The row that
// expects no ring from an empty week depends on this. The date is filler: the rings expected fall
// on Wednesdays later in March.
AlarmTime weekdayMode(int hour, std::array<int, 7> weekdays)
{
    AlarmTime a = alarm(2014, 3, 1, hour, 0, 0, weekdays);
    a.weekOn = 1;
    return a;
}

// For a timer the date and time fields hold its end moment, and all zeros stand for a paused one,
// which has no ring ahead.
AlarmTime timer(int year, int month, int day, int hour, int minute, int second)
{
    AlarmTime a = alarm(year, month, day, hour, minute, second);
    a.altimer = kindTimer;
    return a;
}

// The flags start with Sunday at index 0, so index 3 is Wednesday.
constexpr std::array<int, 7> wed { 0, 0, 0, 1, 0, 0, 0 };

class NextRingAfter : public ::testing::TestWithParam<AfterCase> { };

TEST_P(NextRingAfter, FirstMomentStrictlyAfter)
{
    const AfterCase& c = GetParam();
    // Comparing optionals covers both outcomes in one check. An equal moment doesn't count as a
    // ring ahead: hourly at minute 20 asked at 10:20:00 expects 11:20:00.
    EXPECT_EQ(nextRingAfter(c.alarm, c.after), c.expected);
}

// 5 March 2014 is a Wednesday.
INSTANTIATE_TEST_SUITE_P(Kinds, NextRingAfter,
    ::testing::Values(
        AfterCase { "one-shot ahead", { 2014, 3, 5, 9, 0, 0 }, alarm(2014, 3, 5, 9, 0, 1), WallMoment { 2014, 3, 5, 9, 0, 1 } },
        AfterCase { "one-shot at exactly the moment is over", { 2014, 3, 5, 9, 0, 0 }, alarm(2014, 3, 5, 9, 0, 0), std::nullopt },
        AfterCase { "one-shot on 31 April never rings", { 2014, 3, 5, 9, 0, 0 }, alarm(2014, 4, 31, 9, 0, 0), std::nullopt },
        AfterCase { "running timer ahead", { 2014, 3, 5, 9, 0, 0 }, timer(2014, 3, 6, 0, 0, 0),
            WallMoment { 2014, 3, 6, 0, 0, 0 } },
        AfterCase { "running timer ended", { 2014, 3, 5, 9, 0, 0 }, timer(2014, 3, 5, 8, 59, 59), std::nullopt },
        AfterCase { "paused timer", { 2014, 3, 5, 9, 0, 0 }, timer(0, 0, 0, 0, 0, 0), std::nullopt },
        AfterCase { "hourly later this hour", { 2014, 3, 5, 10, 15, 30 }, alarm(2014, 3, 5, E, 20, 0),
            WallMoment { 2014, 3, 5, 10, 20, 0 } },
        AfterCase { "hourly at its own second: the next hour", { 2014, 3, 5, 10, 20, 0 }, alarm(2014, 3, 5, E, 20, 0),
            WallMoment { 2014, 3, 5, 11, 20, 0 } },
        AfterCase { "hourly across midnight and the month", { 2014, 3, 31, 23, 50, 0 }, alarm(2014, 3, 5, E, 5, 0),
            WallMoment { 2014, 4, 1, 0, 5, 0 } },
        AfterCase { "hourly at minute 75 never rings", { 2014, 3, 5, 10, 0, 0 }, alarm(2014, 3, 5, E, 75, 0), std::nullopt },
        AfterCase { "weekday later today", { 2014, 3, 5, 7, 0, 0 }, weekdayMode(8, wed), WallMoment { 2014, 3, 5, 8, 0, 0 } },
        AfterCase { "weekday at exactly its time: a week on", { 2014, 3, 5, 8, 0, 0 }, weekdayMode(8, wed),
            WallMoment { 2014, 3, 12, 8, 0, 0 } },
        AfterCase { "weekday mode with no day set never rings", { 2014, 3, 5, 7, 0, 0 }, weekdayMode(8, {}), std::nullopt },
        AfterCase { "daily before its time", { 2014, 3, 5, 6, 59, 59 }, alarm(2014, 3, E, 7, 0, 0),
            WallMoment { 2014, 3, 5, 7, 0, 0 } },
        AfterCase { "daily at its time: tomorrow", { 2014, 3, 5, 7, 0, 0 }, alarm(2014, 3, E, 7, 0, 0),
            WallMoment { 2014, 3, 6, 7, 0, 0 } },
        AfterCase { "last day of February in a leap year", { 2016, 1, 31, 10, 0, 0 }, alarm(2016, E, L, 8, 0, 0),
            WallMoment { 2016, 2, 29, 8, 0, 0 } },
        // April has no 31st: the next month that has one.
        AfterCase { "monthly on the 31st seen from April", { 2014, 4, 2, 10, 0, 0 }, alarm(2014, E, 31, 8, 0, 0),
            WallMoment { 2014, 5, 31, 8, 0, 0 } },
        AfterCase { "monthly on the 15th after December's", { 2014, 12, 15, 9, 0, 0 }, alarm(2014, E, 15, 8, 0, 0),
            WallMoment { 2015, 1, 15, 8, 0, 0 } },
        AfterCase { "annual on 29 February", { 2014, 3, 5, 9, 0, 0 }, alarm(E, 2, 29, 8, 0, 0),
            WallMoment { 2016, 2, 29, 8, 0, 0 } },
        AfterCase { "annual on 1 March seen on 2 March", { 2014, 3, 2, 9, 0, 0 }, alarm(E, 3, 1, 8, 0, 0),
            WallMoment { 2015, 3, 1, 8, 0, 0 } }));

} // namespace
