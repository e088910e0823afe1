// The alarm service's one way into the calendar: the Java part asks the core for
// an entry's next ring moment instead of carrying a second copy of the rules.
// Pure arithmetic on its arguments, with no engine state: callable from the
// service's own thread.

#include "schedule/NextRingAfter.h"

#include <jni.h>

namespace {

// The entry as the Java side packs it: altimer, weekOn, year, month, day,
// hour24, minute, second, then the seven weekday flags from Sunday.
constexpr jsize entryLength = 15;
constexpr jsize momentLength = 6;

} // namespace

extern "C" {

// Returns {year, month, day, hour, minute, second}, or null when the entry never
// rings again after the moment or the arrays have the wrong length.
JNIEXPORT jintArray JNICALL Java_com_brellix_zarvid_desktop_service_RingCalendar_nextRingAfter(JNIEnv* env, jclass,
    jintArray entry, jintArray after)
{
    if (!entry || !after || env->GetArrayLength(entry) != entryLength || env->GetArrayLength(after) != momentLength)
        return nullptr;
    jint e[entryLength] = {};
    jint a[momentLength] = {};
    env->GetIntArrayRegion(entry, 0, entryLength, e);
    env->GetIntArrayRegion(after, 0, momentLength, a);
    if (env->ExceptionCheck())
        return nullptr;

    schedule::AlarmTime alarm;
    alarm.altimer = e[0];
    alarm.weekOn = e[1];
    alarm.year = e[2];
    alarm.month = e[3];
    alarm.day = e[4];
    alarm.hour24 = e[5];
    alarm.minute = e[6];
    alarm.second = e[7];
    for (int d = 0; d < 7; ++d)
        alarm.weekdays[static_cast<std::size_t>(d)] = e[8 + d];
    schedule::WallMoment from { a[0], a[1], a[2], a[3], a[4], a[5] };

    std::optional<schedule::WallMoment> next = schedule::nextRingAfter(alarm, from);
    if (!next)
        return nullptr;
    jint fields[momentLength] = { next->year, next->month, next->day, next->hour, next->minute, next->second };
    jintArray result = env->NewIntArray(momentLength);
    if (!result)
        return nullptr; // OutOfMemoryError is pending for the caller
    env->SetIntArrayRegion(result, 0, momentLength, fields);
    return result;
}

} // extern "C"
