// A JVM without the Java part's classes: the bridge gives up at once, the app still starts.

#include "app/App.h"
#include "app/GLSurface.h"
#include "bridge/JniBridge.h"
#include "engine/app/Director.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"
#include "support/CapturedOutput.h"
#include "support/LogCapture.h"
#include "support/TestJvm.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The JVM and the loaded core live as long as the process, so the suite loads the library once and
// the tests share it. The check after each test fails that test if it leaves a Java exception
// pending, and clears the exception so that it can't spill into the next one.
class NoJavaPartTest : public ::testing::Test {
protected:
    // The JVM loads the core as a Java part would, and calls its JNI_OnLoad.
    static void SetUpTestSuite()
    {
        // Going through System.load makes the JVM itself run JNI_OnLoad, which gives the core its
        // VM; the first test relies on that.
        JNIEnv* env = testjvm::env();
        jclass system = env->FindClass("java/lang/System");
        jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(APP_TEST_LIBRARY);
        env->CallStaticVoidMethod(system, load, path);
        // A library that can't be loaded throws from System.load; the exception is reported and
        // cleared here, before a test makes its own JNI calls.
        testjvm::expectNoPendingException();
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(system);
    }
    void TearDown() override { testjvm::expectNoPendingException(); }
};

} // namespace

TEST_F(NoJavaPartTest, TheClassesAreReallyMissing)
{
    ASSERT_EQ(engine::JniHelper::getJavaVM(), testjvm::vm());
    JNIEnv* env = testjvm::env();
    // A failed FindClass returns null and also leaves an exception pending, which has to be
    // cleared or TearDown would fail the test.
    EXPECT_EQ(env->FindClass("com/brellix/zarvid/zarvid"), nullptr);
    env->ExceptionClear();
}

TEST_F(NoJavaPartTest, LibraryLoadAsksForJni14)
{
    // The JVM has already called JNI_OnLoad during the suite's setup, so this second call also
    // shows that repeating it keeps the same VM.
    EXPECT_EQ(JNI_OnLoad(testjvm::vm(), nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(engine::JniHelper::getJavaVM(), testjvm::vm());
}

TEST_F(NoJavaPartTest, EveryWrapperReturnsItsFailureValueAndTheActivityClassLogsWhy)
{
    const std::string missingClass = "Failed to find class of com/brellix/zarvid/zarvid";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> logged;
    };
    // An empty list is an expectation too: that wrapper must fail without a message under the
    // "zarvidJni" tag.
    const Case cases[] = {
        { "getCurrentActivityJni", [] { EXPECT_EQ(getCurrentActivityJni(), 0); }, { missingClass } },
        { "getCurrentSlotJni", [] { EXPECT_EQ(getCurrentSlotJni(), 0); }, { missingClass } },
        { "setVolumeRestoreJni", [] { setVolumeRestoreJni(); }, { missingClass } },
        { "toastJni", [] { toastJni("hello"); }, {} },
        { "getVersionJni", [] { EXPECT_EQ(getVersionJni(), "version not found"); }, {} },
        { "registerJni", [] { registerJni(3, 1); }, {} },
        { "requestJni", [] { requestJni(); }, {} },
        { "functionMp3Jni", [] { functionMp3Jni(); }, {} },
        { "getDisplaySizeJni", [] { EXPECT_FLOAT_EQ(getDisplaySizeJni(), -1.0f); }, {} },
        { "functionRecJni", [] { functionRecJni(); }, {} },
    };
    for (const Case& c : cases) {
        // A capture for each row keeps one wrapper's messages from counting for the next.
        LogCapture log;
        c.call();
        EXPECT_EQ(log.messages("zarvidJni"), c.logged) << c.name;
        for (const LogLine& line : log.lines)
            EXPECT_EQ(line.priority, engine::LogPriority::Debug) << c.name;
        // The failed class lookup raises an exception inside the JVM, so a wrapper has to clear it
        // before returning to its caller.
        EXPECT_FALSE(testjvm::env()->ExceptionCheck()) << c.name;
    }
}

TEST_F(NoJavaPartTest, FailedLookupsDrawNoJniComplaints)
{
    CapturedOutput output;
    // Fifty rounds of ten wrappers make 500 calls, so that anything a single call leaves behind
    // has a chance to add up.
    for (int i = 0; i < 50; ++i) {
        getCurrentActivityJni();
        getCurrentSlotJni();
        setVolumeRestoreJni();
        toastJni("x");
        getVersionJni();
        registerJni(1, 1);
        requestJni();
        functionMp3Jni();
        getDisplaySizeJni();
        functionRecJni();
    }
    // Collecting ends before the checks, so the text of a failed expectation goes to the real
    // output.
    std::string said = output.finish();
    EXPECT_THAT(said, Not(HasSubstr("WARNING")));
    EXPECT_THAT(said, Not(HasSubstr("FATAL")));
}

TEST_F(NoJavaPartTest, TheAppOpensOnTheMainScreen)
{
    engine::Director::get().reset();
    engine::Director::get().setOpenGLView(nullptr);
    app::surfaceCreated(1080, 1920);
    // The frame has to run before the scene is asked for; its zero length lets no time pass.
    engine::Director::get().mainLoop(0);
    ASSERT_NE(engine::Director::get().getRunningScene(), nullptr);
    // Tag 1 is the scene that ScreenSwitch::runFirst picks for the activity state 0, the value
    // getCurrentActivityJni returns without the Java classes.
    EXPECT_EQ(engine::Director::get().getRunningScene()->getTag(), 1);
    engine::Director::get().reset();
}
