#pragma once
// The JNI support: the VM handed over at library load, per-thread environments,
// static method lookup and text conversion between UTF-8 and Java strings.

#include <jni.h>

#include <string>

namespace engine {

// What one static call needs: the calling thread's environment, a local
// reference to the class (the caller deletes it) and the method id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // GetEnv with JNI 1.4; a thread that is not attached yet is attached.
    // Null without a VM or when both fail. Silent: callers that must report
    // the failure use the two steps below.
    static JNIEnv* getEnv();
    // The two steps of getEnv, for callers that report each failure themselves.
    static JNIEnv* envOfAttachedThread();
    static JNIEnv* attachCurrentThread();

    // Looks the static method up; a pending exception from a failed lookup is
    // cleared and nothing is left to release when it returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName, const char* signature);

    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env);

    // UTF-8 to a new local Java string (null on failure, with any exception
    // cleared). Invalid byte sequences become U+FFFD; characters beyond the
    // BMP become surrogate pairs, not the JVM's modified UTF-8.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // A Java string to UTF-8; empty for a null reference.
    static std::string jstringToString(JNIEnv* env, jstring text);

    // The text conversions on their own, for tests.
    static std::u16string utf8ToUtf16(const std::string& utf8);
    static std::string utf16ToUtf8(const std::u16string& utf16);
};

} // namespace engine
