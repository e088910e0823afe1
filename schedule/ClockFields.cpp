/*
 * Reads local clock fields at a shifted moment, computes the weekday of a date and breaks a span
 * of seconds into days, hours, minutes and seconds. getTime moves the current epoch time by the
 * offset first and converts to local time afterwards, so month ends and clock changes are settled
 * by the conversion and not by arithmetic here. getAfterTimeInteger takes the distance to a moment
 * and hands it to splitSeconds. getTime reads the clock anew on each call, so fields fetched one
 * by one can come from different seconds.
 */
#include "schedule/ClockFields.h"

#include "engine/platform/Clock.h"

#include <climits>
#include <cstdint>

namespace schedule {

namespace {
// The epoch moment now + offset × unit, cut to whole seconds; none on overflow.
std::optional<std::time_t> offsetMoment(long long offset, int unit)
{
    long long now = static_cast<long long>(engine::Clock::now());
    long long shift = 0;
    switch (unit) {
    case UnitSeconds:
        shift = offset;
        break;
    case UnitMinutes:
        // Widening after the 32-bit cut keeps the product in range; an offset of 4294967297
        // minutes counts as 1.
        shift = static_cast<long long>(static_cast<std::int32_t>(offset)) * 60;
        break;
    case UnitHours:
        shift = static_cast<long long>(static_cast<std::int32_t>(offset)) * 3600;
        break;
    case UnitMilliseconds:
        // Floor, so that −1 ms lies in the second before now.
        shift = offset / 1000 - ((offset % 1000) < 0 ? 1 : 0);
        break;
    default:
        break;
    }
    long long result = 0;
    if (__builtin_add_overflow(now, shift, &result))
        return std::nullopt;
    return static_cast<std::time_t>(result);
}
}

int getTime(int kind, long long offset, int unit)
{
    if (kind < FieldSecond || kind > FieldLibraryWeekday)
        return -1;
    auto moment = offsetMoment(offset, unit);
    if (!moment)
        return -1;
    std::tm fields = engine::Clock::localTime(*moment);
    // A converted date has a day from 1 to 31, so 0 marks a failed conversion.
    if (fields.tm_mday == 0)
        return -1;
    switch (kind) {
    case FieldSecond:
        return fields.tm_sec;
    case FieldMinute:
        return fields.tm_min;
    case FieldHour:
        return fields.tm_hour;
    case FieldHour12:
        return fields.tm_hour == 0 ? 12 : (fields.tm_hour > 12 ? fields.tm_hour - 12 : fields.tm_hour);
    case FieldPm:
        return fields.tm_hour >= 12 ? 1 : 0;
    case FieldDay:
        return fields.tm_mday;
    case FieldMonth:
        return fields.tm_mon + 1;
    case FieldYear:
        return fields.tm_year + 1900;
    case FieldDayOfWeek:
        return getDayOfWeek(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
    case FieldLibraryWeekday:
        return fields.tm_wday;
    default:
        return -1;
    }
}

int getDayOfWeek(int year, int month, int day)
{
    static constexpr int monthOffsets[12] = { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    if (month < 1 || month > 12)
        return -1;
    long long y = year;
    // January and February count towards the year before, which puts the leap day at the end of
    // the counted year. 1 January 2026 gives 2025 + 506 − 20 + 5 + 0 + 1 = 2517, remainder 4, a
    // Thursday.
    if (month < 3)
        y -= 1;
    long long sum = y + y / 4 - y / 100 + y / 400 + monthOffsets[month - 1] + day;
    // Years before 1 or odd days would give a negative remainder.
    return static_cast<int>(((sum % 7) + 7) % 7);
}

TimeLeft splitSeconds(long long seconds)
{
    if (seconds <= 0)
        return {};
    // A difference of representable moments is below 10^12 seconds, so the day count fits.
    return { static_cast<int>(seconds / 86400), static_cast<int>((seconds % 86400) / 3600),
        static_cast<int>((seconds % 3600) / 60), static_cast<int>(seconds % 60) };
}

// Gives one part, not the total: 90061 seconds ahead are 1 day, 1 hour, 1 minute and 1 second, so
// LeftHours yields 1, not 25.
int getAfterTimeInteger(int kind, const WallMoment& moment)
{
    if (kind != LeftSeconds && kind != LeftMinutes && kind != LeftHours && kind != LeftDays)
        return -1;
    TimeLeft left = splitSeconds(secondsUntil(moment).value_or(0));
    switch (kind) {
    case LeftDays:
        return left.days;
    case LeftHours:
        return left.hours;
    case LeftMinutes:
        return left.minutes;
    default:
        return left.seconds;
    }
}

} // namespace schedule
