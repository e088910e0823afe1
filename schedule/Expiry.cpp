#include "schedule/Expiry.h"

namespace schedule {

bool isExpiredOneShot(const AlarmTime& alarm, const WallMoment& now)
{
    if (alarm.altimer != kindAlarm || alarm.weekOn == 1 || alarm.onoff != 1 || alarm.year == 0)
        return false;
    if (alarm.year == everyMarker || alarm.month == everyMarker || alarm.day == everyMarker || alarm.hour24 == everyMarker)
        return false;
    return hasPassed(alarm.moment(), now);
}

bool isExpiredOneShot(const AlarmTime& alarm)
{
    return isExpiredOneShot(alarm, nowMoment());
}

} // namespace schedule
