#pragma once
// A local wall-clock moment at one-second resolution, and the calendar arithmetic on it.

#include <ctime>
#include <optional>

namespace schedule {

// Fields as the records store them: month 1 to 12, hour 0 to 23. Values read
// from a record are outside input and may be anything; every operation below
// checks them and answers "no moment" rather than failing.
struct WallMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const WallMoment&) const = default;
};

// A Gregorian date the date library accepts (years 1400 to 9999, the day
// within its month) and a time of day 00:00:00 to 23:59:59.
bool isValidMoment(const WallMoment& moment);
// Days of the month in that year; 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);

// Now, from the engine's clock, as local wall-clock fields.
WallMoment nowMoment();
WallMoment momentFromTm(const std::tm& fields);
// Local wall-clock fields of an epoch moment (TZ honoured); none when the C
// library cannot represent it.
std::optional<WallMoment> localMoment(std::time_t moment);

// to − from in whole seconds, between wall-clock readings (no time-zone or
// daylight-saving correction); none when either moment is invalid.
std::optional<long long> secondsBetween(const WallMoment& from, const WallMoment& to);
// moment − now; none for an invalid moment.
std::optional<long long> secondsUntil(const WallMoment& moment);
// A moment has passed when it is not after now; an invalid moment counts as passed.
bool hasPassed(const WallMoment& moment);
bool hasPassed(const WallMoment& moment, const WallMoment& now);

// The wall-clock moment `seconds` later (earlier when negative); none when the
// moment is invalid or the result leaves the date library's range.
std::optional<WallMoment> addSeconds(const WallMoment& moment, long long seconds);

} // namespace schedule
