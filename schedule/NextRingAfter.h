#pragma once
// The one answer to "when does this entry ring next after that moment", for every kind.

#include "schedule/AlarmTime.h"
#include "schedule/WallMoment.h"

#include <optional>

namespace schedule {

// The first ring moment strictly after `after`, by the entry's repeat kind (the
// rules of forecastRing, whose calendar this shares), or none when the entry
// never rings again:
// - a one-shot alarm or a running timer whose moment is not after `after`;
// - a paused timer (no end moment stored);
// - weekday mode with no day flagged;
// - fields that make no valid moment (a minute of 75, 31 February in a one-shot).
// The hourly kind rings at its minute and second of every hour. A monthly day
// that a month lacks rings in the next month that has it. The switch (onoff)
// is not looked at: whether an entry is armed at all is the caller's business.
std::optional<WallMoment> nextRingAfter(const AlarmTime& alarm, const WallMoment& after);

} // namespace schedule
