/*
 * Feeds script texts and argument lists to the two parsers and checks both what they accept and
 * how they refuse. A good script comes back as a list of commands in file order, each holding its
 * values and source line; a bad one comes back empty with the reason written to the caller's
 * string. The option parser works the same way, and also hands arguments it does not know to a
 * second list. No window is opened, so the tests share no state and run in any order.
 */
#include "InputScript.h"
#include "ShellOptions.h"

#include <gtest/gtest.h>

using shell::InputScript;
using shell::ScriptCommand;

namespace {

TEST(InputScript, ReadsEveryCommand)
{
    // Filled on failure and printed by the assertion below, so a broken script line is named in
    // the test output.
    std::string error;
    auto script = InputScript::parse("# comment\n"
                                     "wait 0.5\n"
                                     "frames 3\n"
                                     "down 10 20\n"
                                     "move 11.5 21\n"
                                     "up 12 22\n"
                                     "tap 1 2\n"
                                     "back\n"
                                     "text \"안녕 there\"\n"
                                     "key return\n"
                                     "minimize\n"
                                     "restore\n"
                                     "\n"
                                     "screenshot list\n"
                                     "toast saved\n"
                                     "lose-context\n"
                                     "dump-texts list.txt\n"
                                     "quit\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    // Eighteen lines go in; the comment and the blank line make no command, which leaves 16.
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].frames, 3u);
    // Index 3 is the move line. 11.5 has an exact float value, so plain equality holds here.
    EXPECT_EQ(c[3].point.x, 11.5f);
    EXPECT_EQ(c[7].text, "안녕 there");
    EXPECT_EQ(c[8].text, "return");
    // A screenshot name gets ".png" added, while dump-texts below keeps the name as written.
    EXPECT_EQ(c[11].text, "list.png");
    EXPECT_EQ(c[11].line, 14);
    EXPECT_EQ(c[14].kind, ScriptCommand::Kind::DumpTexts);
    EXPECT_EQ(c[14].text, "list.txt");
    EXPECT_EQ(c[15].kind, ScriptCommand::Kind::Quit);
}

TEST(InputScript, RefusesBadLinesNamingThem)
{
    // The line, and what is wrong with it in words a script's author can act on.
    struct Case {
        const char* text;
        // Looked for anywhere in the message, as is the reason below. A row may therefore give
        // just the start of a long reason, as the ctrl+n row does with "key is return, enter".
        const char* line;
        const char* why;
    } cases[] = {
        { "jump 1 2", "line 1", "unknown command \"jump\"" },
        { "wait\n", "line 1", "wait needs seconds" },
        { "frames 1\nwait -1", "line 2", "wait needs seconds" },
        { "tap 10", "line 1", "tap needs x and y" },
        { "# a comment\n\nmove 1 y", "line 3", "move needs x and y" },
        { "key f1", "line 1",
            "key is return, enter, backspace, escape, up, down, tab, shift+tab, space, delete, a digit or a letter" },
        { "key ctrl+n", "line 1", "key is return, enter" },
        { "screenshot ../../etc/x.png", "line 1", "screenshot needs a plain file name" },
        { "screenshot", "line 1", "screenshot needs a plain file name" },
        { "dump-texts", "line 1", "dump-texts needs a plain file name" },
        { "frames 1\ndump-texts ../texts.txt", "line 2", "dump-texts needs a plain file name" },
        { "dump-texts .", "line 1", "dump-texts needs a plain file name" },
        { "screenshot .", "line 1", "screenshot needs a plain file name" },
        { "frames 2\nframes 4294967296", "line 2", "frames needs a count" },
        { "frames -3", "line 1", "frames needs a count" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " → " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " → " << error;
    }
    std::string error;
    // A file that cannot be read is refused like a bad script, with no exception thrown.
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", &error));
}

TEST(InputScript, TakesTheLargestFrameCountItCanHold)
{
    // The error pointer may be null. 4294967295 is the largest 32-bit unsigned value; one more is
    // refused in the table above, so it neither wraps to 0 nor gets clamped.
    auto script = InputScript::parse("frames 4294967295\n", nullptr);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->commands().at(0).frames, 4294967295u);
}

TEST(ShellOptions, ParsesItsArgumentsAndRefusesBadOnes)
{
    std::vector<std::string> rest;
    std::string error;
    auto options = shell::ShellOptions::parse(
        { "--size", "1080x1920", "--headless", "--script", "s.txt", "--screenshots", "out", "--frames", "5", "--activity", "1" },
        &rest, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 1080);
    EXPECT_EQ(options->height, 1920);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scriptFile, "s.txt");
    EXPECT_EQ(options->screenshotDir, "out");
    EXPECT_EQ(options->frameLimit, 5u);
    // Arguments the shell does not know are passed on in their order, values included.
    EXPECT_EQ(rest, (std::vector<std::string> { "--activity", "1" }));
    // One row for each way to fail: a size without a height, a zero width, a negative count, and
    // an option whose value is missing.
    for (auto bad :
        std::vector<std::vector<std::string>> { { "--size", "10" }, { "--size", "0x5" }, { "--frames", "-1" }, { "--script" } })
        EXPECT_FALSE(shell::ShellOptions::parse(bad, nullptr, &error)) << bad[0];
    // With no list to take the rest, an unknown argument is an error instead of being passed on.
    EXPECT_FALSE(shell::ShellOptions::parse({ "--what" }, nullptr, &error));
}

} // namespace
