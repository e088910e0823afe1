// The JVM made on a thread of its own while the program opens its window, then handed to the program's thread.

#include "shell/desktop/JvmStarter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// What the start left behind, copied out because the launcher and the starter are gone once
// startedOnce has returned. The environment is valid only on the thread that called attach, while
// the VM pointer may be used from any thread.
struct Started {
    std::thread::id preparedOn;
    bool classFoundThere = false;
    JNIEnv* env = nullptr;
    JavaVM* vm = nullptr;
    std::string error;
};

// The process's one VM, started the way the program starts it.
const Started& startedOnce()
{
    // A function's static is initialised once, by whichever test asks first, so the tests can run
    // alone or in either order without starting a second VM.
    static const Started started = [] {
        Started result;
        desktop::JvmLauncher launcher;
        launcher.setClassPath(JVM_STARTER_TEST_CLASSPATH);
        desktop::JvmStarter starter(launcher, [&result](JNIEnv* env) {
            // Written on the starter's thread; the test's thread reads it only after attach has
            // returned.
            result.preparedOn = std::this_thread::get_id();
            jclass cls = env->FindClass("com/brellix/zarvid/desktop/DesktopLauncher");
            result.classFoundThere = cls != nullptr;
            if (cls)
                env->DeleteLocalRef(cls);
            // A class that is not found leaves an exception pending, and few JNI calls are allowed
            // until it is cleared.
            env->ExceptionClear();
            return true;
        });
        result.env = starter.attach(&result.error);
        result.vm = starter.vm();
        return result;
    }();
    return started;
}

// Asks Java for Thread.currentThread().getName(), so the answer is the name the VM knows the
// calling thread by. The environment has to be that thread's own.
std::string currentThreadName(JNIEnv* env)
{
    jclass thread = env->FindClass("java/lang/Thread");
    jobject current = env->CallStaticObjectMethod(thread,
        env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;"));
    auto name = static_cast<jstring>(env->CallObjectMethod(current, env->GetMethodID(thread, "getName", "()Ljava/lang/String;")));
    const char* chars = env->GetStringUTFChars(name, nullptr);
    // Copied before the release below, after which the characters may no longer be read.
    std::string text = chars;
    env->ReleaseStringUTFChars(name, chars);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(current);
    env->DeleteLocalRef(thread);
    return text;
}

} // namespace

TEST(JvmStarterTest, PreparesOnItsOwnThreadAndHandsTheVmToTheCaller)
{
    const Started& started = startedOnce();
    ASSERT_NE(started.env, nullptr) << started.error;
    EXPECT_NE(started.preparedOn, std::this_thread::get_id());
    EXPECT_TRUE(started.classFoundThere);
    // The caller is attached under its own environment, as the program's main thread.
    void* own = nullptr;
    // GetEnv attaches nothing: on a thread the VM does not know it returns JNI_EDETACHED, so
    // JNI_OK proves that the caller was attached already.
    ASSERT_EQ(started.vm->GetEnv(&own, JNI_VERSION_1_4), JNI_OK);
    EXPECT_EQ(own, started.env);
    EXPECT_EQ(currentThreadName(started.env), "main");
    jclass cls = started.env->FindClass("com/brellix/zarvid/desktop/DesktopLauncher");
    EXPECT_NE(cls, nullptr) << "the class path is seen from the caller's thread too";
    started.env->ExceptionClear();
    if (cls)
        started.env->DeleteLocalRef(cls);
}

TEST(JvmStarterTest, ASecondVmIsRefusedWithAReasonAndNothingIsPrepared)
{
    // Makes sure the first VM runs even when this test is run by itself; without it the second
    // start would have nothing to collide with.
    ASSERT_NE(startedOnce().vm, nullptr);
    bool prepared = false;
    desktop::JvmStarter second(desktop::JvmLauncher {}, [&prepared](JNIEnv*) {
        prepared = true;
        return true;
    });
    std::string error;
    EXPECT_EQ(second.attach(&error), nullptr);
    EXPECT_EQ(error, "a Java VM already runs in this process");
    EXPECT_EQ(second.vm(), nullptr);
    EXPECT_FALSE(prepared);
}
