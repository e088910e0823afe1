#pragma once
// The one JVM of a test process, started with -Xcheck:jni, and calls into the Java test double.

#include <jni.h>

#include <string>

namespace testjvm {

// Starts the JVM on first use with the test's class path and library path.
JavaVM* vm();
JNIEnv* env();

// Static calls on com.brellix.zarvid.test.RecordingHost; a Java exception fails the test.
void hostCall(const char* method);
void hostCallInt(const char* method, int value);
void hostCallFloat(const char* method, float value);
void hostCallInts(const char* method, int first, int second);
// A null text passes a null reference.
void hostCallString(const char* method, const char* text);
bool hostBool(const char* method);
std::string hostString(const char* method);

// Calls a static method of the activity class com.brellix.zarvid.zarvid the way
// Java code would, so that the JVM resolves native methods by their JNI names.
void activityCall(const char* method, const char* signature, ...);

// Fails the test when an exception is pending, and clears it.
void expectNoPendingException();

// The JNI local references alive in every thread of the JVM, counted through JVMTI (the JVM's own
// -Xcheck:jni warning about them is gone from recent OpenJDK 17 builds); -1 when JVMTI refuses.
int localReferences();

} // namespace testjvm
