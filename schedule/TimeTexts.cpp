/*
 * Turns moments, times left and stored entries into the strings shown in list rows, the editor and
 * the toast. The words come from the text catalogue, whose tables are indexed by language, so a
 * language passes through clampLanguage before the first lookup. Live times left meet in leftText,
 * which splits a count of seconds and formats the part that the mode asks for.
 */
#include "schedule/TimeTexts.h"

#include "schedule/RepeatRule.h"
#include "text/Language.h"
#include "text/TextCatalogue.h"
#include "text/TextUtils.h"

namespace schedule {

namespace {
using text::catalogue;
using text::itoa;

// Outside 0 to 2 the answer is 1, so −1 and 7 both read the texts of language 1.
int clampLanguage(int language)
{
    return (language >= 0 && language <= 2) ? language : 1;
}

// Months count from 1 and the table from 0, so 3 reads index 2; 0 or 13 gives an empty text. The
// language is used as it comes, so the caller clamps it first.
const char* monthName(int language, int month)
{
    return (month >= 1 && month <= 12) ? catalogue().monthNames[language][month - 1] : "";
}

const char* weekdayName(int language, int weekday)
{
    return (weekday >= 0 && weekday <= 6) ? catalogue().weekdayNames[language][weekday] : "";
}
}

std::string twoDigits(int value)
{
    if (value >= 0 && value <= 9)
        return { '0', static_cast<char>('0' + value) };
    return itoa(value);
}

namespace {
std::string leftText(int mode, long long left, int language)
{
    language = clampLanguage(language);
    TimeLeft parts = splitSeconds(left);
    switch (mode) {
    case AfterPassed:
        // Exactly 0 seconds left already counts as passed.
        return left > 0 ? "1" : "0";
    case AfterClock:
        // The days are left out: 93784 seconds, which is 1 day 2:03:04, gives "02:03:04".
        return twoDigits(parts.hours) + ":" + twoDigits(parts.minutes) + ":" + twoDigits(parts.seconds);
    case AfterDays:
        return itoa(parts.days) + " " + catalogue().dayCountWord[language];
    default:
        return "error";
    }
}
}

std::string afterTimeText(int mode, const WallMoment& moment, int language)
{
    // A moment with an invalid date or time counts as 0 seconds left, so it reads as passed.
    return leftText(mode, secondsUntil(moment).value_or(0), language);
}

std::string getAfterTime(int mode, const WallMoment& moment)
{
    return afterTimeText(mode, moment, text::getCurrentLang());
}

std::string currentWeekText(int year, int month, int day, int language)
{
    if (year == 0 || isEvery(year) || month == 0 || isEvery(month) || day == 0 || isDayMarker(day))
        return {};
    return weekdayName(clampLanguage(language), getDayOfWeek(year, month, day));
}

std::string getCurrentWeek(int year, int month, int day)
{
    return currentWeekText(year, month, day, text::getCurrentLang());
}

std::string announcementText(RepeatKind kind, const TimeLeft& left, int language)
{
    language = clampLanguage(language);
    const auto& units = catalogue().durationUnits[language];
    const auto& frame = catalogue().announceFrame[language];
    // Seconds are dropped: 2 minutes 59 seconds is announced as 2 minutes.
    std::string rest = itoa(left.hours) + units[1] + " " + itoa(left.minutes) + units[2] + " ";
    std::string leftText;
    switch (kind) {
    case RepeatKind::Timer:
        leftText = itoa(left.days) + " " + units[0] + " " + rest;
        break;
    case RepeatKind::Hourly:
        // The days are a fixed 0 here, whatever left.days holds.
        leftText = std::string("0") + units[0] + " " + rest;
        break;
    default:
        leftText = itoa(left.days) + units[0] + " " + rest;
        break;
    }
    return std::string(frame[0]) + " " + leftText + frame[1];
}

std::optional<std::string> timerEndText(const EndMoment& end, int language, int variant)
{
    language = clampLanguage(language);
    const auto& texts = catalogue();
    const std::string year = itoa(end.year) + texts.yearSuffix[language];
    const std::string day = itoa(end.day) + texts.daySuffix[language];
    // Month 0, as in a zeroed end moment, gives an empty name.
    const std::string month = monthName(language, end.month);
    const std::string weekday = weekdayName(language, getDayOfWeek(end.year, end.month, end.day));
    const std::string amPm = texts.amPm[language][end.pm ? 1 : 0];
    const std::string clock = twoDigits(end.hour12) + ":" + twoDigits(end.minute) + ":" + twoDigits(end.second);
    switch (variant) {
    case 0:
    case 2:
        return year + " " + month + day + " " + weekday + " " + amPm + " " + clock;
    case 1:
        return weekday + " " + month + " " + day + " " + year + " " + clock + " " + amPm;
    case 3:
        return weekday + " " + day + " " + month + " " + year + " " + clock + " " + amPm;
    default:
        return std::nullopt;
    }
}

// Fills the row in stages and returns early, leaving the later fields empty: an hourly alarm gets
// time and year, a weekday alarm time and am/pm, other alarms the date parts as well.
AlarmRowTexts alarmRowTexts(const AlarmTime& alarm, int language)
{
    language = clampLanguage(language);
    const auto& texts = catalogue();
    AlarmRowTexts row;
    const bool hourly = isEvery(alarm.hour24);

    std::string hour = twoDigits(alarm.hour12);
    // An hourly alarm keeps the every-marker as its 12-hour-dial hour; the row leaves the hour blank.
    if (isEvery(alarm.hour12))
        hour = "   ";
    row.time = hour + ":" + twoDigits(alarm.minute);

    if (hourly) {
        row.year = texts.repeatWords[language][4];
        return row;
    }
    row.amPm = texts.amPm[language][alarm.ampm == 0 ? 0 : 1];
    if (alarm.weekOn == 1)
        return row;

    row.year = isEvery(alarm.year) ? std::string(texts.repeatWords[language][0]) : itoa(alarm.year) + texts.yearSuffix[language];
    row.month = isEvery(alarm.month) ? texts.repeatWords[language][1] : monthName(language, alarm.month);
    if (isEvery(alarm.day))
        row.day = texts.repeatWords[language][2];
    else if (isLastDay(alarm.day))
        row.day = texts.repeatWords[language][3];
    else
        row.day = itoa(alarm.day) + texts.daySuffix[language];
    // A weekday needs a full date, so a 99 in year or month, or a day of 98 or 99, leaves it
    // empty.
    if (!isEvery(alarm.year) && !isEvery(alarm.month) && isBelowMarkers(alarm.day))
        row.weekday = weekdayName(language, getDayOfWeek(alarm.year, alarm.month, alarm.day));
    return row;
}

TimerRowTexts timerRowTexts(const AlarmTime& timer, int language)
{
    language = clampLanguage(language);
    if (timer.onoff == 1 && timer.year != 0) {
        // One count serves both texts. With two, a second passing in between could pair "1 day"
        // with 23:59:59.
        const long long left = secondsUntilTimerEnd(timer.moment()).value_or(0);
        return { leftText(AfterDays, left, language), leftText(AfterClock, left, language) };
    }
    // A timer that is off or has no end moment shows its stored time left, which does not run
    // down.
    return { itoa(timer.offDay) + " " + catalogue().dayCountWord[language],
        twoDigits(timer.offHour) + ":" + twoDigits(timer.offMinute) + ":" + twoDigits(timer.offSecond) };
}

std::string memoText(const std::string& memo, int language)
{
    return memo.empty() ? std::string(catalogue().noMemo[clampLanguage(language)]) : memo;
}

} // namespace schedule
