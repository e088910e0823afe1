#pragma once
// A timer's length from the editor's pickers, its end moment, and pausing and resuming it.

#include "schedule/AlarmTime.h"
#include "schedule/TimeTexts.h"

namespace schedule {

// Hundreds, tens and units of days, hours and minutes → minutes. Wide, since
// a paused timer's stored days come from the database and may be anything.
long long timerDurationMinutes(int hundreds, int tens, int days, int hours, int minutes);

// now + the duration, with the seconds of now, from one reading of the clock.
// Zeroed fields when the C library cannot represent the moment.
EndMoment timerEndFromDuration(int hundreds, int tens, int days, int hours, int minutes);

// The real time left until a running timer's end (all 0 once it has passed), as the
// list, the editor and the announcement show it.
TimeLeft timerTimeLeft(const WallMoment& end);

// The time left of a running timer, stored when it is paused (all 0 once its end has passed).
struct PausedTimer {
    int offDay = 0;
    int offHour = 0;
    int offMinute = 0;
    int offSecond = 0;
    bool operator==(const PausedTimer&) const = default;
};
PausedTimer pauseTimer(const WallMoment& end);

// The new end moment of a paused timer resumed now.
EndMoment resumeTimer(const PausedTimer& paused);

// Writes a pause or a resume into the entry's fields, as the record and the row dictionary keep them.
void applyPause(AlarmTime& timer, const PausedTimer& paused);
void applyResume(AlarmTime& timer, const EndMoment& end);

} // namespace schedule
