/*
 * Translates between iCalendar recurrence rules and the app's own repeat kinds, in both
 * directions. Outward, ruleOf turns stored time fields into an RRULE value. Inward, readRule first
 * refuses the parts that are unsupported at any frequency, then judges the weekday, month day and
 * month lists by frequency, filling gaps from the event's start. The resulting RepeatReading goes
 * to timeOf, which builds an alarm's time fields from it. A refusal carries its reason as text,
 * and nothing here keeps state between calls.
 */
#include "calendar/EventRepeat.h"

#include "schedule/NextRingAfter.h"

#include <vector>

namespace calendar {

namespace {

using schedule::RepeatKind;

constexpr const char* dayNames[7] = { "SU", "MO", "TU", "WE", "TH", "FR", "SA" };

// The values of a BY list up to its end marker.
std::vector<int> listed(const short* values, int size)
{
    std::vector<int> found;
    // The size bound ends the loop when a full array leaves no room for the marker.
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        found.push_back(values[i]);
    return found;
}

int weekdayOf(const schedule::WallMoment& moment)
{
    // Sakamoto's method, 0 Sunday.
    static constexpr int offsets[12] = { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    // January and February count as part of the year before, so that a leap day comes last in the
    // counted year. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 =
    // 5, a Friday.
    const int year = moment.month < 3 ? moment.year - 1 : moment.year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[(moment.month + 11) % 12] + moment.day) % 7;
}

RepeatReading refused(std::string why)
{
    RepeatReading reading;
    reading.why = std::move(why);
    return reading;
}

RepeatReading accepted(RepeatKind kind)
{
    RepeatReading reading;
    reading.expressible = true;
    reading.kind = kind;
    return reading;
}

// What makes a rule ring at other steps than every one of its unit, for ever; "" when nothing does.
std::string unsupportedPart(const icalrecurrencetype& rule)
{
    if (rule.interval > 1) {
        static constexpr const char* units[] = { "seconds", "minutes", "hours", "days", "weeks", "months", "years" };
        // Indexing by freq relies on libical numbering its frequencies from seconds up to years; a
        // value past the table falls back to "steps".
        const auto unit = static_cast<std::size_t>(rule.freq);
        return "it repeats every " + std::to_string(rule.interval) + " " + (unit < 7 ? units[unit] : "steps")
            + " (INTERVAL), the app at every one";
    }
    if (rule.count > 0)
        return "it ends after " + std::to_string(rule.count) + " times (COUNT), the app repeats for ever";
    if (!icaltime_is_null_time(rule.until))
        return "it ends on a date (UNTIL), the app repeats for ever";
    // BYDAY, BYMONTHDAY and BYMONTH are absent here because their meaning depends on the
    // frequency, so readByFrequency judges them. One value in a listed part is enough to refuse
    // the rule, even if it only restates the start, such as BYHOUR=9 for an event at 09:00.
    const struct {
        const short* values;
        int size;
        const char* name;
    } unsupported[] = {
        { rule.by_second, ICAL_BY_SECOND_SIZE, "BYSECOND" },
        { rule.by_minute, ICAL_BY_MINUTE_SIZE, "BYMINUTE" },
        { rule.by_hour, ICAL_BY_HOUR_SIZE, "BYHOUR" },
        { rule.by_year_day, ICAL_BY_YEARDAY_SIZE, "BYYEARDAY" },
        { rule.by_week_no, ICAL_BY_WEEKNO_SIZE, "BYWEEKNO" },
        { rule.by_set_pos, ICAL_BY_SETPOS_SIZE, "BYSETPOS" },
    };
    for (const auto& part : unsupported)
        if (!listed(part.values, part.size).empty())
            return std::string("its rule has ") + part.name + ", which the app cannot repeat";
    if (rule.rscale && *rule.rscale)
        return std::string("it repeats by the ") + rule.rscale + " calendar";
    return {};
}

// Plain weekdays (no ordinal) as flags; false when one has an ordinal.
bool weekdayFlags(const std::vector<int>& days, std::array<int, 7>& flags)
{
    // A false return can leave some flags already set, so the caller has to drop the array then.
    for (int day : days) {
        if (icalrecurrencetype_day_position(static_cast<short>(day)) != 0)
            return false;
        const int weekday = static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(day)));
        if (weekday < ICAL_SUNDAY_WEEKDAY || weekday > ICAL_SATURDAY_WEEKDAY)
            return false;
        // libical counts Sunday as 1 while the flags start at 0: Monday, 2, sets flags[1].
        flags[static_cast<std::size_t>(weekday - ICAL_SUNDAY_WEEKDAY)] = 1;
    }
    return true;
}

RepeatReading readMonthly(const std::vector<int>& monthDays, const schedule::WallMoment& start)
{
    if (monthDays.size() > 1)
        return refused("it repeats on several days of the month, the app on one");
    // With no BYMONTHDAY the start decides: an event on the 15th repeats on day 15. Of the days
    // counted from the month's end only -1 has a repeat kind; -2 is refused below.
    const int day = monthDays.empty() ? start.day : monthDays.front();
    if (day == -1)
        return accepted(RepeatKind::MonthlyLastDay);
    if (day < 1 || day > 31)
        return refused("it repeats on day " + std::to_string(day) + " of the month counted from its end");
    RepeatReading reading = accepted(RepeatKind::MonthlyFixedDay);
    reading.monthDay = day;
    return reading;
}

RepeatReading readByFrequency(const icalrecurrencetype& rule, const schedule::WallMoment& start)
{
    const std::vector<int> days = listed(rule.by_day, ICAL_BY_DAY_SIZE);
    const std::vector<int> monthDays = listed(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> months = listed(rule.by_month, ICAL_BY_MONTH_SIZE);
    // A BYMONTH that names just the start's month adds nothing to a yearly rule, so it passes
    // here. It would still restrict the shorter frequencies, which is why their cases test months
    // again.
    const bool onlyStartMonth = months.empty() || (months.size() == 1 && months.front() == start.month);
    if (!onlyStartMonth)
        return refused("it repeats in chosen months (BYMONTH), the app in every one");
    switch (rule.freq) {
    case ICAL_YEARLY_RECURRENCE:
        // BYMONTHDAY may be present if it only repeats the start's own day, since an annual entry
        // holds a single date.
        if (!days.empty() || (!monthDays.empty() && monthDays != std::vector<int> { start.day }))
            return refused("it repeats yearly on other days than its start, the app on the start's date");
        return accepted(RepeatKind::Annual);
    case ICAL_MONTHLY_RECURRENCE:
        if (!days.empty())
            return refused("it repeats on weekdays of the month (BYDAY), the app on a date");
        return months.empty() ? readMonthly(monthDays, start) : refused("it repeats monthly in one month only");
    case ICAL_WEEKLY_RECURRENCE:
    case ICAL_DAILY_RECURRENCE: {
        if (!monthDays.empty() || !months.empty())
            return refused("it repeats on chosen dates, the app on every day or on weekdays");
        RepeatReading reading = accepted(RepeatKind::Weekdays);
        // A daily rule limited by BYDAY rings on the same days as a weekly one with that list, so
        // only a bare daily rule becomes Daily.
        if (days.empty() && rule.freq == ICAL_DAILY_RECURRENCE)
            return accepted(RepeatKind::Daily);
        // A weekly rule without BYDAY repeats on the start's weekday: a start on Friday sets flag
        // 5.
        if (days.empty())
            reading.weekdays[static_cast<std::size_t>(weekdayOf(start))] = 1;
        else if (!weekdayFlags(days, reading.weekdays))
            return refused("it repeats on numbered weekdays (\"the second Monday\"), the app on every one");
        return reading;
    }
    case ICAL_HOURLY_RECURRENCE:
        if (!days.empty() || !monthDays.empty() || !months.empty())
            return refused("it repeats hourly on chosen days only, the app every hour");
        return accepted(RepeatKind::Hourly);
    default:
        return refused("it repeats every minute or second, the app at most every hour");
    }
}
}

// The kind is worked out from the fields by repeatKindOf rather than stored. Timers and one-shots
// fall through to the empty string, which tells the caller that there is no rule to write.
std::string ruleOf(const schedule::AlarmTime& time)
{
    switch (schedule::repeatKindOf(time.altimer, time.weekOn, time.year, time.month, time.day, time.hour24)) {
    case RepeatKind::Hourly:
        return "FREQ=HOURLY";
    case RepeatKind::Weekdays: {
        std::string days;
        // Walks the flags Sunday first, so Monday and Wednesday give "MO,WE"; the comma is added
        // only once a day is already in the list.
        for (std::size_t day = 0; day < 7; ++day)
            if (time.weekdays[day] == 1)
                days += (days.empty() ? "" : ",") + std::string(dayNames[day]);
        return "FREQ=WEEKLY;BYDAY=" + days;
    }
    case RepeatKind::Daily:
        return "FREQ=DAILY";
    case RepeatKind::MonthlyLastDay:
        return "FREQ=MONTHLY;BYMONTHDAY=-1";
    case RepeatKind::MonthlyFixedDay:
        return "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(time.day);
    case RepeatKind::Annual:
        return "FREQ=YEARLY";
    case RepeatKind::Timer:
    case RepeatKind::OneShot:
        break;
    }
    return {};
}

RepeatReading readRule(const icalrecurrencetype& rule, const schedule::WallMoment& start)
{
    // Tested before the other parts, so that a rule without a frequency gets this reason and not
    // one about its interval or lists.
    if (rule.freq == ICAL_NO_RECURRENCE)
        return refused("its rule names no frequency");
    if (std::string part = unsupportedPart(rule); !part.empty())
        return refused(part);
    return readByFrequency(rule, start);
}

std::array<int, 7> shiftWeekdays(const std::array<int, 7>& weekdays, int days)
{
    std::array<int, 7> shifted {};
    // The second + 7 and % 7 keep the index in 0 to 6, because % keeps the sign in C++: Sunday
    // moved by -1 gives -1, then 6, Saturday.
    for (int day = 0; day < 7; ++day)
        shifted[static_cast<std::size_t>(((day + days) % 7 + 7) % 7)] = weekdays[static_cast<std::size_t>(day)];
    return shifted;
}

// Does not look at reading.expressible. A refused reading still has the default kind OneShot and
// would come out as a single ring on the date of moment, so callers have to test it first.
schedule::AlarmTime timeOf(const RepeatReading& reading, const schedule::WallMoment& moment, const schedule::WallMoment& now)
{
    schedule::AlarmTime time;
    time.altimer = schedule::kindAlarm;
    time.onoff = 1;
    time.minute = moment.minute;
    time.second = moment.second;
    const int every = schedule::everyMarker;
    // First with today's date in the parts the repeat does not use, then with its next ring's.
    time.year = now.year;
    time.month = now.month;
    time.day = now.day;
    time.hour24 = moment.hour;
    switch (reading.kind) {
    case RepeatKind::OneShot:
    case RepeatKind::Timer:
        time.year = moment.year;
        time.month = moment.month;
        time.day = moment.day;
        break;
    case RepeatKind::Annual:
        time.year = every;
        time.month = moment.month;
        time.day = moment.day;
        break;
    // The month becomes a marker while the year stays a real number; the day is either the
    // last-day marker or a fixed day.
    case RepeatKind::MonthlyFixedDay:
    case RepeatKind::MonthlyLastDay:
        time.month = every;
        time.day = reading.kind == RepeatKind::MonthlyLastDay ? schedule::lastDayMarker : reading.monthDay;
        break;
    case RepeatKind::Daily:
        time.day = every;
        break;
    case RepeatKind::Weekdays:
        time.weekOn = 1;
        time.weekdays = reading.weekdays;
        break;
    case RepeatKind::Hourly:
        time.hour24 = every;
        break;
    }
    // A one-shot keeps the date it was given. An annual repeat has a marker in its year, which the
    // assignment below would overwrite with a real year.
    if (reading.kind != RepeatKind::OneShot && reading.kind != RepeatKind::Annual) {
        // nextRingAfter reads the markers set above, so this has to follow the switch. With no
        // next ring, today's date stays.
        if (auto next = schedule::nextRingAfter(time, now)) {
            time.year = next->year;
            // Markers are what make the entry repeat, so only parts holding a real number take the
            // next ring's date. A daily entry gets a new year and month but keeps its day marker.
            if (!schedule::isEvery(time.month))
                time.month = next->month;
            if (!schedule::isDayMarker(time.day))
                time.day = next->day;
        }
    }
    // The dial of the hour the editor shows beside it.
    time.ampm = !schedule::isEvery(time.hour24) && time.hour24 >= 12 ? 1 : 0;
    // Hours 0 and 12 both show as 12, told apart by ampm; 13 becomes 1 with ampm 1. An hourly
    // entry has the marker here too.
    time.hour12 = schedule::isEvery(time.hour24) ? every : (time.hour24 % 12 == 0 ? 12 : time.hour24 % 12);
    return time;
}

} // namespace calendar
