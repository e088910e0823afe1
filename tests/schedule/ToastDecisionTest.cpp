/*
 * Runs decideToast over a table of requests and compares the verdict and the exact wording in
 * Korean, English and Japanese. Each row brings its own current moment, so no result depends on
 * the machine's clock. The helpers alarm and timer build the requests, and the parameterised test
 * takes the rows one by one. A separate test feeds announcementText directly to pin the sentence
 * around a given time left.
 */
#include "schedule/ToastDecision.h"

#include "schedule/TimeTexts.h"

#include "PinnedClock.h"

namespace {

using namespace schedule;

// Values of the language argument; the announcement test at the end passes the same 0, 1 and 2 as
// plain numbers.
constexpr int Ko = 0, En = 1, Ja = 2;

struct ToastCase {
    const char* what;
    WallMoment now;
    ToastRequest request;
    int language;
    bool accepted;
    const char* message;
};

// GoogleTest finds this operator through the type's namespace and prints the label of a failing
// row instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ToastCase& c)
{
    return out << c.what;
}

class Toast : public ::testing::TestWithParam<ToastCase> { };

TEST_P(Toast, AcceptsOrRefusesAndSaysWhy)
{
    const ToastCase& c = GetParam();
    ToastDecision decision = decideToast(c.request, c.now, c.language);
    EXPECT_EQ(decision.accepted, c.accepted);
    EXPECT_EQ(decision.message, c.message);
}

// A 99 stands for "every" in its field: hour 99 makes an hourly entry, day 99 a daily one, year 99
// an annual one. The weekday flags start at Sunday.
ToastRequest alarm(int year, int month, int day, int hour, int minute, int second, int weekOn = 0, std::vector<int> weekdays = {})
{
    ToastRequest r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.hour24 = hour;
    r.minute = minute;
    r.second = second;
    r.kind = 1;
    r.weekOn = weekOn;
    r.weekdays = std::move(weekdays);
    return r;
}

// The length in days arrives in decimal parts, hundreds * 100 + tens * 10 + days, so 21474836, 4
// and 7 make 2147483647. An end of all zeros leaves only the length to go by.
ToastRequest timer(WallMoment end, int hundreds, int tens, int days, int hours, int minutes)
{
    // Filled by position: the 2 is the kind, the 0 after it weekOn, the empty braces the weekdays.
    // Reordering the members of ToastRequest could shift these numbers into other fields without
    // an error.
    ToastRequest r { end.year, end.month, end.day, end.hour, end.minute, end.second, 2, 0, hundreds, tens, days, hours, minutes,
        {} };
    return r;
}

// A Saturday, which the weekday rows rely on: a lone first flag means Sunday 2 March, and 08:00
// that day is 22 hours away.
const WallMoment now { 2014, 3, 1, 10, 0, 0 };

// The limits for a one-shot: 0 seconds left is refused, 59 gives the one-minute notice, 60 the
// ordinary sentence. Leftover seconds are dropped: from 10:15:30 to 10:20:00 is 4 min 30 s and
// reads 4 minutes. A daily entry at its own second moves to the next day. 1 January 08:00 comes
// 306 days less 2 hours after 1 March 10:00, hence 305 days 22 hours. A timer's sentence has a
// space between the number and the word for days, an alarm's has none.
INSTANTIATE_TEST_SUITE_P(Cases, Toast,
    ::testing::Values(ToastCase { "English timer", now, timer({ 2014, 3, 2, 12, 3, 0 }, 0, 0, 1, 2, 3), En, true,
                          "Alarm set for 1 days 2hours 3minutes from now" },
        ToastCase { "Korean alarm", now, alarm(2014, 3, 2, 12, 3, 0), Ko, true,
            "현재 시각으로부터 1일 2시간 3분 뒤에 울립니다." },
        ToastCase { "Japanese alarm", now, alarm(2014, 3, 2, 12, 3, 0), Ja, true, "現在の時刻から 1日 2時間 3分 後に鳴ります。" },
        ToastCase { "English alarm", now, alarm(2014, 3, 2, 12, 3, 0), En, true, "Alarm set for 1days 2hours 3minutes from now" },
        ToastCase { "English timer of five minutes", now, timer({ 2014, 3, 1, 10, 5, 0 }, 0, 0, 0, 0, 5), En, true,
            "Alarm set for 0 days 0hours 5minutes from now" },
        ToastCase { "Japanese timer", now, timer({ 2014, 3, 1, 10, 5, 0 }, 0, 0, 0, 0, 5), Ja, true,
            "現在の時刻から 0 日 0時間 5分 後に鳴ります。" },
        ToastCase { "Korean hourly", { 2014, 3, 1, 10, 15, 30 }, alarm(2014, 3, 1, 99, 20, 0), Ko, true,
            "현재 시각으로부터 0일 0시간 4분 뒤에 울립니다." },
        // Hourly never gets the one-minute notice, even with nothing left.
        ToastCase { "English hourly within the minute", { 2014, 3, 1, 10, 19, 30 }, alarm(2014, 3, 1, 99, 20, 0), En, true,
            "Alarm set for 0days 0hours 0minutes from now" },

        ToastCase { "one-shot at the current second is refused", now, alarm(2014, 3, 1, 10, 0, 0), En, false,
            "Set the later time." },
        ToastCase { "one-shot in the past, Korean", now, alarm(2014, 2, 28, 10, 0, 0), Ko, false,
            "현재 시각보다 늦은 시각을 선택해 주세요." },
        ToastCase { "one-shot in the past, Japanese", now, alarm(2014, 2, 28, 10, 0, 0), Ja, false,
            "現在時刻よりも遅い時刻を選択してください。" },
        ToastCase { "59 seconds left", now, alarm(2014, 3, 1, 10, 0, 59), En, true, "Alarm will sound in 1 minute." },
        ToastCase { "59 seconds left, Korean", now, alarm(2014, 3, 1, 10, 0, 59), Ko, true, "알람이 1분내로 울립니다." },
        ToastCase { "59 seconds left, Japanese", now, alarm(2014, 3, 1, 10, 0, 59), Ja, true, "アラームが1分以内で鳴ります。" },
        ToastCase { "60 seconds left", now, alarm(2014, 3, 1, 10, 1, 0), En, true,
            "Alarm set for 0days 0hours 1minutes from now" },
        ToastCase { "daily saved at its own second rings tomorrow", { 2014, 3, 1, 7, 0, 0 }, alarm(2014, 3, 99, 7, 0, 0), En,
            true, "Alarm set for 1days 0hours 0minutes from now" },
        // A repeating entry with a past date is not refused.
        ToastCase { "annual with a past month and day", now, alarm(99, 1, 1, 8, 0, 0), En, true,
            "Alarm set for 305days 22hours 0minutes from now" },
        ToastCase { "weekday entry with no day flagged", now, alarm(2014, 3, 1, 8, 0, 0, 1, { 0, 0, 0, 0, 0, 0, 0 }), En, true,
            "Alarm will sound in 1 minute." },
        // Fewer than seven flags: the missing days count as not flagged.
        ToastCase { "weekday flags cut short", now, alarm(2014, 3, 1, 8, 0, 0, 1, { 1 }), En, true,
            "Alarm set for 0days 22hours 0minutes from now" },

        ToastCase { "timer of no length", now, timer({ 0, 0, 0, 0, 0, 0 }, 0, 0, 0, 0, 0), En, false, "Set the later time." },
        ToastCase { "resumed timer with no time left", now, timer({ 2014, 3, 1, 10, 0, 0 }, 0, 0, 0, 0, 0), En, false,
            "Set the later time." },
        ToastCase { "timer known only by its length", now, timer({ 0, 0, 0, 0, 0, 0 }, 0, 0, 1, 2, 3), En, true,
            "Alarm set for 1 days 2hours 3minutes from now" },

        // Stored fields the calendar rejects are refused like a passed moment.
        ToastCase { "one-shot on 31 February", now, alarm(2014, 2, 31, 10, 0, 0), En, false, "Set the later time." },
        ToastCase { "one-shot in month 13", now, alarm(2014, 13, 1, 10, 0, 0), En, false, "Set the later time." },
        ToastCase { "daily at hour 30", now, alarm(2014, 3, 99, 30, 0, 0), En, false, "Set the later time." },
        ToastCase { "annual on 30 February", now, alarm(99, 2, 30, 8, 0, 0), En, false, "Set the later time." },
        // A damaged record: numbers that would overflow the arithmetic are refused, not wrapped.
        ToastCase { "hourly at minute 2147483647", now, alarm(2014, 3, 1, 99, 2147483647, 0), En, false, "Set the later time." },
        ToastCase { "paused timer of 2147483647 days", now, timer({ 0, 0, 0, 0, 0, 0 }, 21474836, 4, 7, 0, 0), En, false,
            "Set the later time." }));

TEST(Announcement, FrameAroundTheTimeLeft)
{
    EXPECT_EQ(announcementText(RepeatKind::Timer, { 12, 5, 9 }, 0), "현재 시각으로부터 12 일 5시간 9분 뒤에 울립니다.");
    // The 3 days passed in do not show: the hourly sentence says 0 days.
    EXPECT_EQ(announcementText(RepeatKind::Hourly, { 3, 1, 2 }, 1), "Alarm set for 0days 1hours 2minutes from now");
    EXPECT_EQ(announcementText(RepeatKind::MonthlyLastDay, { 27, 22, 0 }, 2), "現在の時刻から 27日 22時間 0分 後に鳴ります。");
}

} // namespace
