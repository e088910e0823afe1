#include "app/JavaEvents.h"

#include "engine/jni/JniHelper.h"

#include <atomic>

namespace app {

namespace {
// Set at start: whatever was posted before the library could be told runs with the first frame.
std::atomic<bool> posted { true };
std::atomic<void (*)()> eventWaker { nullptr };
}

void javaEventPosted()
{
    posted = true;
    if (void (*waker)() = eventWaker.load())
        waker();
}

void setJavaEventWaker(void (*waker)())
{
    eventWaker = waker;
}

bool runJavaEvents()
{
    // Cleared before the run: a post that comes while the queue drains runs next time.
    if (!posted.exchange(false))
        return true;
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, "com/brellix/engine/EngineRenderer", "runQueuedEvents", "()V")) {
        posted = true;
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    bool threw = engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

} // namespace app

extern "C" JNIEXPORT void JNICALL Java_com_brellix_engine_EngineRenderer_nativeEventPosted(JNIEnv*, jclass)
{
    app::javaEventPosted();
}
