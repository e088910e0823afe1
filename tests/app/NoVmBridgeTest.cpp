// The bridge in a process without any Java VM.

#include "bridge/JniBridge.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(NoVmBridgeTest, WrappersReturnTheirFailureValuesAndTheActivityClassLogsBothEnvironmentSteps)
{
    // The whole list is compared, so both messages must come once each and in this order: GetEnv()
    // is tried first, and attaching the thread only follows its failure.
    const std::vector<std::string> noEnvironment = {
        "Failed to get the environment using GetEnv()",
        "Failed to get the environment using AttachCurrentThread()",
    };
    struct Case {
        const char* name;
        std::function<void()> call;
        bool activityClass;
    };
    // The flag is true for the three wrappers that must log both steps; the other seven must fail
    // silently.
    const Case cases[] = {
        { "getCurrentActivityJni", [] { EXPECT_EQ(getCurrentActivityJni(), 0); }, true },
        { "getCurrentSlotJni", [] { EXPECT_EQ(getCurrentSlotJni(), 0); }, true },
        { "setVolumeRestoreJni", [] { setVolumeRestoreJni(); }, true },
        { "toastJni", [] { toastJni("hello"); }, false },
        { "getVersionJni", [] { EXPECT_EQ(getVersionJni(), "version not found"); }, false },
        { "registerJni", [] { registerJni(3, 1); }, false },
        { "requestJni", [] { requestJni(); }, false },
        { "functionMp3Jni", [] { functionMp3Jni(); }, false },
        { "getDisplaySizeJni", [] { EXPECT_FLOAT_EQ(getDisplaySizeJni(), -1.0f); }, false },
        { "functionRecJni", [] { functionRecJni(); }, false },
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        // The two branches differ in strictness: the first looks only at messages tagged
        // "zarvidJni", while the second accepts no line under any tag.
        if (c.activityClass)
            EXPECT_EQ(log.messages("zarvidJni"), noEnvironment) << c.name;
        else
            EXPECT_THAT(log.lines, IsEmpty()) << c.name;
        // For a silent wrapper this loop has nothing to visit, so the priority is checked just for
        // the lines that were logged.
        for (const LogLine& line : log.lines)
            EXPECT_EQ(line.priority, engine::LogPriority::Debug);
    }
}
