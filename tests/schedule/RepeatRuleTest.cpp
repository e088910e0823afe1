/*
 * Checks the small predicates that read an alarm's raw fields: which repeat kind they mean,
 * whether they name a single ring, which values are markers, which weekday flags count and how
 * long a month is. Each test runs its own cases in a plain loop and adds the input to the message,
 * so a failure still tells which case it was.
 */
#include "schedule/RepeatRule.h"

#include <gtest/gtest.h>

namespace {

using namespace schedule;

TEST(RepeatRule, KindsAreRecognisedInTheirOrder)
{
    struct Case {
        const char* what;
        int altimer, weekOn, year, month, day, hour24;
        RepeatKind kind;
        // Stricter than the kind: a day of 98 without a monthly marker falls through to
        // RepeatKind::OneShot, yet isOneShot must refuse it because it names no date. Code that
        // needs a real single ring can't rely on the kind alone.
        bool oneShot;
    };
    for (const Case& c : {
             Case { "a dated alarm", 1, 0, 2026, 3, 31, 7, RepeatKind::OneShot, true },
             Case { "a timer, whatever its fields say", 2, 1, 99, 99, 99, 99, RepeatKind::Timer, false },
             Case { "every hour wins over chosen weekdays", 1, 1, 2026, 3, 31, 99, RepeatKind::Hourly, false },
             Case { "chosen weekdays win over every day", 1, 1, 2026, 3, 99, 7, RepeatKind::Weekdays, false },
             Case { "every day wins over every month", 1, 0, 99, 99, 99, 7, RepeatKind::Daily, false },
             Case { "the last day of every month", 1, 0, 2026, 99, 98, 7, RepeatKind::MonthlyLastDay, false },
             Case { "a fixed day of every month", 1, 0, 99, 99, 31, 7, RepeatKind::MonthlyFixedDay, false },
             Case { "every year", 1, 0, 99, 2, 29, 7, RepeatKind::Annual, false },
             Case { "a weekday flag other than 1 repeats nothing", 1, 2, 2026, 3, 31, 7, RepeatKind::OneShot, true },
             // Repeats nothing, yet names no moment that could ring once (or be refused as past).
             Case { "a last-day marker without every month", 1, 0, 2026, 3, 98, 7, RepeatKind::OneShot, false },
             Case { "a paused timer's zero fields are no marker", 1, 0, 0, 0, 0, 0, RepeatKind::OneShot, true },
         }) {
        EXPECT_EQ(repeatKindOf(c.altimer, c.weekOn, c.year, c.month, c.day, c.hour24), c.kind) << c.what;
        // This call gets no altimer, so it can't tell a timer from an alarm. The timer row expects
        // false only because of its weekday mode and its 99 fields.
        EXPECT_EQ(isOneShot(c.weekOn, c.year, c.month, c.day, c.hour24), c.oneShot) << c.what;
    }
}

TEST(RepeatRule, MarkersOfOneField)
{
    struct Case {
        int value;
        // Below the markers is not the opposite of being a marker: 100 is neither, so each is
        // checked separately.
        bool every, lastDay, dayMarker, belowMarkers;
    };
    for (const Case& c : {
             Case { 99, true, false, true, false },
             Case { 98, false, true, true, false },
             Case { 97, false, false, false, true },
             Case { 31, false, false, false, true },
             Case { 0, false, false, false, true },
             Case { 100, false, false, false, false },
         }) {
        EXPECT_EQ(isEvery(c.value), c.every) << c.value;
        EXPECT_EQ(isLastDay(c.value), c.lastDay) << c.value;
        EXPECT_EQ(isDayMarker(c.value), c.dayMarker) << c.value;
        EXPECT_EQ(isBelowMarkers(c.value), c.belowMarkers) << c.value;
    }
}

TEST(RepeatRule, WeekdayFlags)
{
    EXPECT_FALSE(anyWeekday({}));
    EXPECT_TRUE(anyWeekday({ 0, 0, 0, 0, 0, 0, 1 })) << "Saturday";
    EXPECT_TRUE(anyWeekday({ 1, 0, 0, 0, 0, 0, 0 })) << "Sunday";
    // The flag is compared with 1 rather than tested for non-zero, so a stray 2 leaves the day
    // off.
    EXPECT_FALSE(anyWeekday({ 2, 0, 0, 0, 0, 0, 0 })) << "only 1 flags a day";
}

TEST(RepeatRule, DaysInAMonth)
{
    struct Case {
        int year, month, days;
    };
    // 2100 and 2000 check the century rule: only a century divisible by 400 keeps 29 February. A
    // month outside 1 to 12, the marker 99 included, has 0 days, so no day number fits in it.
    for (const Case& c : {
             Case { 2026, 1, 31 },
             Case { 2026, 2, 28 },
             Case { 2026, 3, 31 },
             Case { 2026, 4, 30 },
             Case { 2026, 5, 31 },
             Case { 2026, 6, 30 },
             Case { 2026, 7, 31 },
             Case { 2026, 8, 31 },
             Case { 2026, 9, 30 },
             Case { 2026, 10, 31 },
             Case { 2026, 11, 30 },
             Case { 2026, 12, 31 },
             Case { 2028, 2, 29 },
             Case { 2100, 2, 28 },
             Case { 2000, 2, 29 },
             Case { 2026, 0, 0 },
             Case { 2026, 13, 0 },
             Case { 2026, 99, 0 },
         })
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

} // namespace
