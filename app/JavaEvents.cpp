#include "app/JavaEvents.h"

#include "engine/jni/JniHelper.h"

namespace app {

bool runJavaEvents()
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, "com/brellix/engine/EngineRenderer", "runQueuedEvents", "()V"))
        return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    bool threw = engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

} // namespace app
