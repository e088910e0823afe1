/*
 * Tests reading single fields of the current time, weekday calculation, the split of the time left
 * into parts, and the calendar rules behind them. Tests that depend on now first pin the clock
 * through their fixture with at(), and one also sets a time zone, so the expected values do not
 * depend on the machine's time. The weekday and validation tests take explicit dates and need no
 * pinned clock.
 */
#include "schedule/ClockFields.h"

#include "PinnedClock.h"

#include <cstdint>

namespace {

using namespace schedule;

class ClockFields : public PinnedClock { };

TEST_F(ClockFields, FieldsOfNow)
{
    struct Case {
        int hour, minute, second;
        int kind;
        int expected;
    };
    // Hours 0 and 12 both read 12 on the 12-hour dial, and 13 reads 1. Noon itself is already PM.
    // Kinds 0 and 11 name no field and give -1.
    for (const Case& c : {
             Case { 0, 30, 0, FieldHour12, 12 },
             Case { 12, 30, 0, FieldHour12, 12 },
             Case { 13, 30, 0, FieldHour12, 1 },
             Case { 23, 59, 59, FieldHour12, 11 },
             Case { 12, 0, 0, FieldPm, 1 },
             Case { 11, 59, 59, FieldPm, 0 },
             Case { 13, 30, 15, FieldHour, 13 },
             Case { 13, 30, 15, FieldMinute, 30 },
             Case { 13, 30, 15, FieldSecond, 15 },
             Case { 13, 30, 15, FieldDay, 5 },
             Case { 13, 30, 15, FieldMonth, 3 },
             Case { 13, 30, 15, FieldYear, 2014 },
             Case { 13, 30, 15, FieldDayOfWeek, 3 }, // Wednesday
             Case { 13, 30, 15, FieldLibraryWeekday, 3 },
             Case { 13, 30, 15, 0, -1 },
             Case { 13, 30, 15, 11, -1 },
         }) {
        at(2014, 3, 5, c.hour, c.minute, c.second);
        // With an offset of 0 the unit does not matter, so 0 is passed for it as well.
        EXPECT_EQ(getTime(c.kind, 0, 0), c.expected) << c.hour << ":" << c.minute << " kind " << c.kind;
    }
}

TEST_F(ClockFields, OffsetsInEveryUnit)
{
    struct Case {
        long long offset;
        int unit;
        int kind;
        int expected;
    };
    // Half a minute before the new year, so 30 seconds cross into 2014 and 29 do not. One minute
    // on is 00:00:30 on 1 January, hence month 1, day 1 and second 30. An offset of -1 ms lands in
    // 23:59:29, so the cut goes down and not towards zero.
    at(2013, 12, 31, 23, 59, 30);
    for (const Case& c : {
             Case { 30, UnitSeconds, FieldYear, 2014 },
             Case { 29, UnitSeconds, FieldYear, 2013 },
             Case { 1, UnitMinutes, FieldMonth, 1 },
             Case { 1, UnitMinutes, FieldDay, 1 },
             Case { 1, UnitMinutes, FieldSecond, 30 },
             Case { -24, UnitHours, FieldDay, 30 },
             Case { 30000, UnitMilliseconds, FieldYear, 2014 },
             Case { 29999, UnitMilliseconds, FieldYear, 2013 },
             // Cut to whole seconds: a millisecond earlier is the second before.
             Case { -1, UnitMilliseconds, FieldSecond, 29 },
             // Minutes and hours take the offset as a 32-bit value: 2^32 + 1 is 1.
             Case { (1LL << 32) + 1, UnitMinutes, FieldMinute, 0 },
             Case { (1LL << 32) + 1, UnitHours, FieldHour, 0 },
             // Any other unit ignores the offset.
             Case { 100000, 7, FieldYear, 2013 },
         })
        EXPECT_EQ(getTime(c.kind, c.offset, c.unit), c.expected) << c.offset << " unit " << c.unit << " kind " << c.kind;
}

TEST_F(ClockFields, UnrepresentableOffsetGivesMinusOne)
{
    at(2014, 3, 5, 12, 0, 0);
    // No calendar year can hold a moment that far away. The answer must be -1, as for an unknown
    // kind, and not a year from a wrapped sum.
    EXPECT_EQ(getTime(FieldYear, INT64_MAX, UnitSeconds), -1);
}

TEST(DayOfWeek, SakamotoAgreesWithTheCalendar)
{
    struct Case {
        int year, month, day, expected;
    };
    // Weekdays count from Sunday as 0, so 1 January 2014, a Wednesday, is 3. The dates around the
    // end of February cover the leap rule: 2000 has a 29th, 1900 and 2100 do not.
    for (const Case& c : {
             Case { 2014, 1, 1, 3 },
             Case { 2000, 2, 29, 2 },
             Case { 2024, 3, 1, 5 },
             Case { 1900, 1, 1, 1 },
             Case { 2100, 3, 1, 1 },
             Case { 2014, 12, 31, 3 },
         })
        EXPECT_EQ(getDayOfWeek(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
    // A stored month outside the calendar has no weekday, and never indexes past the table.
    EXPECT_EQ(getDayOfWeek(2014, 0, 1), -1);
    EXPECT_EQ(getDayOfWeek(2014, 13, 1), -1);
}

TEST(DayOfWeek, MatchesTheCLibraryOverSeveralYears)
{
    std::tm fields {};
    fields.tm_year = 2011 - 1900;
    fields.tm_mon = 0;
    fields.tm_mday = 1;
    fields.tm_hour = 12;
    // 1464 days from 1 January 2011 run to 3 January 2015 and take in the leap day of 2012.
    for (int i = 0; i < 4 * 366; ++i) {
        std::tm copy = fields;
        copy.tm_mday += i;
        // timegm normalises the overlong day, so 32 January becomes 1 February, and fills in
        // tm_wday, the value to compare with. It works in UTC, so the local zone has no effect.
        timegm(&copy);
        ASSERT_EQ(getDayOfWeek(copy.tm_year + 1900, copy.tm_mon + 1, copy.tm_mday), copy.tm_wday);
    }
}

class TimeLeftParts : public PinnedClock { };

TEST_F(TimeLeftParts, SplitsTheTimeLeft)
{
    struct Case {
        WallMoment moment;
        int days, hours, minutes, seconds;
    };
    at(2014, 3, 1, 10, 0, 0);
    for (const Case& c : {
             Case { { 2014, 3, 2, 12, 3, 4 }, 1, 2, 3, 4 },
             Case { { 2014, 3, 1, 10, 0, 1 }, 0, 0, 0, 1 },
             Case { { 2014, 3, 1, 10, 1, 0 }, 0, 0, 1, 0 },
             Case { { 2015, 3, 1, 10, 0, 0 }, 365, 0, 0, 0 },
             // Equal to now, and past: nothing left.
             Case { { 2014, 3, 1, 10, 0, 0 }, 0, 0, 0, 0 },
             Case { { 2014, 2, 28, 10, 0, 0 }, 0, 0, 0, 0 },
             // Stored moments the calendar rejects count as passed.
             Case { { 2014, 2, 31, 10, 0, 0 }, 0, 0, 0, 0 },
             Case { { 2014, 13, 1, 10, 0, 0 }, 0, 0, 0, 0 },
             Case { { 0, 3, 1, 10, 0, 0 }, 0, 0, 0, 0 },
             Case { { 2014, 3, 1, 24, 0, 0 }, 0, 0, 0, 0 },
         }) {
        // Each call returns one part and not a total: for the first row, 93784 seconds ahead, the
        // hours are 2 and not 26.
        EXPECT_EQ(getAfterTimeInteger(LeftDays, c.moment), c.days);
        EXPECT_EQ(getAfterTimeInteger(LeftHours, c.moment), c.hours);
        EXPECT_EQ(getAfterTimeInteger(LeftMinutes, c.moment), c.minutes);
        EXPECT_EQ(getAfterTimeInteger(LeftSeconds, c.moment), c.seconds);
    }
}

TEST_F(TimeLeftParts, OtherKindsAreMinusOneEvenAhead)
{
    at(2014, 3, 1, 10, 0, 0);
    // The moment lies a day ahead, so a -1 can only come from the kind.
    WallMoment ahead { 2014, 3, 2, 10, 0, 0 };
    EXPECT_EQ(getAfterTimeInteger(4, ahead), -1);
    EXPECT_EQ(getAfterTimeInteger(5, ahead), -1);
    EXPECT_EQ(getAfterTimeInteger(0, ahead), -1);
}

// Differences count the seconds that really pass: across the spring change,
// 01:00 to 03:00 is one hour, though the wall clock reads two.
TEST_F(TimeLeftParts, DifferencesCountRealTimeAcrossAClockChange)
{
    // A POSIX zone rule: one hour ahead of UTC, with summer time from the last Sunday in March to
    // the last Sunday in October. 30 March 2014 is such a Sunday, so 02:00 to 03:00 is skipped
    // that night.
    zone("CET-1CEST,M3.5.0,M10.5.0/3");
    at(2014, 3, 30, 1, 0, 0);
    WallMoment moment { 2014, 3, 30, 3, 0, 0 };
    EXPECT_EQ(getAfterTimeInteger(LeftHours, moment), 1);
    EXPECT_EQ(secondsUntil(moment), 3600);
    // This difference takes the fields as they read and ignores the zone, so it is an hour longer
    // than secondsUntil.
    EXPECT_EQ(wallSecondsBetween({ 2014, 3, 30, 1, 0, 0 }, moment), 7200);
}

TEST(WallMoments, ValidationFollowsTheGregorianCalendar)
{
    EXPECT_TRUE(isValidMoment({ 2016, 2, 29, 0, 0, 0 }));
    EXPECT_FALSE(isValidMoment({ 2014, 2, 29, 0, 0, 0 }));
    // 2100 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_FALSE(isValidMoment({ 2100, 2, 29, 0, 0, 0 }));
    EXPECT_TRUE(isValidMoment({ 2000, 2, 29, 23, 59, 59 }));
    EXPECT_FALSE(isValidMoment({ 2014, 4, 31, 0, 0, 0 }));
    EXPECT_FALSE(isValidMoment({ 1399, 1, 1, 0, 0, 0 }));
    EXPECT_TRUE(isValidMoment({ 9999, 12, 31, 23, 59, 59 }));
    EXPECT_FALSE(isValidMoment({ 2014, 1, 1, 0, 60, 0 }));
    // One second more would need year 10000, outside the accepted range, so the result is empty.
    EXPECT_FALSE(addSeconds({ 9999, 12, 31, 23, 59, 59 }, 1).has_value());
    EXPECT_EQ(addSeconds({ 2016, 2, 28, 23, 0, 0 }, 3600), (WallMoment { 2016, 2, 29, 0, 0, 0 }));
}

} // namespace
