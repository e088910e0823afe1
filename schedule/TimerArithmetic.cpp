/*
 * Converts between a timer's length and its end moment. A running timer is stored as an end moment
 * and a paused one as the time left: pauseTimer and resumeTimer compute the one from the other,
 * and applyPause and applyResume write the result and zero the other form. Neither apply function
 * touches onoff.
 */
#include "schedule/TimerArithmetic.h"

#include "engine/platform/Clock.h"

namespace schedule {

namespace {
// Both failures, an overflowing sum and a moment that cannot be converted, return zeroed fields;
// year 0 then means that there is no end moment.
EndMoment endAt(long long offsetSeconds)
{
    long long now = static_cast<long long>(engine::Clock::now());
    long long end = 0;
    if (__builtin_add_overflow(now, offsetSeconds, &end))
        return {};
    auto fields = localMoment(static_cast<std::time_t>(end));
    if (!fields)
        return {};
    EndMoment moment;
    moment.year = fields->year;
    moment.month = fields->month;
    moment.day = fields->day;
    moment.hour24 = fields->hour;
    moment.minute = fields->minute;
    moment.second = fields->second;
    // On the 12-hour dial 0 becomes 12 am, 12 stays 12 pm and 15 becomes 3 pm.
    moment.hour12 = fields->hour == 0 ? 12 : (fields->hour > 12 ? fields->hour - 12 : fields->hour);
    moment.pm = fields->hour >= 12 ? 1 : 0;
    return moment;
}
}

long long timerDurationMinutes(int hundreds, int tens, int days, int hours, int minutes)
{
    // For example, 1 ten, 2 days, 3 hours and 4 minutes make 14400 + 2880 + 180 + 4 = 17464.
    return 144000LL * hundreds + 14400LL * tens + 1440LL * days + 60LL * hours + minutes;
}

EndMoment timerEndFromDuration(int hundreds, int tens, int days, int hours, int minutes)
{
    return endAt(timerDurationMinutes(hundreds, tens, days, hours, minutes) * 60);
}

TimeLeft timerTimeLeft(const WallMoment& end)
{
    return splitSeconds(secondsUntilTimerEnd(end).value_or(0));
}

PausedTimer pauseTimer(const WallMoment& end)
{
    TimeLeft left = timerTimeLeft(end);
    return { left.days, left.hours, left.minutes, left.seconds };
}

EndMoment resumeTimer(const PausedTimer& paused)
{
    long long total = static_cast<long long>(paused.offSecond) + 60LL * paused.offMinute + 3600LL * paused.offHour
        + 86400LL * paused.offDay;
    return endAt(total);
}

void applyPause(AlarmTime& timer, const PausedTimer& paused)
{
    // Year 0 is what makes timerRowTexts show the off fields instead of counting down.
    timer.year = timer.month = timer.day = timer.hour24 = timer.minute = timer.second = timer.ampm = timer.hour12 = 0;
    timer.offDay = paused.offDay;
    timer.offHour = paused.offHour;
    timer.offMinute = paused.offMinute;
    timer.offSecond = paused.offSecond;
}

void applyResume(AlarmTime& timer, const EndMoment& end)
{
    timer.year = end.year;
    timer.month = end.month;
    timer.day = end.day;
    timer.hour24 = end.hour24;
    timer.minute = end.minute;
    timer.second = end.second;
    timer.ampm = end.pm;
    timer.hour12 = end.hour12;
    timer.offDay = timer.offHour = timer.offMinute = timer.offSecond = 0;
}

} // namespace schedule
