#pragma once
// Static calls on the Java test class com.brellix.zarvid.desktop.media.MediaProbe.

#include "support/TestJvm.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <cstdarg>
#include <string>

namespace mediaprobe {

// A void static method; jstring arguments are made from the C strings given
// for each 'S' in `kinds` ("S" a string, "I" an int, "Z" a bool).
inline void call(const char* method, const char* signature, const char* kinds, ...)
{
    JNIEnv* env = testjvm::env();
    jclass probe = env->FindClass("com/brellix/zarvid/desktop/media/MediaProbe");
    if (!probe) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "no MediaProbe";
        return;
    }
    jmethodID id = env->GetStaticMethodID(probe, method, signature);
    if (!id) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        env->DeleteLocalRef(probe);
        ADD_FAILURE() << "no MediaProbe." << method << signature;
        return;
    }
    jvalue arguments[4] = {};
    jstring strings[4] = {};
    va_list rest;
    va_start(rest, kinds);
    for (int i = 0; kinds[i] && i < 4; ++i) {
        if (kinds[i] == 'S')
            arguments[i].l = strings[i] = env->NewStringUTF(va_arg(rest, const char*));
        else if (kinds[i] == 'I')
            arguments[i].i = va_arg(rest, int);
        else
            arguments[i].z = va_arg(rest, int) ? JNI_TRUE : JNI_FALSE;
    }
    va_end(rest);
    env->CallStaticVoidMethodA(probe, id, arguments);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "MediaProbe." << method << " threw";
    }
    for (jstring s : strings)
        if (s)
            env->DeleteLocalRef(s);
    env->DeleteLocalRef(probe);
}

// A static boolean method without arguments.
inline bool ask(const char* method)
{
    JNIEnv* env = testjvm::env();
    jclass probe = env->FindClass("com/brellix/zarvid/desktop/media/MediaProbe");
    jmethodID id = probe ? env->GetStaticMethodID(probe, method, "()Z") : nullptr;
    bool answer = id && env->CallStaticBooleanMethod(probe, id);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "MediaProbe." << method << " failed";
        answer = false;
    }
    if (probe)
        env->DeleteLocalRef(probe);
    return answer;
}

} // namespace mediaprobe
