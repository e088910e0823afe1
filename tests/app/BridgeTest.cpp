// The wrappers against the real JVM and the Java part with its test double.

#include "bridge/JniBridge.h"
#include "bridge/JniLookup.h"
#include "engine/jni/JniHelper.h"
#include "support/CapturedOutput.h"
#include "support/JavaPart.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs the C++ wrappers through a live JVM into the Java part and compares what that side recorded
// or answered. A test first plants values or a failure with the hostCall functions, then calls the
// wrapper, then reads the record with javapart::calls(). The record grows until "reset", so loops
// that compare it whole reset it first. Failures are checked twice over, by the returned fallback
// value and by the state of the JNI environment and log.
class BridgeTest : public javapart::Test { };

TEST_F(BridgeTest, TheJvmHandsItsVmOverWhenTheJavaPartLoadsTheLibrary)
{
    EXPECT_EQ(javapart::install(), nullptr) << "nothing but the JVM's load may set the VM";
    EXPECT_EQ(engine::JniHelper::getJavaVM(), testjvm::vm());
}

TEST_F(BridgeTest, StateQuestionsAnswerWhatTheJavaPartHolds)
{
    // The two numbers differ in all pairs but the first, so wrappers that answered each other's
    // question would be caught. INT_MAX with INT_MIN covers both ends of jint, where a narrowing
    // on the way would show.
    const std::pair<int, int> states[] = { { 0, 0 }, { 1, 17 }, { 2, 3 }, { 37, 0 }, { -4, 99 }, { INT_MAX, INT_MIN } };
    for (auto [activity, slot] : states) {
        // The record is compared whole below, so calls left from the previous pair would give four
        // entries where two are expected.
        testjvm::hostCall("reset");
        testjvm::hostCallInt("setActivity", activity);
        testjvm::hostCallInt("setSlot", slot);
        EXPECT_EQ(getCurrentActivityJni(), activity);
        EXPECT_EQ(getCurrentSlotJni(), slot);
        EXPECT_THAT(javapart::calls(), ElementsAre("getCurrentActivity", "getCurrentSlot"));
    }
}

TEST_F(BridgeTest, EachWrapperCallsItsJavaMethodOnce)
{
    // recorded is the Java method's name followed by its arguments, with a space before each one;
    // name only labels a failure.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* recorded;
    };
    // The empty toast must still be sent and leaves "onToast " with its trailing space, unlike a
    // null one, which leaves no entry. The Java name can differ from the wrapper's:
    // getDisplaySizeJni ends in getDisplayInch.
    const Case cases[] = {
        { "setVolumeRestoreJni", [] { setVolumeRestoreJni(); }, "setVolumeRestore" },
        { "toastJni", [] { toastJni("Saved. It rings in 5 minutes."); }, "onToast Saved. It rings in 5 minutes." },
        { "toastJni empty", [] { toastJni(""); }, "onToast " },
        { "getVersionJni", [] { getVersionJni(); }, "getVersion" },
        { "requestJni", [] { requestJni(); }, "request" },
        { "functionMp3Jni", [] { functionMp3Jni(); }, "functionMp3" },
        { "functionRecJni", [] { functionRecJni(); }, "functionRec" },
        { "getDisplaySizeJni", [] { getDisplaySizeJni(); }, "getDisplayInch" },
        { "registerJni", [] { registerJni(12, 1); }, "register 12 1" },
    };
    for (const Case& c : cases) {
        testjvm::hostCall("reset");
        c.call();
        EXPECT_THAT(javapart::calls(), ElementsAre(c.recorded)) << c.name;
    }
}

TEST_F(BridgeTest, CommandPairsReachTheJavaPartAsGiven)
{
    // Rows 41, 7 and 0 come up repeatedly with different codes, so merging calls by row would lose
    // entries. The last two pairs take the extremes and a negative row through unchanged.
    const std::pair<int, int> pairs[] = {
        { 41, 1 },
        { 41, 0 },
        { 7, 2 },
        { 7, 3 },
        { 0, 5 },
        { 0, 7 },
        { 0, 8 },
        { 0, 9 },
        { 0, 10 },
        { INT_MAX, 1 },
        { -1, INT_MIN },
    };
    std::vector<std::string> expected;
    for (auto [rowid, code] : pairs) {
        registerJni(rowid, code);
        expected.push_back("register " + std::to_string(rowid) + " " + std::to_string(code));
    }
    // Compared once after the loop, without a reset in between, so a dropped, doubled or reordered
    // call fails as well as a wrong number.
    EXPECT_EQ(javapart::calls(), expected);
}

TEST_F(BridgeTest, ResultsComeBackFromJava)
{
    testjvm::hostCallString("setVersion", "1.4.2");
    // 6.25 has an exact binary form, so the float loses nothing on its way through Java.
    testjvm::hostCallFloat("setDisplayInch", 6.25f);
    EXPECT_EQ(getVersionJni(), "1.4.2");
    EXPECT_FLOAT_EQ(getDisplaySizeJni(), 6.25f);
    // Empty and null are different answers: this one comes back as "", while a null version turns
    // into "version not found".
    testjvm::hostCallString("setVersion", "");
    EXPECT_EQ(getVersionJni(), "") << "an empty version is still the Java part's answer";
}

TEST_F(BridgeTest, TextsCrossAsUtf8BothWays)
{
    // The last character lies beyond the BMP. Standard UTF-8 writes it in four bytes, but JNI's
    // modified UTF-8 uses two three-byte surrogates, so passing these bytes straight to
    // NewStringUTF would not give the same text.
    const char* sample = "\xEC\x95\x8C\xEB\x9E\x8C \xE2\x8F\xB0 \xF0\x9F\x98\x80"; // "알람 ⏰ 😀"
    toastJni(sample);
    // Java judges the text it received. Sending it back for comparison here could hide two
    // conversion errors that cancel out.
    EXPECT_TRUE(testjvm::hostBool("lastToastIsSample"));
    testjvm::hostCall("setSampleVersion");
    EXPECT_EQ(getVersionJni(), sample);
}

TEST_F(BridgeTest, ANullVersionIsNoVersion)
{
    testjvm::hostCallString("setVersion", nullptr);
    EXPECT_EQ(getVersionJni(), "version not found");
}

TEST_F(BridgeTest, ANullToastIsNotSent)
{
    toastJni(nullptr);
    // The wrapper has to stop before the Java call; a toast sent with empty text would leave an
    // entry here.
    EXPECT_THAT(javapart::calls(), IsEmpty());
}

TEST_F(BridgeTest, AThrowingJavaMethodYieldsTheFailureValueAndLeavesNothingPending)
{
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    // These answers differ from the failure values 0, 0, "version not found" and -1, so a wrapper
    // that passed on the real answer despite the exception would fail.
    testjvm::hostCallInt("setActivity", 3);
    testjvm::hostCallInt("setSlot", 3);
    testjvm::hostCallString("setVersion", "2.0");
    testjvm::hostCallFloat("setDisplayInch", 5.5f);
    // The lambdas hold their own expectations because the return types differ. Wrappers without a
    // result are judged by the exception and log checks in the loop alone.
    const Case cases[] = {
        { "getCurrentActivity", [] { EXPECT_EQ(getCurrentActivityJni(), 0); } },
        { "getCurrentSlot", [] { EXPECT_EQ(getCurrentSlotJni(), 0); } },
        { "setVolumeRestore", [] { setVolumeRestoreJni(); } },
        { "onToast", [] { toastJni("x"); } },
        { "getVersion", [] { EXPECT_EQ(getVersionJni(), "version not found"); } },
        { "register", [] { registerJni(1, 1); } },
        { "request", [] { requestJni(); } },
        { "functionMp3", [] { functionMp3Jni(); } },
        { "functionRec", [] { functionRecJni(); } },
        { "getDisplayInch", [] { EXPECT_FLOAT_EQ(getDisplaySizeJni(), -1.0f); } },
    };
    for (const Case& c : cases) {
        testjvm::hostCallString("failIn", c.method);
        // A new capture per round, so the exact match below sees one method's message and not
        // those of earlier rounds.
        LogCapture log;
        c.call();
        // With an exception pending, most further JNI calls are not allowed, so a wrapper that
        // left one behind would break whatever calls Java next.
        EXPECT_FALSE(testjvm::env()->ExceptionCheck()) << c.method;
        EXPECT_THAT(log.messages("zarvidJni"), ElementsAre(std::string("Exception thrown by ") + c.method));
    }
    testjvm::hostCallString("failIn", "");
    // 3 and "2.0" are the values set at the top, so the failures came from the throwing and not
    // from lost state.
    EXPECT_EQ(getCurrentActivityJni(), 3) << "the bridge works again once Java stops throwing";
    EXPECT_EQ(getVersionJni(), "2.0");
}

TEST_F(BridgeTest, AMissingMethodOfTheActivityClassIsLoggedAndLeavesNothingPending)
{
    struct Case {
        const char* method;
        const char* signature;
    };
    // Three ways to miss: an unknown name, a known name with a long result, and a known name with
    // an int parameter. JNI matches the whole signature, return type included.
    const Case cases[] = { { "noSuchMethod", "()I" }, { "getCurrentActivity", "()J" }, { "getCurrentSlot", "(I)I" } };
    for (const Case& c : cases) {
        LogCapture log;
        engine::JniMethodInfo info;
        EXPECT_FALSE(app::findActivityMethod(info, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
        // GetStaticMethodID raises NoSuchMethodError on a miss, so the lookup has to clear it
        // before returning false.
        EXPECT_FALSE(testjvm::env()->ExceptionCheck());
        EXPECT_THAT(log.messages("zarvidJni"), ElementsAre(std::string("Failed to find static method id of ") + c.method));
    }
}

TEST_F(BridgeTest, SuccessfulCallsLogNothing)
{
    LogCapture log;
    getCurrentActivityJni();
    getCurrentSlotJni();
    setVolumeRestoreJni();
    toastJni("t");
    getVersionJni();
    registerJni(1, 0);
    requestJni();
    functionMp3Jni();
    getDisplaySizeJni();
    functionRecJni();
    EXPECT_THAT(log.lines, IsEmpty());
}

namespace {
// Calls the ten wrappers once and drops their results; the toast text is non-ASCII so that the
// conversion path is part of the round.
void callEveryWrapper()
{
    getCurrentActivityJni();
    getCurrentSlotJni();
    setVolumeRestoreJni();
    toastJni("\xEC\x95\x8C\xEB\x9E\x8C");
    getVersionJni();
    registerJni(5, 1);
    requestJni();
    functionMp3Jni();
    getDisplaySizeJni();
    functionRecJni();
}
} // namespace

TEST_F(BridgeTest, ManyCallsLeaveNoLocalReferencesAndDrawNoJniComplaints)
{
    testjvm::hostCallString("setVersion", "1.0");
    // The baseline is taken before the capture and the loops. A negative count means that counting
    // is unavailable, and comparing two such values would prove nothing.
    int before = testjvm::localReferences();
    ASSERT_GE(before, 0) << "JVMTI cannot count the local references";
    CapturedOutput output;
    // Repetition makes a small leak plain: one reference lost per round would leave the count 100
    // too high.
    for (int i = 0; i < 100; ++i)
        callEveryWrapper();
    // The throwing path returns early and has its own references to release; a leak of one per
    // call would add 50.
    testjvm::hostCallString("failIn", "getVersion");
    for (int i = 0; i < 50; ++i)
        getVersionJni();
    std::string said = output.finish();
    EXPECT_EQ(testjvm::localReferences(), before);
    // WARNING and FATAL are the words with which the JVM's JNI checks open their reports.
    EXPECT_THAT(said, Not(HasSubstr("WARNING")));
    EXPECT_THAT(said, Not(HasSubstr("FATAL")));
}

// The count above must be able to fail: it sees references that are not released.
TEST_F(BridgeTest, TheCountSeesUnreleasedLocalReferences)
{
    JNIEnv* env = testjvm::env();
    int before = testjvm::localReferences();
    ASSERT_GE(before, 0) << "JVMTI cannot count the local references";
    std::vector<jclass> leaked;
    // FindClass hands out a new local reference on each call, even for the same class, so 40 calls
    // must raise the count by 40.
    for (int i = 0; i < 40; ++i)
        leaked.push_back(env->FindClass("java/lang/String"));
    int held = testjvm::localReferences();
    for (jclass cls : leaked)
        env->DeleteLocalRef(cls);
    EXPECT_EQ(held, before + 40);
    EXPECT_EQ(testjvm::localReferences(), before);
}
