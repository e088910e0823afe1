#pragma once
// Which one-shot alarms are over and are switched off when the list is filled.

#include "schedule/AlarmTime.h"

namespace schedule {

// A switched-on one-shot alarm (no weekday, yearly, monthly, daily or hourly
// repeat, a stored year) whose moment has passed. A stored moment that is not
// a valid date counts as passed.
bool isExpiredOneShot(const AlarmTime& alarm);
bool isExpiredOneShot(const AlarmTime& alarm, const WallMoment& now);

} // namespace schedule
