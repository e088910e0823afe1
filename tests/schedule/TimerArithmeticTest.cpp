/*
 * Checks the arithmetic behind a countdown timer: picker values to minutes, a length to an end
 * moment, pausing to the time left, and resuming to a new end moment. Starting, pausing and
 * resuming read the current time, so those tests pin the clock before each call. The last test
 * runs the steps in sequence on one record, where each step works on the fields the previous one
 * wrote.
 */
#include "schedule/TimerArithmetic.h"

#include "PinnedClock.h"

namespace {

using namespace schedule;

// The day count is entered as three digits, so 1 in hundreds is 100 days or 144000 minutes, and 9,
// 9, 9 is 999 days.
TEST(TimerDuration, PickersToMinutes)
{
    struct Case {
        int hundreds, tens, days, hours, minutes, expected;
    };
    for (const Case& c : {
             Case { 0, 0, 0, 0, 0, 0 },
             Case { 0, 0, 1, 2, 3, 1563 },
             Case { 1, 0, 0, 0, 0, 144000 },
             Case { 0, 1, 0, 0, 0, 14400 },
             Case { 9, 9, 9, 23, 59, 999 * 1440 + 23 * 60 + 59 },
         })
        EXPECT_EQ(timerDurationMinutes(c.hundreds, c.tens, c.days, c.hours, c.minutes), c.expected);
}

class Timer : public PinnedClock { };

// The length has no seconds, so the end takes over those of the start: 10:00:30 plus 1 day 2:03
// ends at 12:03:30 the next day. The other cases cross a year end, reach 29 February in a leap
// year and use the longest length in the table, 999 days 23:59.
TEST_F(Timer, EndsItsDurationFromNowWithTheSecondsOfNow)
{
    struct Case {
        WallMoment start;
        int hundreds, tens, days, hours, minutes;
        EndMoment expected;
    };
    for (const Case& c : {
             Case { { 2014, 3, 1, 10, 0, 30 }, 0, 0, 1, 2, 3, { 2014, 3, 2, 12, 3, 30, 12, 1 } },
             Case { { 2014, 12, 31, 23, 30, 5 }, 0, 0, 0, 0, 45, { 2015, 1, 1, 0, 15, 5, 12, 0 } },
             Case { { 2016, 2, 28, 13, 0, 0 }, 0, 0, 1, 0, 0, { 2016, 2, 29, 13, 0, 0, 1, 1 } },
             Case { { 2014, 3, 1, 0, 0, 0 }, 9, 9, 9, 23, 59, { 2016, 11, 24, 23, 59, 0, 11, 1 } },
         }) {
        at(c.start.year, c.start.month, c.start.day, c.start.hour, c.start.minute, c.start.second);
        EndMoment end = timerEndFromDuration(c.hundreds, c.tens, c.days, c.hours, c.minutes);
        EXPECT_EQ(end.year, c.expected.year);
        EXPECT_EQ(end.month, c.expected.month);
        EXPECT_EQ(end.day, c.expected.day);
        EXPECT_EQ(end.hour24, c.expected.hour24);
        EXPECT_EQ(end.minute, c.expected.minute);
        EXPECT_EQ(end.second, c.expected.second);
        EXPECT_EQ(end.hour12, c.expected.hour12);
        EXPECT_EQ(end.pm, c.expected.pm);
    }
}

// The time left is split into days, hours, minutes and seconds: from 1 March 11:00:00 to 2 March
// 12:03:30 is 1, 1, 3 and 30.
TEST_F(Timer, PauseKeepsTheTimeLeft)
{
    struct Case {
        WallMoment now;
        WallMoment end;
        PausedTimer expected;
    };
    for (const Case& c : {
             Case { { 2014, 3, 1, 11, 0, 0 }, { 2014, 3, 2, 12, 3, 30 }, { 1, 1, 3, 30 } },
             Case { { 2014, 3, 2, 12, 3, 29 }, { 2014, 3, 2, 12, 3, 30 }, { 0, 0, 0, 1 } },
             // Over, or a stored end the calendar rejects: nothing left.
             Case { { 2014, 3, 2, 12, 3, 30 }, { 2014, 3, 2, 12, 3, 30 }, { 0, 0, 0, 0 } },
             Case { { 2014, 3, 3, 0, 0, 0 }, { 2014, 3, 2, 12, 3, 30 }, { 0, 0, 0, 0 } },
             Case { { 2014, 3, 1, 0, 0, 0 }, { 2014, 2, 30, 12, 3, 30 }, { 0, 0, 0, 0 } },
         }) {
        at(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute, c.now.second);
        EXPECT_EQ(pauseTimer(c.end), c.expected);
    }
}

TEST_F(Timer, ResumeEndsTheTimeLeftFromNow)
{
    at(2014, 3, 1, 11, 0, 0);
    EndMoment end = resumeTimer({ 1, 1, 3, 30 });
    EXPECT_EQ(end.year, 2014);
    EXPECT_EQ(end.month, 3);
    EXPECT_EQ(end.day, 2);
    EXPECT_EQ(end.hour24, 12);
    EXPECT_EQ(end.minute, 3);
    EXPECT_EQ(end.second, 30);
    EXPECT_EQ(end.hour12, 12);
    EXPECT_EQ(end.pm, 1);

    // One hour and one second from 23:00:00 crosses midnight and the year end together, giving
    // hour 0, which is 12 AM on the 12-hour side.
    at(2014, 12, 31, 23, 0, 0);
    end = resumeTimer({ 0, 1, 0, 1 });
    EXPECT_EQ(end.year, 2015);
    EXPECT_EQ(end.day, 1);
    EXPECT_EQ(end.hour24, 0);
    EXPECT_EQ(end.hour12, 12);
    EXPECT_EQ(end.pm, 0);
}

TEST_F(Timer, PauseThenResumeRoundTripsTheRecord)
{
    at(2014, 3, 1, 10, 0, 30);
    AlarmTime timer;
    timer.altimer = kindTimer;
    timer.onoff = 1;
    // A first start goes through applyResume too, with the end worked out from the picked length.
    applyResume(timer, timerEndFromDuration(0, 0, 1, 2, 3));
    EXPECT_EQ(timer.moment(), (WallMoment { 2014, 3, 2, 12, 3, 30 }));

    at(2014, 3, 1, 11, 0, 0);
    applyPause(timer, pauseTimer(timer.moment()));
    // Pausing clears the end moment from the record, so from here on the off fields are the only
    // place that holds the remaining time.
    EXPECT_EQ(timer.year, 0);
    EXPECT_EQ(timer.hour12, 0);
    EXPECT_EQ(timer.ampm, 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((PausedTimer { timer.offDay, timer.offHour, timer.offMinute, timer.offSecond }), (PausedTimer { 1, 1, 3, 30 }));

    // Nearly four days pass while paused and cost the timer nothing: 8:00:00 plus 1 day 1:03:30 is
    // 6 March 9:03:30.
    at(2014, 3, 5, 8, 0, 0);
    applyResume(timer, resumeTimer({ timer.offDay, timer.offHour, timer.offMinute, timer.offSecond }));
    EXPECT_EQ(timer.moment(), (WallMoment { 2014, 3, 6, 9, 3, 30 }));
    EXPECT_EQ(timer.ampm, 0);
    EXPECT_EQ(timer.hour12, 9);
    // Resuming clears the stored remainder, so the record holds either an end moment or a time
    // left, not both.
    EXPECT_EQ(timer.offDay + timer.offHour + timer.offMinute + timer.offSecond, 0);
}

} // namespace
