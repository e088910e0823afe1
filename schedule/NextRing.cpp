/*
 * Works out when an entry rings next, seen from a given now, and how long that is. forecastRing
 * derives the repeat kind from the stored fields, and each calendar kind builds candidate moments
 * from now's date and the stored time of day. What comes out passes one shared validity check
 * before the time left is split into parts. Hourly entries leave earlier, with a time left but no
 * moment.
 */
#include "schedule/NextRing.h"

#include "schedule/AlarmTime.h"

namespace schedule {

namespace {
// Only the time of day is taken from the last argument; its date is ignored.
WallMoment at(int year, int month, int day, const WallMoment& timeOfDay)
{
    return { year, month, day, timeOfDay.hour, timeOfDay.minute, timeOfDay.second };
}

void nextMonth(int& year, int& month)
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

bool validTimeOfDay(const WallMoment& m)
{
    return m.hour >= 0 && m.hour <= 23 && m.minute >= 0 && m.minute <= 59 && m.second >= 0 && m.second <= 59;
}

std::optional<WallMoment> monthlyLastDay(const WallMoment& fields, const WallMoment& now)
{
    int year = now.year;
    int month = now.month;
    WallMoment candidate = at(year, month, daysInMonth(year, month), fields);
    if (!hasPassed(candidate, now))
        return candidate;
    // No second check is needed: a day in the following month lies after now. On 31 January, once
    // the time is past, this gives 28 or 29 February.
    nextMonth(year, month);
    return at(year, month, daysInMonth(year, month), fields);
}

// Months without the day are skipped; any day from 1 to 31 is met again within three months.
std::optional<WallMoment> monthlyFixedDay(const WallMoment& fields, const WallMoment& now)
{
    if (fields.day < 1 || fields.day > 31)
        return std::nullopt;
    int year = now.year;
    int month = now.month;
    // Step 0 is the current month. The month advances in the loop header, so `continue` moves on
    // too: day 31 asked for in April skips its 30 days and gives 31 May.
    for (int step = 0; step < 13; ++step, nextMonth(year, month)) {
        if (fields.day > daysInMonth(year, month))
            continue;
        WallMoment candidate = at(year, month, fields.day, fields);
        if (!hasPassed(candidate, now))
            return candidate;
    }
    return std::nullopt;
}

// A year without the date (29 February) is skipped; leap years are at most eight years apart.
std::optional<WallMoment> annual(const WallMoment& fields, const WallMoment& now)
{
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 || fields.day > 31)
        return std::nullopt;
    // Nine years ahead covers the longest gap: after 29 February 2096 comes 2104, since 2100 is no
    // leap year.
    for (int year = now.year; year <= now.year + 9; ++year) {
        if (fields.day > daysInMonth(year, fields.month))
            continue;
        WallMoment candidate = at(year, fields.month, fields.day, fields);
        if (!hasPassed(candidate, now))
            return candidate;
    }
    return std::nullopt;
}

TimeLeft hourlyLeft(const WallMoment& fields, const WallMoment& now)
{
    TimeLeft left;
    // With a stored second of 0, the ringing minute's first second gives a difference of 0, which
    // this turns into a full hour.
    left.hours = (now.minute == fields.minute && now.second == 0) ? 1 : 0;
    int difference = (fields.minute * 60 + fields.second) - (now.minute * 60 + now.second);
    // `%` keeps the sign in C++, hence the added 3600. Minute 10 seen from 10:50:00 is 600 - 3000
    // = -2400, which becomes 1200 seconds, or 20 minutes. Odd seconds are dropped.
    left.minutes = (((difference % 3600) + 3600) % 3600) / 60;
    return left;
}
}

// Days from today to the next set weekday, or -1 when none is set. Later days of this week come
// first, then Sunday through today a week on: from Wednesday (3), Monday (1) gives 1 - 3 + 7 = 5.
int weekdayOffset(const std::array<int, 7>& weekdays, const WallMoment& now, int hour, int minute, int second)
{
    int today = getDayOfWeek(now.year, now.month, now.day);
    if (today < 0)
        return -1;
    int offset = -1;
    for (int d = today + 1; d <= 6 && offset < 0; ++d) {
        if (weekdays[d] == 1)
            offset = d - today;
    }
    for (int i = 0; i <= today && offset < 0; ++i) {
        if (weekdays[i] == 1)
            offset = i - today + 7;
    }
    // Today overrides what was found, but only while its time is still ahead; at the exact second
    // it already counts as rung, and today alone then gives 7.
    if (weekdays[today] == 1) {
        bool earlier = now.hour < hour || (now.hour == hour && now.minute < minute)
            || (now.hour == hour && now.minute == minute && now.second < second);
        if (earlier)
            offset = 0;
    }
    return offset;
}

RingForecast forecastRing(const RingRequest& request, const WallMoment& now)
{
    const WallMoment& f = request.fields;
    RingForecast forecast;
    forecast.kind = repeatKindOf(request.altimer, request.weekOn, f.year, f.month, f.day, f.hour);

    switch (forecast.kind) {
    case RepeatKind::Timer:
        // A timer whose end moment is not known yet ends its duration from now, in real time.
        forecast.moment = f.year == 0 ? addRealSeconds(now, request.durationMinutes * 60) : f;
        break;
    case RepeatKind::Hourly:
        // A stored minute or second off the clock face (a damaged record) rings at no minute of the hour.
        if (f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) {
            forecast.valid = false;
            return forecast;
        }
        forecast.left = hourlyLeft(f, now);
        // Returns before the shared check below, which would refuse a forecast without a moment.
        return forecast;
    case RepeatKind::Weekdays: {
        // Leaving the moment empty is how a bad time of day is refused: the check after the switch
        // clears `valid`.
        if (!validTimeOfDay(f))
            break;
        int offset = weekdayOffset(request.weekdays, now, f.hour, f.minute, f.second);
        forecast.moment = addSeconds(at(now.year, now.month, now.day, f), 24LL * 3600 * offset);
        break;
    }
    case RepeatKind::Daily: {
        if (!validTimeOfDay(f))
            break;
        WallMoment today = at(now.year, now.month, now.day, f);
        forecast.moment = hasPassed(today, now) ? addSeconds(today, 24LL * 3600) : std::optional<WallMoment>(today);
        break;
    }
    case RepeatKind::MonthlyLastDay:
        if (validTimeOfDay(f))
            forecast.moment = monthlyLastDay(f, now);
        break;
    case RepeatKind::MonthlyFixedDay:
        if (validTimeOfDay(f))
            forecast.moment = monthlyFixedDay(f, now);
        break;
    case RepeatKind::Annual:
        if (validTimeOfDay(f))
            forecast.moment = annual(f, now);
        break;
    case RepeatKind::OneShot:
        // Taken as stored, even when it is already past; the time left is then all zeros.
        forecast.moment = f;
        break;
    }

    if (!forecast.moment || !isValidMoment(*forecast.moment)) {
        forecast.moment.reset();
        forecast.valid = false;
        return forecast;
    }
    // A timer's end is a real instant (see epochOfTimerEnd); other moments are wall-clock times.
    const auto seconds = forecast.kind == RepeatKind::Timer ? secondsUntilTimerEnd(now, *forecast.moment)
                                                            : secondsBetween(now, *forecast.moment);
    TimeLeft left = splitSeconds(seconds.value_or(0));
    forecast.left = { left.days, left.hours, left.minutes, left.seconds };
    return forecast;
}

} // namespace schedule
