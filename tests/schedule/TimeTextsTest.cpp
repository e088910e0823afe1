/*
 * Checks the texts shown for alarms and timers in Korean, English and Japanese: time left,
 * weekday, a timer's end, list rows, memo and padded numbers. Texts that count down are tested
 * with a pinned clock, because they depend on now; the others are built from their arguments
 * alone. Most tests pass the language explicitly, and one sets the phone's locale to check how the
 * language is chosen.
 */
#include "schedule/TimeTexts.h"

#include "LanguageEnvironment.h"
#include "PinnedClock.h"

namespace {

using namespace schedule;

// Language numbers as the text functions take them.
constexpr int Ko = 0, En = 1, Ja = 2;

class AfterTime : public PinnedClock {
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the pinning in the next step builds on it.
        PinnedClock::SetUp();
        // Every time left in these tests is measured from this moment.
        at(2014, 3, 1, 10, 0, 0);
    }
};

TEST_F(AfterTime, TextsOfTheTimeLeft)
{
    // One day plus a few hours, so that the modes differ: the clock text drops the day and shows
    // only 02:03:04, while the days text drops the hours.
    const WallMoment ahead { 2014, 3, 2, 12, 3, 4 }; // 1 day 2:03:04
    const WallMoment past { 2014, 3, 1, 9, 0, 0 };
    struct Case {
        // Picks which text comes back. AfterPassed gives "1" while the moment is ahead and "0"
        // once it is reached, the exact second included. The numbers 2 and 0 belong to no mode and
        // give "error", whatever the moment.
        int mode;
        WallMoment moment;
        int language;
        const char* expected;
    };
    for (const Case& c : {
             Case { AfterClock, ahead, En, "02:03:04" },
             Case { AfterDays, ahead, En, "1 Days" },
             Case { AfterDays, ahead, Ko, "1 일" },
             Case { AfterDays, ahead, Ja, "1 日" },
             Case { AfterDays, past, En, "0 Days" },
             Case { AfterDays, past, Ko, "0 일" },
             Case { AfterDays, past, Ja, "0 日" },
             Case { AfterClock, past, En, "00:00:00" },
             Case { AfterClock, { 2014, 3, 2, 9, 59, 59 }, En, "23:59:59" },
             Case { AfterClock, { 2014, 3, 1, 10, 0, 1 }, En, "00:00:01" },
             Case { AfterPassed, ahead, En, "1" },
             Case { AfterPassed, { 2014, 3, 1, 10, 0, 0 }, En, "0" },
             // A stored moment the calendar rejects reads as passed.
             Case { AfterPassed, { 2014, 2, 30, 10, 0, 0 }, En, "0" },
             Case { 2, ahead, En, "error" },
             Case { 0, past, Ko, "error" },
         })
        EXPECT_EQ(afterTimeText(c.mode, c.moment, c.language), c.expected) << c.mode << " " << c.expected;
}

TEST_F(AfterTime, FollowsThePhonesLanguage)
{
    LanguageEnvironment environment;
    environment.use("ko_KR.UTF-8");
    EXPECT_EQ(getAfterTime(AfterDays, { 2014, 3, 4, 10, 0, 0 }), "3 일");
    // A locale that is neither Korean nor Japanese falls back to English.
    environment.use("fr_FR.UTF-8");
    EXPECT_EQ(getAfterTime(AfterDays, { 2014, 3, 4, 10, 0, 0 }), "3 Days");
}

// A weekday exists only for a full date, so a marker or a zero in any one of the three parts gives
// an empty text rather than a wrong day.
TEST(CurrentWeek, EmptyWhileThePartsAreUnsetOrRepeating)
{
    struct Case {
        int year, month, day;
        int language;
        const char* expected;
    };
    for (const Case& c : {
             Case { 2014, 3, 5, En, "Wed" },
             Case { 2014, 3, 5, Ko, "수" },
             Case { 2014, 3, 9, Ja, "日" },
             Case { 2014, 3, 98, En, "" },
             Case { 2014, 3, 99, En, "" },
             Case { 2014, 3, 0, En, "" },
             Case { 99, 3, 5, En, "" },
             Case { 0, 3, 5, En, "" },
             Case { 2014, 99, 5, En, "" },
             Case { 2014, 0, 5, En, "" },
         })
        EXPECT_EQ(currentWeekText(c.year, c.month, c.day, c.language), c.expected);
}

TEST(TimerEndText, EveryDateOrder)
{
    // After the date come the 24-hour time 15:04:05, then the 12-hour form of the hour, 3, and 1
    // for PM. The expected texts show the 12-hour form.
    const EndMoment end { 2014, 3, 5, 15, 4, 5, 3, 1 };
    struct Case {
        // Language and date order are separate: the same English words appear in three different
        // orders.
        int language, variant;
        const char* expected;
    };
    for (const Case& c : {
             Case { Ko, 0, "2014년 3월5일 수 오후 03:04:05" }, Case { Ja, 2, "2014年 3月5日 水 午後 03:04:05" },
             Case { En, 1, "Wed Mar 5 2014 03:04:05 PM" }, Case { En, 3, "Wed 5 Mar 2014 03:04:05 PM" }, // a French phone
             Case { En, 0, "2014 Mar5 Wed PM 03:04:05" }, // a Hungarian phone
         })
        EXPECT_EQ(timerEndText(end, c.language, c.variant), std::optional<std::string>(c.expected));
    // An order outside the known ones yields no text at all, not a default order.
    EXPECT_EQ(timerEndText(end, En, 4), std::nullopt);
    // Midnight is hour 0 in the 24-hour field but 12 with AM in the text.
    EXPECT_EQ(timerEndText({ 2014, 1, 1, 0, 0, 7, 12, 0 }, En, 1), std::optional<std::string>("Wed Jan 1 2014 12:00:07 AM"));
}

// Takes hour24, hour12 and ampm separately and stores them as given, so the caller has to keep
// them in step: 20, 8 and 1 for eight in the evening, or 99 in both hours for an hourly alarm.
AlarmTime alarmAt(int year, int month, int day, int hour24, int hour12, int minute, int ampm, int weekOn = 0)
{
    AlarmTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour24 = hour24;
    t.hour12 = hour12;
    t.minute = minute;
    t.ampm = ampm;
    t.weekOn = weekOn;
    t.onoff = 1;
    return t;
}

TEST(AlarmRow, TextsOfEveryKind)
{
    struct Case {
        const char* what;
        AlarmTime alarm;
        int language;
        AlarmRowTexts expected;
    };
    // A repeat blanks the parts that have no single value. Weekday mode empties the whole date,
    // although the stored fields still hold 5 March 2014.
    for (const Case& c : {
             Case { "one-shot", alarmAt(2014, 3, 5, 9, 9, 5, 0), En, { "AM", "09:05", "2014", "Mar", "5", "Wed" } },
             Case { "noon", alarmAt(2014, 3, 5, 12, 12, 0, 1), Ko, { "오후", "12:00", "2014년", "3월", "5일", "수" } },
             Case { "monthly on the last day", alarmAt(2014, 99, 98, 8, 8, 0, 0), En,
                 { "AM", "08:00", "2014", "Monthly", "Last\nday", "" } },
             Case { "daily", alarmAt(2014, 3, 99, 20, 8, 30, 1), Ja, { "午後", "08:30", "2014年", "3月", "每日", "" } },
             Case { "annual", alarmAt(99, 12, 25, 7, 7, 0, 0), En, { "AM", "07:00", "Annually", "Dec", "25", "" } },
             // The hour is blanked, the year place says "hourly", no date texts.
             Case { "hourly", alarmAt(2014, 3, 5, 99, 99, 20, 0), En, { "", "   :20", "Hourly", "", "", "" } },
             Case { "hourly, Korean", alarmAt(2014, 3, 5, 99, 99, 5, 1), Ko, { "", "   :05", "매시", "", "", "" } },
             Case { "weekdays", alarmAt(2014, 3, 5, 7, 7, 0, 0, 1), En, { "AM", "07:00", "", "", "", "" } },
             // A stored month outside the calendar shows no month or weekday rather than reading past the tables.
             Case { "month 13", alarmAt(2014, 13, 5, 7, 7, 0, 0), En, { "AM", "07:00", "2014", "", "5", "" } },
         }) {
        AlarmRowTexts row = alarmRowTexts(c.alarm, c.language);
        EXPECT_EQ(row.amPm, c.expected.amPm) << c.what;
        EXPECT_EQ(row.time, c.expected.time) << c.what;
        EXPECT_EQ(row.year, c.expected.year) << c.what;
        EXPECT_EQ(row.month, c.expected.month) << c.what;
        EXPECT_EQ(row.day, c.expected.day) << c.what;
        EXPECT_EQ(row.weekday, c.expected.weekday) << c.what;
    }
}

class TimerRow : public PinnedClock { };

TEST_F(TimerRow, RunningCountsDownPausedShowsWhatWasLeft)
{
    at(2014, 3, 1, 10, 0, 0);
    // Two days, three hours, four minutes and five seconds after the pinned moment, once the
    // seconds are set below.
    AlarmTime running = alarmAt(2014, 3, 3, 13, 1, 4, 1);
    running.altimer = kindTimer;
    running.second = 5;
    TimerRowTexts texts = timerRowTexts(running, En);
    EXPECT_EQ(texts.days, "2 Days");
    EXPECT_EQ(texts.time, "03:04:05");

    // No end date is set here: the paused row has to come from the four off fields, which hold the
    // length that was left. They repeat the running timer's figures, so both rows must read the
    // same.
    AlarmTime paused;
    paused.altimer = kindTimer;
    paused.onoff = 0;
    paused.offDay = 2;
    paused.offHour = 3;
    paused.offMinute = 4;
    paused.offSecond = 5;
    texts = timerRowTexts(paused, En);
    EXPECT_EQ(texts.days, "2 Days");
    EXPECT_EQ(texts.time, "03:04:05");
    EXPECT_EQ(timerRowTexts(paused, Ja).days, "2 日");
}

// Only the empty memo is replaced and translated; a written one comes back unchanged in any
// language.
TEST(MemoText, PlaceholderForAnEmptyMemo)
{
    EXPECT_EQ(memoText("", En), "No Memo");
    EXPECT_EQ(memoText("", Ko), "메모없음");
    EXPECT_EQ(memoText("", Ja), "メモがありません。");
    EXPECT_EQ(memoText("buy milk", Ja), "buy milk");
}

TEST(TwoDigits, LeadingZeroBelowTen)
{
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(twoDigits(0), "00");
    EXPECT_EQ(twoDigits(10), "10");
    // Pads but doesn't cut, so a number of three digits keeps them all.
    EXPECT_EQ(twoDigits(999), "999");
}

} // namespace
