// The alarm service's wait, from the native platform module: each Java WakeTimer owns one
// native timer (by handle), waited on by its scheduler's thread and woken from any other, so
// that one scheduler's wake never ends another's wait.

#include "platform/WakeTimer.h"

#include <jni.h>

#include <limits>
#include <memory>

namespace {

platform::WakeTimer* fromHandle(jlong handle)
{
    return reinterpret_cast<platform::WakeTimer*>(static_cast<std::intptr_t>(handle));
}

} // namespace

extern "C" {

// A new timer's handle; 0 when the system makes no timerfd or eventfd.
JNIEXPORT jlong JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeOpen(JNIEnv*, jclass)
{
    std::unique_ptr<platform::WakeTimer> timer = platform::WakeTimer::system();
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(timer.release()));
}

// Only once no thread waits on it any more.
JNIEXPORT void JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeClose(JNIEnv*, jclass, jlong handle)
{
    delete fromHandle(handle);
}

// deadlineNanos: nanoseconds since the epoch on the wall clock, Long.MIN_VALUE for none.
// Returns a platform::WakeReason number; -1 when there is no timer to wait on.
JNIEXPORT jint JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeWait(JNIEnv*, jclass, jlong handle,
    jlong deadlineNanos)
{
    platform::WakeTimer* timer = fromHandle(handle);
    if (!timer)
        return static_cast<jint>(platform::WakeReason::failed);
    std::optional<std::int64_t> deadline;
    if (deadlineNanos != std::numeric_limits<jlong>::min())
        deadline = deadlineNanos;
    return static_cast<jint>(timer->waitUntil(deadline));
}

JNIEXPORT void JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeWake(JNIEnv*, jclass, jlong handle)
{
    if (platform::WakeTimer* timer = fromHandle(handle))
        timer->wake();
}

// 0: the wall clock's timer, seen at resume; 1: one that wakes a suspended machine.
JNIEXPORT jint JNICALL Java_com_brellix_zarvid_desktop_service_WakeTimer_nativeAbility(JNIEnv*, jclass, jlong handle)
{
    platform::WakeTimer* timer = fromHandle(handle);
    return timer && timer->wakesMachine() ? 1 : 0;
}

} // extern "C"
