#pragma once
// The time fields of an alarm or timer record, with the markers that make them repeat.

#include "schedule/RepeatRule.h"
#include "schedule/WallMoment.h"

#include <array>

namespace schedule {

struct AlarmTime {
    int altimer = kindAlarm;
    int weekOn = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour24 = 0;
    int minute = 0;
    int second = 0;
    int ampm = 0;
    int hour12 = 0;
    std::array<int, 7> weekdays {}; // Sunday first, 1 = rings that day
    int onoff = 0;
    // Time left of a paused timer.
    int offDay = 0;
    int offHour = 0;
    int offMinute = 0;
    int offSecond = 0;

    WallMoment moment() const { return { year, month, day, hour24, minute, second }; }
    bool operator==(const AlarmTime&) const = default;
};

} // namespace schedule
