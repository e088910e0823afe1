/*
 * Starts one JVM for the test process on first use and routes the tests' calls into Java static
 * methods. The typed host calls share one path: find the class, find the method, run the call,
 * then report and clear any exception and drop the class reference. Calls into the activity class
 * take the same steps with a variable argument list. A failed lookup or a thrown exception marks
 * the running test as failed but lets it go on, so the calls that return a value fall back to
 * false or an empty string.
 */
#include "support/TestJvm.h"

#include "shell/desktop/JvmLauncher.h"

#include <gtest/gtest.h>
#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testjvm {

namespace {
constexpr const char* hostClass = "com/brellix/zarvid/test/RecordingHost";

JavaVM* startVm()
{
    desktop::JvmLauncher launcher;
    launcher.setClassPath(APP_TEST_CLASSPATH);
    launcher.setLibraryPath(APP_TEST_LIBRARY_DIR);
    // With this option the JVM checks the arguments and state of JNI calls and prints its
    // complaints, which tests can then look for in the captured output.
    launcher.addOption("-Xcheck:jni");
    std::string error;
    JavaVM* javaVm = launcher.start(&error);
    if (!javaVm) {
        std::fprintf(stderr, "cannot start the test JVM: %s\n", error.c_str());
        // Nothing here can work without a VM, and vm() has no way to report a failure, so the
        // whole process stops.
        std::abort();
    }
    return javaVm;
}

jclass findClass(JNIEnv* e, const char* name)
{
    jclass cls = e->FindClass(name);
    // The exception must be cleared before further JNI calls are made. ADD_FAILURE doesn't leave
    // the function, hence the null return for the caller to test.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "class " << name << " not found";
        return nullptr;
    }
    return cls;
}

// The method of the test double, or null (with a test failure).
jmethodID hostMethod(JNIEnv* e, jclass cls, const char* method, const char* signature)
{
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "method " << method << signature << " not found";
        return nullptr;
    }
    return id;
}

// The callable gets the environment, the class and the method id, and runs only when both lookups
// succeed; otherwise a result captured by the caller keeps its initial value.
template<typename Call>
void withHost(const char* method, const char* signature, Call call)
{
    JNIEnv* e = env();
    jclass cls = findClass(e, hostClass);
    if (!cls)
        return;
    if (jmethodID id = hostMethod(e, cls, method, signature))
        call(e, cls, id);
    // This runs straight after the call, so an exception thrown by the Java method is charged to
    // the test that made the call.
    expectNoPendingException();
    e->DeleteLocalRef(cls);
}

// Counts the roots that are JNI local references and follows nothing further.
jint JNICALL countLocalReference(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* /*info*/, jlong /*classTag*/,
    jlong /*referrerClassTag*/, jlong /*size*/, jlong* /*tag*/, jlong* /*referrerTag*/, jint /*length*/, void* data)
{
    // The data pointer is the address of the counter in localReferences(), passed through by
    // FollowReferences.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL)
        ++*static_cast<int*>(data);
    return 0;
}
} // namespace

JavaVM* vm()
{
    // The static local is initialized on the first call only, so later callers get the same VM.
    static JavaVM* javaVm = startVm();
    return javaVm;
}

JNIEnv* env()
{
    // GetEnv doesn't attach a thread: on one the VM doesn't know, the pointer stays null, so
    // callers must be on an attached thread.
    void* e = nullptr;
    vm()->GetEnv(&e, JNI_VERSION_1_4);
    return static_cast<JNIEnv*>(e);
}

void expectNoPendingException()
{
    JNIEnv* e = env();
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "a Java exception is pending";
    }
}

int localReferences()
{
    void* ti = nullptr;
    // The same GetEnv call hands out a JVMTI environment when asked for a JVMTI version; each call
    // here creates one, which is disposed of below.
    if (vm()->GetEnv(&ti, JVMTI_VERSION_1_2) != JNI_OK)
        return -1;
    auto* jvmti = static_cast<jvmtiEnv*>(ti);
    jvmtiCapabilities capabilities {};
    // FollowReferences may only be used by an environment that holds this capability.
    capabilities.can_tag_objects = 1;
    int count = -1;
    if (jvmti->AddCapabilities(&capabilities) == JVMTI_ERROR_NONE) {
        jvmtiHeapCallbacks callbacks {};
        callbacks.heap_reference_callback = countLocalReference;
        // Counting starts from zero only once the capability is granted; until then -1 stands for
        // a refusal, so 0 really means no local references.
        count = 0;
        // Without a starting object the walk begins at the heap roots, where JNI local references
        // are found.
        if (jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE)
            count = -1;
    }
    jvmti->DisposeEnvironment();
    return count;
}

void hostCall(const char* method)
{
    withHost(method, "()V", [](JNIEnv* e, jclass cls, jmethodID id) { e->CallStaticVoidMethod(cls, id); });
}

void hostCallInt(const char* method, int value)
{
    withHost(method, "(I)V",
        [value](JNIEnv* e, jclass cls, jmethodID id) { e->CallStaticVoidMethod(cls, id, static_cast<jint>(value)); });
}

void hostCallInts(const char* method, int first, int second)
{
    withHost(method, "(II)V", [first, second](JNIEnv* e, jclass cls, jmethodID id) {
        e->CallStaticVoidMethod(cls, id, static_cast<jint>(first), static_cast<jint>(second));
    });
}

void hostCallFloat(const char* method, float value)
{
    withHost(method, "(F)V",
        [value](JNIEnv* e, jclass cls, jmethodID id) { e->CallStaticVoidMethod(cls, id, static_cast<jfloat>(value)); });
}

void hostCallString(const char* method, const char* text)
{
    withHost(method, "(Ljava/lang/String;)V", [text](JNIEnv* e, jclass cls, jmethodID id) {
        jstring argument = text ? e->NewStringUTF(text) : nullptr;
        e->CallStaticVoidMethod(cls, id, argument);
        if (argument)
            e->DeleteLocalRef(argument);
    });
}

bool hostBool(const char* method)
{
    bool result = false;
    withHost(method, "()Z",
        [&result](JNIEnv* e, jclass cls, jmethodID id) { result = e->CallStaticBooleanMethod(cls, id) == JNI_TRUE; });
    return result;
}

std::string hostString(const char* method)
{
    std::string result;
    withHost(method, "()Ljava/lang/String;", [&result](JNIEnv* e, jclass cls, jmethodID id) {
        auto text = static_cast<jstring>(e->CallStaticObjectMethod(cls, id));
        // Returning early leaves the result empty; a pending exception is then reported by
        // withHost.
        if (e->ExceptionCheck() || !text)
            return;
        // Plain ASCII lines: the JVM's own conversion is good enough here.
        const char* chars = e->GetStringUTFChars(text, nullptr);
        if (chars) {
            // The text is copied before the release, since the JVM's buffer may not be used
            // afterwards.
            result = chars;
            e->ReleaseStringUTFChars(text, chars);
        }
        e->DeleteLocalRef(text);
    });
    return result;
}

void activityCall(const char* method, const char* signature, ...)
{
    JNIEnv* e = env();
    jclass cls = findClass(e, "com/brellix/zarvid/zarvid");
    if (!cls)
        return;
    if (jmethodID id = hostMethod(e, cls, method, signature)) {
        // The arguments go on to the JVM unchecked, so their types and number must match the
        // signature string.
        va_list arguments;
        va_start(arguments, signature);
        e->CallStaticVoidMethodV(cls, id, arguments);
        va_end(arguments);
    }
    expectNoPendingException();
    e->DeleteLocalRef(cls);
}

} // namespace testjvm
