// Clock changes: time left and timer lengths in real seconds, skipped and repeated local times.

#include "schedule/TimerArithmetic.h"
#include "schedule/ToastDecision.h"

#include "PinnedClock.h"

namespace {

using namespace schedule;

// An instant given in UTC, so that a test can stand in either pass of a repeated hour.
std::time_t utc(int year, int month, int day, int hour, int minute)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return timegm(&fields);
}

ToastRequest oneShot(int year, int month, int day, int hour, int minute)
{
    return { year, month, day, hour, minute, 0, 1, 0, 0, 0, 0, 0, 0, {} };
}

ToastRequest timerEndingAt(int year, int month, int day, int hour, int minute)
{
    // The duration only matters while no end moment is known.
    return { year, month, day, hour, minute, 0, 2, 0, 0, 0, 0, 2, 0, {} };
}

ToastRequest daily(int hour, int minute)
{
    return { 2026, 3, 99, hour, minute, 0, 1, 0, 0, 0, 0, 0, 0, {} };
}

class DaylightSaving : public PinnedClock { };

TEST_F(DaylightSaving, TimeLeftIsRealTimeAndSkippedOrRepeatedTimesRingOnce)
{
    struct Case {
        const char* what;
        const char* zone;
        std::time_t now;
        ToastRequest request;
        bool accepted;
        int days, hours, minutes;
    } cases[] = {
        // Berlin: 29 March 2026 02:00 CET becomes 03:00 CEST; 25 October 03:00 CEST becomes 02:00 CET.
        { "timer across spring-forward: 00:30 to 03:30 is two hours", "Europe/Berlin", utc(2026, 3, 28, 23, 30),
            timerEndingAt(2026, 3, 29, 3, 30), true, 0, 2, 0 },
        { "alarm at 02:15, skipped: rings at 03:00, an hour after 01:00", "Europe/Berlin", utc(2026, 3, 29, 0, 0),
            oneShot(2026, 3, 29, 2, 15), true, 0, 1, 0 },
        { "daily alarm at a skipped 02:30 rings at 03:00", "Europe/Berlin", utc(2026, 3, 29, 0, 0), daily(2, 30), true, 0, 1, 0 },
        { "02:30 twice, now 02:10 in the first pass: the first 02:30", "Europe/Berlin", utc(2026, 10, 25, 0, 10),
            oneShot(2026, 10, 25, 2, 30), true, 0, 0, 20 },
        { "02:30 twice, now 02:10 in the second pass: the first 02:30 is over", "Europe/Berlin", utc(2026, 10, 25, 1, 10),
            oneShot(2026, 10, 25, 2, 30), false, 0, 0, 0 },
        { "timer across fall-back: 01:00 to 03:00 is three hours", "Europe/Berlin", utc(2026, 10, 24, 23, 0),
            timerEndingAt(2026, 10, 25, 3, 0), true, 0, 3, 0 },
        // New York: 8 March 2026 02:00 EST becomes 03:00 EDT.
        { "New York timer 01:30 to 04:30 is two hours", "America/New_York", utc(2026, 3, 8, 6, 30),
            timerEndingAt(2026, 3, 8, 4, 30), true, 0, 2, 0 },
        { "New York alarm at a skipped 02:30 rings at 03:00", "America/New_York", utc(2026, 3, 8, 6, 30),
            oneShot(2026, 3, 8, 2, 30), true, 0, 0, 30 },
        // Lord Howe moves by half an hour: 4 October 2026 02:00 becomes 02:30; 5 April 02:00 becomes 01:30.
        { "Lord Howe alarm at a skipped 02:15 rings at 02:30", "Australia/Lord_Howe", utc(2026, 10, 3, 15, 15),
            oneShot(2026, 10, 4, 2, 15), true, 0, 0, 15 },
        { "Lord Howe timer 01:30 to 02:00 across fall-back is an hour", "Australia/Lord_Howe", utc(2026, 4, 4, 14, 30),
            timerEndingAt(2026, 4, 5, 2, 0), true, 0, 1, 0 },
        { "Tokyo keeps no daylight-saving time", "Asia/Tokyo", utc(2026, 3, 28, 23, 30), oneShot(2026, 3, 29, 10, 30), true, 0, 2,
            0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zone(c.zone);
        engine::Clock::pin(c.now);
        const ToastDecision decision = decideToast(c.request, nowMoment(), 1);
        EXPECT_EQ(decision.accepted, c.accepted) << decision.message;
        if (!c.accepted)
            continue;
        EXPECT_EQ(decision.forecast.left.days, c.days);
        EXPECT_EQ(decision.forecast.left.hours, c.hours);
        EXPECT_EQ(decision.forecast.left.minutes, c.minutes);
    }
}

TEST_F(DaylightSaving, TimerLengthsAreKeptInRealTimeThroughStartPauseAndResume)
{
    zone("Europe/Berlin");
    // 00:30 CET on the spring-forward night.
    engine::Clock::pin(utc(2026, 3, 28, 23, 30));
    const EndMoment end = timerEndFromDuration(0, 0, 0, 2, 0);
    EXPECT_EQ((WallMoment { end.year, end.month, end.day, end.hour24, end.minute, end.second }),
        (WallMoment { 2026, 3, 29, 3, 30, 0 }));
    // Paused at once: two hours stored, not the three the wall clock shows.
    EXPECT_EQ(pauseTimer({ 2026, 3, 29, 3, 30, 0 }), (PausedTimer { 0, 2, 0, 0 }));
    // Paused at 01:50 CET, before the change: 40 minutes of real time remain.
    engine::Clock::pin(utc(2026, 3, 29, 0, 50));
    EXPECT_EQ(pauseTimer({ 2026, 3, 29, 3, 30, 0 }), (PausedTimer { 0, 0, 40, 0 }));
    // Resumed at 01:50 CET with those 40 minutes: it ends at 03:30 CEST again.
    const EndMoment resumed = resumeTimer({ 0, 0, 40, 0 });
    EXPECT_EQ((WallMoment { resumed.year, resumed.month, resumed.day, resumed.hour24, resumed.minute, resumed.second }),
        (WallMoment { 2026, 3, 29, 3, 30, 0 }));

    // Autumn, in the first pass of 02:30: the end at 03:00 CET is an hour and a half away.
    engine::Clock::pin(utc(2026, 10, 25, 0, 30));
    EXPECT_EQ(pauseTimer({ 2026, 10, 25, 3, 0, 0 }), (PausedTimer { 0, 1, 30, 0 }));
}

// New York, 1 November 2026: 02:00 EDT becomes 01:00 EST, so 01:30 comes twice. A two-hour timer
// resumed at 00:30 EDT ends at the second 01:30, and every place that shows its time left says two hours.
TEST_F(DaylightSaving, ATimerEndingInTheRepeatedHourEndsItsLengthAfterItsStart)
{
    zone("America/New_York");
    engine::Clock::pin(utc(2026, 11, 1, 4, 30));
    const EndMoment end = resumeTimer({ 0, 2, 0, 0 });
    const WallMoment fields { end.year, end.month, end.day, end.hour24, end.minute, end.second };
    ASSERT_EQ(fields, (WallMoment { 2026, 11, 1, 1, 30, 0 }));
    EXPECT_EQ(epochOfTimerEnd(fields), utc(2026, 11, 1, 6, 30));
    EXPECT_EQ(epochOf(fields), utc(2026, 11, 1, 5, 30)) << "an alarm at 01:30 still rings at the first";

    struct Case {
        const char* what;
        std::time_t now;
        int hours, minutes;
        const char* clock;
    } cases[] = {
        { "resumed at 00:30 EDT", utc(2026, 11, 1, 4, 30), 2, 0, "02:00:00" },
        { "at 01:00 EDT, the first pass", utc(2026, 11, 1, 5, 0), 1, 30, "01:30:00" },
        { "at 01:10 EST, the second pass", utc(2026, 11, 1, 6, 10), 0, 20, "00:20:00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Clock::pin(c.now);
        EXPECT_EQ(timerTimeLeft(fields), (TimeLeft { 0, c.hours, c.minutes, 0 })) << "the editor";
        EXPECT_EQ(pauseTimer(fields), (PausedTimer { 0, c.hours, c.minutes, 0 })) << "a pause";
        AlarmTime timer;
        timer.altimer = kindTimer;
        timer.onoff = 1;
        timer.year = fields.year;
        timer.month = fields.month;
        timer.day = fields.day;
        timer.hour24 = fields.hour;
        timer.minute = fields.minute;
        EXPECT_EQ(timerRowTexts(timer, 1).time, c.clock) << "the list";
        const ToastDecision decision = decideToast(timerEndingAt(2026, 11, 1, 1, 30), nowMoment(), 1);
        ASSERT_TRUE(decision.accepted) << decision.message;
        EXPECT_EQ(decision.forecast.left.hours, c.hours) << "the announcement";
        EXPECT_EQ(decision.forecast.left.minutes, c.minutes) << "the announcement";
    }
}

TEST_F(DaylightSaving, SkippedAndRepeatedLocalTimesStandForOneInstant)
{
    zone("Europe/Berlin");
    engine::Clock::pin(utc(2026, 1, 1, 0, 0));
    EXPECT_EQ(epochOf({ 2026, 3, 29, 2, 15, 0 }), utc(2026, 3, 29, 1, 0));
    EXPECT_EQ(epochOf({ 2026, 3, 29, 1, 59, 59 }), utc(2026, 3, 29, 0, 59) + 59);
    EXPECT_EQ(epochOf({ 2026, 10, 25, 2, 30, 0 }), utc(2026, 10, 25, 0, 30));
    // While the repeated hour runs a second time, now is now.
    engine::Clock::pin(utc(2026, 10, 25, 1, 30));
    EXPECT_EQ(epochOf(nowMoment()), utc(2026, 10, 25, 1, 30));
    EXPECT_EQ(epochOf({ 2014, 2, 30, 0, 0, 0 }), std::nullopt);
}

} // namespace
