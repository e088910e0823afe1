#include "schedule/Expiry.h"

#include "schedule/NextRing.h"

namespace schedule {

bool isExpiredOneShot(const AlarmTime& alarm, const WallMoment& now)
{
    // Only an alarm (a kind outside 1 and 2 is no one-shot either), switched
    // on, with a stored year; the repeat markers are the one-shot kind's own test.
    if (alarm.altimer != kindAlarm || alarm.onoff != 1 || alarm.year == 0)
        return false;
    if (repeatKindOf(alarm.altimer, alarm.weekOn, alarm.year, alarm.month, alarm.day, alarm.hour24) != RepeatKind::OneShot)
        return false;
    return hasPassed(alarm.moment(), now);
}

bool isExpiredOneShot(const AlarmTime& alarm)
{
    return isExpiredOneShot(alarm, nowMoment());
}

} // namespace schedule
