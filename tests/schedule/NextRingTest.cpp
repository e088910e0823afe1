/*
 * Checks forecastRing, which turns a request's raw fields and a given now into a repeat kind, the
 * moment of the next ring and the time left. A table walks through the kinds with their edges: the
 * exact second, month and year ends, leap years and fields that name no real date. The moment and
 * the time left are checked apart, because one can be empty while the other is not. A last test
 * calls repeatKindOf directly to fix which rule wins when several match.
 */
#include "schedule/NextRing.h"

#include "PinnedClock.h"

#include <optional>

namespace {

using namespace schedule;

constexpr int E = 99; // every
// The marker is worked out anew for the month that rings: after the time on 31 January it gives 28
// February in 2014 and 29 February in 2016.
constexpr int L = 98; // last day

// One row of the table, filled by position: what goes into the request, then the kind, moment and
// time left expected back.
struct RingCase {
    const char* what;
    WallMoment now;
    // An altimer of 1 is used for the alarm rows and 2 for the timers. weekOn counts only where no
    // earlier rule applies: the hourly row with weekdays on still expects Hourly.
    int altimer, weekOn;
    // Not always a real moment: it may carry the markers 99 and 98, or impossible values such as
    // hour 25 or day 32. The weekday rows leave the date at zero, since only the time of day
    // matters to them.
    WallMoment fields;
    std::array<int, 7> weekdays;
    // Used by the timer rows only. 1563 minutes are 1 day (1440), 2 hours (120) and 3 minutes, so
    // from 1 March 10:00:30 the timer ends on 2 March at 12:03:30, the same end as the row that
    // states it outright.
    int durationMinutes;
    RepeatKind kind;
    // A moment here need not lie ahead: with no weekday flagged it is yesterday's, and the time
    // left is zero. Code that needs a coming ring can't go by the presence of a moment alone.
    std::optional<WallMoment> expected; // none: no moment (hourly, or fields that make none)
    // Whole minutes, with leftover seconds dropped rather than rounded: from 10:15:30 to 10:20:00
    // is 4 minutes, and 59 seconds ahead reads as all zeros. A zero therefore doesn't prove that
    // the ring is over.
    int days, hours, minutes;
};

// Names the failing row in GoogleTest's output by its description.
std::ostream& operator<<(std::ostream& out, const RingCase& c)
{
    return out << c.what;
}

// Empty, but the name ties the test body to the table: both must use it, or the rows would have no
// test to run.
class NextRing : public ::testing::TestWithParam<RingCase> { };

TEST_P(NextRing, MomentAndTimeLeft)
{
    const RingCase& c = GetParam();
    // Filled by position, and the first two values are plain ints, so swapping them would still
    // compile and pick the wrong rule.
    RingRequest request { c.altimer, c.weekOn, c.fields, c.weekdays, c.durationMinutes };
    RingForecast forecast = forecastRing(request, c.now);
    EXPECT_EQ(forecast.kind, c.kind);
    // Compares absence as well as value. A date that doesn't exist is passed over until one does:
    // annual 29 February seen on 1 March 2096 expects 2104, since 2100 is no leap year, so the
    // search has to reach eight years ahead. 31 April exists in no year and expects no moment.
    EXPECT_EQ(forecast.moment, c.expected);
    // The expected figures count every day as 24 hours. A Wednesday 08:00 alarm seen that day at
    // 09:00 rings a week on, which is 7 days less an hour: 6 days, 23 hours, 0 minutes. These
    // checks don't stop at a failure, so one run shows every wrong part.
    EXPECT_EQ(forecast.left.days, c.days);
    EXPECT_EQ(forecast.left.hours, c.hours);
    EXPECT_EQ(forecast.left.minutes, c.minutes);
}

// Used both for rows where weekdays play no part and for the row with weekday mode on and no day
// chosen.
constexpr std::array<int, 7> none {};
// Position is the weekday, counted from Sunday at 0 to Saturday at 6, so Wednesday is the fourth
// flag.
constexpr std::array<int, 7> wed { 0, 0, 0, 1, 0, 0, 0 };
// Two days, so that the nearer one has to be found: after Wednesday's time has passed, Monday
// comes before the next Wednesday.
constexpr std::array<int, 7> monWed { 0, 1, 0, 1, 0, 0, 0 };
constexpr std::array<int, 7> fri { 0, 0, 0, 0, 0, 1, 0 };
constexpr std::array<int, 7> sat { 0, 0, 0, 0, 0, 0, 1 };
constexpr std::array<int, 7> sun { 1, 0, 0, 0, 0, 0, 0 };

// 5 March 2014 is a Wednesday.
INSTANTIATE_TEST_SUITE_P(Kinds, NextRing,
    ::testing::Values(RingCase { "weekday today, after the time: a week on", { 2014, 3, 5, 9, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 },
                          wed, 0, RepeatKind::Weekdays, WallMoment { 2014, 3, 12, 8, 0, 0 }, 6, 23, 0 },
        RingCase { "weekday today, before the time: today", { 2014, 3, 5, 7, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 }, wed, 0,
            RepeatKind::Weekdays, WallMoment { 2014, 3, 5, 8, 0, 0 }, 0, 1, 0 },
        RingCase { "Monday and Wednesday after Wednesday's: next Monday", { 2014, 3, 5, 9, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 },
            monWed, 0, RepeatKind::Weekdays, WallMoment { 2014, 3, 10, 8, 0, 0 }, 4, 23, 0 },
        RingCase { "Friday, seen on Wednesday after the time", { 2014, 3, 5, 9, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 }, fri, 0,
            RepeatKind::Weekdays, WallMoment { 2014, 3, 7, 8, 0, 0 }, 1, 23, 0 },
        RingCase { "Friday, seen on Wednesday before the time", { 2014, 3, 5, 7, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 }, fri, 0,
            RepeatKind::Weekdays, WallMoment { 2014, 3, 7, 8, 0, 0 }, 2, 1, 0 },
        // No day flagged: a day before today, nothing left.
        RingCase { "no weekday flagged", { 2014, 3, 5, 7, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 }, none, 0, RepeatKind::Weekdays,
            WallMoment { 2014, 3, 4, 8, 0, 0 }, 0, 0, 0 },
        RingCase { "weekday today at exactly the time: a week on", { 2014, 3, 8, 23, 59, 59 }, 1, 1, { 0, 0, 0, 23, 59, 59 }, sat,
            0, RepeatKind::Weekdays, WallMoment { 2014, 3, 15, 23, 59, 59 }, 7, 0, 0 },
        RingCase { "Sunday seen on Saturday 31 May: across the month end", { 2014, 5, 31, 10, 0, 0 }, 1, 1, { 0, 0, 0, 8, 0, 0 },
            sun, 0, RepeatKind::Weekdays, WallMoment { 2014, 6, 1, 8, 0, 0 }, 0, 22, 0 },

        RingCase { "daily saved at its own second: tomorrow", { 2014, 3, 5, 7, 0, 0 }, 1, 0, { 2014, 3, E, 7, 0, 0 }, none, 0,
            RepeatKind::Daily, WallMoment { 2014, 3, 6, 7, 0, 0 }, 1, 0, 0 },
        RingCase { "daily 59 seconds ahead", { 2014, 3, 5, 6, 59, 1 }, 1, 0, { 2014, 3, E, 7, 0, 0 }, none, 0, RepeatKind::Daily,
            WallMoment { 2014, 3, 5, 7, 0, 0 }, 0, 0, 0 },
        RingCase { "daily across the year end", { 2014, 12, 31, 23, 45, 0 }, 1, 0, { 2014, 12, E, 23, 30, 0 }, none, 0,
            RepeatKind::Daily, WallMoment { 2015, 1, 1, 23, 30, 0 }, 0, 23, 45 },
        RingCase { "daily with a stored hour of 25", { 2014, 3, 5, 7, 0, 0 }, 1, 0, { 2014, 3, E, 25, 0, 0 }, none, 0,
            RepeatKind::Daily, std::nullopt, 0, 0, 0 },

        RingCase { "last day, 31 January after the time: 28 February", { 2014, 1, 31, 10, 0, 0 }, 1, 0, { 2014, E, L, 8, 0, 0 },
            none, 0, RepeatKind::MonthlyLastDay, WallMoment { 2014, 2, 28, 8, 0, 0 }, 27, 22, 0 },
        RingCase { "last day in a leap year: 29 February", { 2016, 1, 31, 10, 0, 0 }, 1, 0, { 2016, E, L, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyLastDay, WallMoment { 2016, 2, 29, 8, 0, 0 }, 28, 22, 0 },
        RingCase { "last day of December after the time: 31 January", { 2014, 12, 31, 9, 0, 0 }, 1, 0, { 2014, E, L, 8, 0, 0 },
            none, 0, RepeatKind::MonthlyLastDay, WallMoment { 2015, 1, 31, 8, 0, 0 }, 30, 23, 0 },
        RingCase { "last day of April", { 2014, 4, 10, 10, 0, 0 }, 1, 0, { 2014, E, L, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyLastDay, WallMoment { 2014, 4, 30, 8, 0, 0 }, 19, 22, 0 },

        RingCase { "the 15th, on 15 December after the time", { 2014, 12, 15, 9, 0, 0 }, 1, 0, { 2014, E, 15, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, WallMoment { 2015, 1, 15, 8, 0, 0 }, 30, 23, 0 },
        RingCase { "the 15th, on 15 December before the time", { 2014, 12, 15, 7, 0, 0 }, 1, 0, { 2014, E, 15, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, WallMoment { 2014, 12, 15, 8, 0, 0 }, 0, 1, 0 },
        // Months without the day are skipped.
        RingCase { "the 31st seen in April", { 2014, 4, 10, 10, 0, 0 }, 1, 0, { 2014, E, 31, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, WallMoment { 2014, 5, 31, 8, 0, 0 }, 50, 22, 0 },
        RingCase { "the 31st moved on from 31 January", { 2014, 1, 31, 9, 0, 0 }, 1, 0, { 2014, E, 31, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, WallMoment { 2014, 3, 31, 8, 0, 0 }, 58, 23, 0 },
        RingCase { "the 30th seen in February", { 2014, 2, 10, 10, 0, 0 }, 1, 0, { 2014, E, 30, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, WallMoment { 2014, 3, 30, 8, 0, 0 }, 47, 22, 0 },
        RingCase { "the 29th in a leap February", { 2016, 2, 10, 10, 0, 0 }, 1, 0, { 2016, E, 29, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, WallMoment { 2016, 2, 29, 8, 0, 0 }, 18, 22, 0 },
        RingCase { "a stored day 32", { 2014, 2, 10, 10, 0, 0 }, 1, 0, { 2014, E, 32, 8, 0, 0 }, none, 0,
            RepeatKind::MonthlyFixedDay, std::nullopt, 0, 0, 0 },

        RingCase { "annual 1 March seen on 2 March: next year", { 2014, 3, 2, 10, 0, 0 }, 1, 0, { E, 3, 1, 8, 0, 0 }, none, 0,
            RepeatKind::Annual, WallMoment { 2015, 3, 1, 8, 0, 0 }, 363, 22, 0 },
        RingCase { "annual 1 March seen on 28 February", { 2014, 2, 28, 10, 0, 0 }, 1, 0, { E, 3, 1, 8, 0, 0 }, none, 0,
            RepeatKind::Annual, WallMoment { 2014, 3, 1, 8, 0, 0 }, 0, 22, 0 },
        // 29 February rings in the next leap year.
        RingCase { "annual 29 February seen in 2014", { 2014, 3, 1, 10, 0, 0 }, 1, 0, { E, 2, 29, 8, 0, 0 }, none, 0,
            RepeatKind::Annual, WallMoment { 2016, 2, 29, 8, 0, 0 }, 729, 22, 0 },
        RingCase { "annual 29 February over 2100, which has none", { 2096, 3, 1, 10, 0, 0 }, 1, 0, { E, 2, 29, 8, 0, 0 }, none, 0,
            RepeatKind::Annual, WallMoment { 2104, 2, 29, 8, 0, 0 }, 2919, 22, 0 },
        RingCase { "annual 31 December late on the day", { 2014, 12, 31, 23, 30, 0 }, 1, 0, { E, 12, 31, 23, 0, 0 }, none, 0,
            RepeatKind::Annual, WallMoment { 2015, 12, 31, 23, 0, 0 }, 364, 23, 30 },
        RingCase { "annual 31 April never exists", { 2014, 3, 1, 10, 0, 0 }, 1, 0, { E, 4, 31, 8, 0, 0 }, none, 0,
            RepeatKind::Annual, std::nullopt, 0, 0, 0 },
        RingCase { "annual month 13", { 2014, 3, 1, 10, 0, 0 }, 1, 0, { E, 13, 1, 8, 0, 0 }, none, 0, RepeatKind::Annual,
            std::nullopt, 0, 0, 0 },

        RingCase { "hourly at :20 seen at 10:15:30", { 2014, 3, 5, 10, 15, 30 }, 1, 0, { 2014, 3, 5, E, 20, 0 }, none, 0,
            RepeatKind::Hourly, std::nullopt, 0, 0, 4 },
        RingCase { "hourly at :20 seen at 10:20:00", { 2014, 3, 5, 10, 20, 0 }, 1, 0, { 2014, 3, 5, E, 20, 0 }, none, 0,
            RepeatKind::Hourly, std::nullopt, 0, 1, 0 },
        RingCase { "hourly at :20 seen at 10:25:00", { 2014, 3, 5, 10, 25, 0 }, 1, 0, { 2014, 3, 5, E, 20, 0 }, none, 0,
            RepeatKind::Hourly, std::nullopt, 0, 0, 55 },
        RingCase { "hourly at :00 seen a second before", { 2014, 3, 5, 23, 59, 59 }, 1, 0, { 2014, 3, 5, E, 0, 0 }, none, 0,
            RepeatKind::Hourly, std::nullopt, 0, 0, 0 },
        // Hourly comes before the weekday rule.
        RingCase { "hourly with weekdays on", { 2014, 3, 5, 10, 15, 30 }, 1, 1, { 2014, 3, 5, E, 20, 0 }, wed, 0,
            RepeatKind::Hourly, std::nullopt, 0, 0, 4 },

        RingCase { "one-shot tomorrow", { 2014, 3, 5, 9, 0, 0 }, 1, 0, { 2014, 3, 6, 10, 0, 0 }, none, 0, RepeatKind::OneShot,
            WallMoment { 2014, 3, 6, 10, 0, 0 }, 1, 1, 0 },
        RingCase { "one-shot on 31 February", { 2014, 2, 5, 9, 0, 0 }, 1, 0, { 2014, 2, 31, 10, 0, 0 }, none, 0,
            RepeatKind::OneShot, std::nullopt, 0, 0, 0 },

        RingCase { "timer with its end moment", { 2014, 3, 1, 10, 0, 30 }, 2, 0, { 2014, 3, 2, 12, 3, 30 }, none, 1563,
            RepeatKind::Timer, WallMoment { 2014, 3, 2, 12, 3, 30 }, 1, 2, 3 },
        // Only the duration known: it ends that long from now.
        RingCase { "timer without an end moment", { 2014, 3, 1, 10, 0, 30 }, 2, 0, { 0, 0, 0, 0, 0, 0 }, none, 1563,
            RepeatKind::Timer, WallMoment { 2014, 3, 2, 12, 3, 30 }, 1, 2, 3 }));

// The arguments are altimer, weekOn, year, month, day and hour24. Each line changes only the value
// that decided the line above it, so the next rule in order comes to light. Reordering the rules
// in repeatKindOf would break at least one line.
TEST(RepeatKinds, FirstMatchingRuleDecides)
{
    EXPECT_EQ(repeatKindOf(2, 1, 99, 99, 99, 99), RepeatKind::Timer);
    // No longer a timer: the hour marker now wins over weekday mode and over the markers in the
    // date.
    EXPECT_EQ(repeatKindOf(1, 1, 99, 99, 99, 99), RepeatKind::Hourly);
    EXPECT_EQ(repeatKindOf(1, 1, 99, 99, 99, 8), RepeatKind::Weekdays);
    // With weekday mode off, the day marker decides, although month and year hold 99 as well.
    EXPECT_EQ(repeatKindOf(1, 0, 99, 99, 99, 8), RepeatKind::Daily);
    EXPECT_EQ(repeatKindOf(1, 0, 99, 99, 98, 8), RepeatKind::MonthlyLastDay);
    EXPECT_EQ(repeatKindOf(1, 0, 99, 99, 12, 8), RepeatKind::MonthlyFixedDay);
    // A numbered month ends the monthly rules, so the 99 in the year is what counts now.
    EXPECT_EQ(repeatKindOf(1, 0, 99, 3, 12, 8), RepeatKind::Annual);
    // No marker is left, so this is the fallback: a single dated ring.
    EXPECT_EQ(repeatKindOf(1, 0, 2014, 3, 12, 8), RepeatKind::OneShot);
}

} // namespace
