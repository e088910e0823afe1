#include "bridge/JniBridge.h"

#include "bridge/JniLookup.h"

#include "engine/platform/Log.h"

namespace app {

bool findActivityMethod(engine::JniMethodInfo& info, const char* methodName, const char* signature)
{
    JNIEnv* env = engine::JniHelper::envOfAttachedThread();
    // A null here is logged but does not end the lookup, since attaching below may still supply an
    // environment.
    if (!env)
        engine::logMessage(engine::LogPriority::Debug, jniLogTag, "Failed to get the environment using GetEnv()");
    // Attaching is tried even when the first query succeeded. If it fails, an environment found
    // above stays in use.
    if (JNIEnv* attached = engine::JniHelper::attachCurrentThread())
        env = attached;
    else
        engine::logMessage(engine::LogPriority::Debug, jniLogTag, "Failed to get the environment using AttachCurrentThread()");
    if (!env)
        return false;

    jclass cls = env->FindClass(activityClassPath);
    // FindClass leaves an exception pending when it fails, and most JNI calls are forbidden in
    // that state. The clear stands first in the condition so that it also runs when cls is null.
    if (engine::JniHelper::clearException(env) || !cls) {
        if (cls)
            env->DeleteLocalRef(cls);
        engine::logMessage(engine::LogPriority::Debug, jniLogTag, "Failed to find class of %s", activityClassPath);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    // A missing method raises a Java exception too. The class reference is deleted here because a
    // caller that gets false releases nothing.
    if (engine::JniHelper::clearException(env) || !method) {
        env->DeleteLocalRef(cls);
        engine::logMessage(engine::LogPriority::Debug, jniLogTag, "Failed to find static method id of %s", methodName);
        return false;
    }
    // The fields are written only on full success, so a failed lookup leaves info as it was.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

} // namespace app

namespace {

using app::jniLogTag;

bool activityMethod(engine::JniMethodInfo& info, const char* methodName, const char* signature)
{
    return app::findActivityMethod(info, methodName, signature);
}

bool helperMethod(engine::JniMethodInfo& info, const char* methodName, const char* signature)
{
    return engine::JniHelper::getStaticMethodInfo(info, app::helperClassPath, methodName, signature);
}

// After the call: a Java exception must not stay pending on the GL thread.
// Returns true when the call went through without one.
bool finishCall(engine::JniMethodInfo& info, const char* methodName)
{
    bool threw = engine::JniHelper::clearException(info.env);
    // On an attached native thread, local references pile up until it detaches unless they are
    // deleted. After this, info.classID must not be used again.
    info.env->DeleteLocalRef(info.classID);
    if (threw)
        engine::logMessage(engine::LogPriority::Debug, jniLogTag, "Exception thrown by %s", methodName);
    return !threw;
}

int callActivityInt(const char* methodName)
{
    engine::JniMethodInfo info;
    if (!activityMethod(info, methodName, "()I"))
        return 0;
    jint result = info.env->CallStaticIntMethod(info.classID, info.methodID);
    // The result of a call that threw is undefined, so it is dropped for 0. Callers cannot tell
    // that 0 from one returned by Java.
    return finishCall(info, methodName) ? static_cast<int>(result) : 0;
}

void callHelperVoid(const char* methodName)
{
    engine::JniMethodInfo info;
    if (!helperMethod(info, methodName, "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    finishCall(info, methodName);
}

} // namespace

int getCurrentActivityJni()
{
    return callActivityInt("getCurrentActivity");
}

int getCurrentSlotJni()
{
    return callActivityInt("getCurrentSlot");
}

int getRingFadeSecondsJni()
{
    return callActivityInt("getRingFadeSeconds");
}

void setVolumeRestoreJni()
{
    engine::JniMethodInfo info;
    // This method is looked up in the activity class, so callHelperVoid, which searches the helper
    // class, cannot serve here.
    if (!activityMethod(info, "setVolumeRestore", "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    finishCall(info, "setVolumeRestore");
}

void toastJni(const char* text)
{
    // No text, no notice: there is nothing to show.
    if (!text)
        return;
    engine::JniMethodInfo info;
    if (!helperMethod(info, "onToast", "(Ljava/lang/String;)V"))
        return;
    jstring argument = engine::JniHelper::newString(info.env, text);
    // Without the string the Java method is not called and the shared clean-up below is not
    // reached, so the class reference is released here.
    if (!argument) {
        info.env->DeleteLocalRef(info.classID);
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID, argument);
    // The steps of finishCall are written out because a second local reference, the string, has to
    // go as well.
    bool threw = engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(argument);
    info.env->DeleteLocalRef(info.classID);
    if (threw)
        engine::logMessage(engine::LogPriority::Debug, jniLogTag, "Exception thrown by %s", "onToast");
}

std::string getVersionJni()
{
    static const std::string notFound = "version not found";
    engine::JniMethodInfo info;
    if (!helperMethod(info, "getVersion", "()Ljava/lang/String;"))
        return notFound;
    auto version = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    JNIEnv* env = info.env;
    // finishCall deletes only the class reference; a returned string is a reference of its own and
    // is released separately on each path.
    if (!finishCall(info, "getVersion")) {
        if (version)
            env->DeleteLocalRef(version);
        return notFound;
    }
    // A Java part without a version is as good as none.
    if (!version)
        return notFound;
    // The characters are copied into a std::string before the Java reference is deleted.
    std::string text = engine::JniHelper::jstringToString(env, version);
    env->DeleteLocalRef(version);
    return text;
}

void registerJni(const int& rowid, const int& code)
{
    engine::JniMethodInfo info;
    if (!helperMethod(info, "register", "(II)V"))
        return;
    // CallStaticVoidMethod is variadic, so the compiler converts nothing to the Java parameter
    // types; the casts supply the two jint values that "(II)V" reads.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(rowid), static_cast<jint>(code));
    finishCall(info, "register");
}

void requestJni()
{
    callHelperVoid("request");
}

void functionMp3Jni()
{
    callHelperVoid("functionMp3");
}

float getDisplaySizeJni()
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, app::engineHelperClassPath, "getDisplayInch", "()F"))
        return -1;
    jfloat inches = info.env->CallStaticFloatMethod(info.classID, info.methodID);
    // Failure gives -1 rather than 0, so a 0 reported by Java still reaches the caller as a
    // result.
    return finishCall(info, "getDisplayInch") ? static_cast<float>(inches) : -1.0f;
}

void functionRecJni()
{
    callHelperVoid("functionRec");
}
