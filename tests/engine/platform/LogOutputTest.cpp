/*
 * Checks the text that log lines take on stderr, with and without a program name, and the
 * threshold that decides which messages get out. Threshold, name and sink are global settings, so
 * the fixture puts them back after each test.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Restores the defaults whatever a test leaves behind.
class LogOutput : public ::testing::Test {
protected:
    void TearDown() override
    {
        setLogPriority(LogPriority::Debug);
        setLogProgramName("");
        // The sink set by a test refers to a local of its body, which is gone by now, so it must
        // be taken out before anything else logs.
        setLogSink({});
    }
    // Returns what one message puts on stderr, or an empty string if the threshold drops it. The
    // text goes in as an argument of "%s", so a percent sign in it would not be read as a format.
    static std::string written(LogPriority priority, const char* message)
    {
        testing::internal::CaptureStderr();
        logMessage(priority, "shell", "%s", message);
        return testing::internal::GetCapturedStderr();
    }
};

}

TEST_F(LogOutput, AProgramsLinesCarryItsNameAndSayWhatIsWrong)
{
    setLogProgramName("zarvid-app");
    struct Row {
        LogPriority priority;
        std::string line;
    };
    const std::vector<Row> rows = {
        { LogPriority::Info, "zarvid-app: shell: window 615x800\n" },
        { LogPriority::Warn, "zarvid-app: shell: warning: window 615x800\n" },
        { LogPriority::Error, "zarvid-app: shell: error: window 615x800\n" },
        { LogPriority::Debug, "zarvid-app: shell: window 615x800\n" },
        // Below the default threshold.
        { LogPriority::Verbose, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(written(row.priority, "window 615x800"), row.line);
    }
}

TEST_F(LogOutput, WithoutAProgramNameLinesKeepThePriorityLetter)
{
    EXPECT_EQ(written(LogPriority::Warn, "no icon"), "W/shell: no icon\n");
}

TEST_F(LogOutput, TheThresholdHoldsForTheSinkToo)
{
    std::vector<std::string> seen;
    setLogSink([&](LogPriority, const std::string&, const std::string& message) { seen.push_back(message); });
    logMessage(LogPriority::Verbose, "shell", "touch down");
    // The threshold applies from the next message on; "touch down", refused earlier, is not
    // delivered late. Raising it to Warn then drops the Info message and lets the Error through.
    setLogPriority(LogPriority::Verbose);
    logMessage(LogPriority::Verbose, "shell", "touch up");
    setLogPriority(LogPriority::Warn);
    logMessage(LogPriority::Info, "shell", "frame");
    logMessage(LogPriority::Error, "shell", "no GL");
    EXPECT_EQ(seen, (std::vector<std::string> { "touch up", "no GL" }));
}
