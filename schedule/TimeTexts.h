#pragma once
// The texts that show times left, announcements, a timer's end moment and the dates of list rows.

#include "schedule/AlarmTime.h"
#include "schedule/ClockFields.h"
#include "schedule/NextRing.h"

#include <string>

namespace schedule {

// 7 gives "07"; 10 and above unchanged.
std::string twoDigits(int value);

// getAfterTime modes.
enum AfterTimeMode : int {
    AfterPassed = 1, // "0" passed, "1" ahead
    AfterClock = 3, // hh:mm:ss of the part below a day
    AfterDays = 6, // whole days + " " + the day-count word
};
// The time left until `moment` as text, in language `language`; "error" for an unknown mode.
std::string afterTimeText(int mode, const WallMoment& moment, int language);
// The same in the phone's current language.
std::string getAfterTime(int mode, const WallMoment& moment);

// The editor's weekday for its working date; empty while a part is unset or a repeat marker.
std::string currentWeekText(int year, int month, int day, int language);
std::string getCurrentWeek(int year, int month, int day);

// The toast after an entry was accepted.
std::string announcementText(RepeatKind kind, const TimeLeft& left, int language);

// A timer's end moment as the editor shows it, for a date-order variant; none
// for a variant outside 0 to 3 (the label then keeps its text).
struct EndMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour24 = 0;
    int minute = 0;
    int second = 0;
    int hour12 = 0;
    int pm = 0;
};
std::optional<std::string> timerEndText(const EndMoment& end, int language, int variant);

// The texts of an alarm row of the list; empty where the row shows none.
struct AlarmRowTexts {
    std::string amPm;
    std::string time;
    std::string year;
    std::string month;
    std::string day;
    std::string weekday;
};
AlarmRowTexts alarmRowTexts(const AlarmTime& alarm, int language);

// The texts of a timer row: whole days left and the clock part.
struct TimerRowTexts {
    std::string days;
    std::string time;
};
TimerRowTexts timerRowTexts(const AlarmTime& timer, int language);

// The memo as a row shows it before shortening: the placeholder when empty.
std::string memoText(const std::string& memo, int language);

} // namespace schedule
