#pragma once
// When an entry rings next, by its repeat kind, and how long until then.

#include "schedule/ClockFields.h"
#include "schedule/RepeatRule.h"
#include "schedule/WallMoment.h"

#include <array>
#include <optional>

namespace schedule {

// What the next-ring rules need of an entry. For a timer, the end moment
// (year 0 when only the duration is known) and the duration.
struct RingRequest {
    int altimer = 1;
    int weekOn = 0;
    WallMoment fields; // year, month, day, hour24, minute, second
    std::array<int, 7> weekdays {}; // Sunday first
    long long durationMinutes = 0; // timers only
};

struct RingForecast {
    RepeatKind kind = RepeatKind::OneShot;
    // The next ring moment; none for the hourly kind (which needs none) and
    // when the entry's fields cannot make one (an invalid stored date or time).
    std::optional<WallMoment> moment;
    // Days, hours and minutes left; for the hourly kind by its own rule.
    TimeLeft left;
    // False when the fields could not make a moment (for hourly: a minute or
    // second outside 0 to 59).
    bool valid = true;
};

// The next ring moment as seen at `now`. A monthly entry on a day that a
// month lacks (the 31st in April, the 30th in February) rings in the next
// month that has the day; an annual entry on 29 February rings in the next
// leap year.
RingForecast forecastRing(const RingRequest& request, const WallMoment& now);

// The weekday rule's day offset from today (0 to 7), −1 with no day flagged.
int weekdayOffset(const std::array<int, 7>& weekdays, const WallMoment& now, int hour, int minute, int second);

} // namespace schedule
