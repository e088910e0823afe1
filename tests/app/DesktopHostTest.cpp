// The desktop Java part: activity state and slot kept in the per-user folder, and the command journal.

#include "app/ToastOverlay.h"
#include "support/JavaPart.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Gives each test an empty folder of its own and runs the desktop Java part on it through a Java
// probe class. Calls within one test receive the same folder, so what one call writes there the
// next can read, which is how a later start is played.
class DesktopHostTest : public javapart::Test {
protected:
    void SetUp() override
    {
        javapart::Test::SetUp();
        std::string pattern = ::testing::TempDir() + "desktop-host-XXXXXX";
        // mkdtemp overwrites the six X in place, so it needs the string's writable buffer, and
        // m_folder is taken only after it has the final name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::system(("rm -rf '" + m_folder + "'").c_str());
        javapart::Test::TearDown();
    }

    // The end of the signature picks the path: V makes a void call with optional extra arguments,
    // anything else is treated as a method that takes the folder and returns a String. The extra
    // arguments are variadic and unchecked, so they must match the signature: two ints for II, a C
    // string for a second String. A missing probe class fails the test and yields an empty string.
    std::string call(const char* method, const char* signature, ...)
    {
        JNIEnv* env = testjvm::env();
        jclass probe = env->FindClass("com/brellix/zarvid/test/DesktopHostProbe");
        EXPECT_NE(probe, nullptr);
        if (!probe) {
            // A failed FindClass leaves an exception pending, which would disturb the JNI calls
            // that follow.
            env->ExceptionClear();
            return {};
        }
        jmethodID id = env->GetStaticMethodID(probe, method, signature);
        testjvm::expectNoPendingException();
        jstring folder = env->NewStringUTF(m_folder.c_str());
        va_list rest;
        va_start(rest, signature);
        std::string result;
        std::string sig = signature;
        if (sig.back() == 'V') {
            // Three slots cover the longest form, the folder and two ints. Java reads as many as
            // the signature names, so unused ones do no harm.
            jvalue arguments[3] = {};
            jstring text = nullptr;
            arguments[0].l = folder;
            // The remaining arguments are ints or one string.
            if (sig.find("II") != std::string::npos) {
                arguments[1].i = va_arg(rest, int);
                arguments[2].i = va_arg(rest, int);
            } else if (sig.find(";Ljava/lang/String;") != std::string::npos) {
                // The searched text starts with a semicolon, so it matches a String that follows
                // another object parameter and not the folder alone.
                text = env->NewStringUTF(va_arg(rest, const char*));
                arguments[1].l = text;
            }
            env->CallStaticVoidMethodA(probe, id, arguments);
            if (text)
                env->DeleteLocalRef(text);
        } else {
            auto text = static_cast<jstring>(env->CallStaticObjectMethod(probe, id, folder));
            // A null result or a thrown exception leaves result empty; the exception is reported
            // by the check further down.
            if (text && !env->ExceptionCheck()) {
                const char* chars = env->GetStringUTFChars(text, nullptr);
                // Copied before the release, after which chars may no longer be read.
                result = chars;
                env->ReleaseStringUTFChars(text, chars);
                env->DeleteLocalRef(text);
            }
        }
        va_end(rest);
        testjvm::expectNoPendingException();
        env->DeleteLocalRef(folder);
        env->DeleteLocalRef(probe);
        return result;
    }

    // The answer is the activity state and the slot with a space between, such as "1 9".
    std::string state() { return call("state", "(Ljava/lang/String;)Ljava/lang/String;"); }
    std::string journal() { return call("journal", "(Ljava/lang/String;)Ljava/lang/String;"); }

    std::string m_folder;
};

} // namespace

TEST_F(DesktopHostTest, NothingRingsOnAFirstStart)
{
    EXPECT_EQ(state(), "0 0");
}

// --activity and --slot (or a ring) set the state for the run they belong to; a
// later start opens on the main screen unless the service rings.
TEST_F(DesktopHostTest, WhatRingsLastsForOneRunOnly)
{
    // Ringing and reading happen inside one Java call, which stands for one run. The next call
    // gets the same folder, so a state that outlived the run would show there.
    EXPECT_EQ(call("ringThenState", "(Ljava/lang/String;)Ljava/lang/String;"), "1 9") << "the run itself sees it";
    EXPECT_EQ(state(), "0 0") << "a new start does not";
}

TEST_F(DesktopHostTest, AnUnreadableStateMeansNothingRings)
{
    call("writeState", "(Ljava/lang/String;Ljava/lang/String;)V", "activity=one\nslot=\\u12");
    EXPECT_EQ(state(), "0 0");
}

TEST_F(DesktopHostTest, CommandPairsGoToTheJournalInOrder)
{
    EXPECT_EQ(journal(), "");
    call("register", "(Ljava/lang/String;II)V", 5, 1);
    call("register", "(Ljava/lang/String;II)V", 0, 7);
    call("register", "(Ljava/lang/String;II)V", 5, 0);
    // Row 5 keeps both of its entries, since the journal is a sequence of commands and not a table
    // by row. Entries are parted by line breaks, with none at the end.
    EXPECT_EQ(journal(), "5 1\n0 7\n5 0");
}

TEST_F(DesktopHostTest, TheVersionIsTheProjectVersion)
{
    EXPECT_EQ(call("version", "(Ljava/lang/String;)Ljava/lang/String;"), ZARVID_PROJECT_VERSION);
}

TEST_F(DesktopHostTest, ToastsGoToTheShellsOverlay)
{
    std::vector<std::string> shown;
    app::setToastSink([&shown](const std::string& text) { shown.push_back(text); });
    call("toast", "(Ljava/lang/String;Ljava/lang/String;)V", "Saved");
    // The sink holds a reference to the local vector, so it has to go before shown does; this also
    // lets later toasts take the route without an overlay.
    app::setToastSink({});
    EXPECT_EQ(shown, std::vector<std::string> { "Saved" });
}

TEST_F(DesktopHostTest, WithoutAnOverlayToastsGoToTheLog)
{
    LogCapture log;
    call("toast", "(Ljava/lang/String;Ljava/lang/String;)V", "Saved");
    EXPECT_EQ(log.messages("zarvid"), std::vector<std::string> { "toast: Saved" });
}
