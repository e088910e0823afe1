// The alarm service's wait, from the native platform module: one timer for the
// process, waited on by the service's own thread and woken from any other.

#include "platform/WakeTimer.h"

#include <jni.h>

#include <limits>
#include <memory>

namespace {

// Made at the first call: the Java side calls nothing before it needs the wait.
platform::WakeTimer* processTimer()
{
    static std::unique_ptr<platform::WakeTimer> timer = platform::WakeTimer::system();
    return timer.get();
}

} // namespace

extern "C" {

// deadlineNanos: nanoseconds since the epoch on the wall clock, Long.MIN_VALUE for none.
// Returns a platform::WakeReason number; -1 when there is no timer to wait on.
JNIEXPORT jint JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeWait(JNIEnv*, jclass, jlong deadlineNanos)
{
    platform::WakeTimer* timer = processTimer();
    if (!timer)
        return static_cast<jint>(platform::WakeReason::failed);
    std::optional<std::int64_t> deadline;
    if (deadlineNanos != std::numeric_limits<jlong>::min())
        deadline = deadlineNanos;
    return static_cast<jint>(timer->waitUntil(deadline));
}

JNIEXPORT void JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeWake(JNIEnv*, jclass)
{
    if (platform::WakeTimer* timer = processTimer())
        timer->wake();
}

// -1: no timer at all; 0: the wall clock's, seen at resume; 1: one that wakes a suspended machine.
JNIEXPORT jint JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeAbility(JNIEnv*, jclass)
{
    platform::WakeTimer* timer = processTimer();
    if (!timer)
        return -1;
    return timer->wakesMachine() ? 1 : 0;
}

} // extern "C"
