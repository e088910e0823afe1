#pragma once
// A local wall-clock moment at one-second resolution, and the calendar arithmetic on it.

#include "schedule/RepeatRule.h"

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

// Now, from the engine's clock, as local wall-clock fields.
WallMoment nowMoment();
WallMoment momentFromTm(const std::tm& fields);
// Local wall-clock fields of an epoch moment (TZ honoured); none when the C
// library cannot represent it.
std::optional<WallMoment> localMoment(std::time_t moment);

// The epoch second a local wall-clock moment stands for (TZ honoured). A
// moment skipped by a clock change (02:15 on the spring-forward night) stands
// for the first moment that exists after it, the change itself; one that
// occurs twice (autumn) for its first occurrence. The fields of now stand for
// now itself, so the repeated hour is told apart while it runs. None for an
// invalid moment.
std::optional<std::time_t> epochOf(const WallMoment& moment);
// A running timer's end: as above, except that an end that occurs twice stands
// for its second occurrence. The end is stored as the local fields of start +
// length, which cannot tell the two apart; of the two, the second one never
// ends a timer before its length is over (a two-hour timer started at 00:30 on
// the autumn night in New York ends at the second 01:30), and the alarm service
// rings it by the same rule, so the time left shown is the time until it rings.
std::optional<std::time_t> epochOfTimerEnd(const WallMoment& end);
// end − now (or − from) in real seconds by that rule; none for an invalid moment.
std::optional<long long> secondsUntilTimerEnd(const WallMoment& end);
std::optional<long long> secondsUntilTimerEnd(const WallMoment& from, const WallMoment& end);

// to − from in real seconds (clock changes in between counted as they
// happen); none when either moment is invalid.
std::optional<long long> secondsBetween(const WallMoment& from, const WallMoment& to);
// to − from on the wall clock, the calendar's arithmetic with no clock change.
std::optional<long long> wallSecondsBetween(const WallMoment& from, const WallMoment& to);
// moment − now; none for an invalid moment.
std::optional<long long> secondsUntil(const WallMoment& moment);
// A moment has passed when it is not after now; an invalid moment counts as passed.
bool hasPassed(const WallMoment& moment);
bool hasPassed(const WallMoment& moment, const WallMoment& now);

// The wall-clock moment `seconds` later (earlier when negative) by the
// calendar, with no clock change: the same time of day a day later is
// `24 * 3600` on. None when the moment is invalid or the result leaves the
// date library's range.
std::optional<WallMoment> addSeconds(const WallMoment& moment, long long seconds);

// The local moment `seconds` of real time after `moment` (TZ honoured): a
// two-hour timer started at 01:30 on the spring-forward night ends at 04:30.
std::optional<WallMoment> addRealSeconds(const WallMoment& moment, long long seconds);

} // namespace schedule
