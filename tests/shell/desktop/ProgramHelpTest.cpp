/*
 * Compares the program's help, version and hint texts with their fixed form, and checks how
 * arguments are split at an equals sign. All of it works on plain strings, with no program
 * started.
 */
#include "shell/desktop/ProgramHelp.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

using desktop::ProgramHelp;

namespace {

// getline drops the newline and yields no empty last line for a text that ends in one, so the
// length checked below is that of the line alone.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

}

TEST(ProgramHelpTest, EveryOptionHasALineOfItsOwn)
{
    const std::vector<std::string> options = { "--activity=N", "--slot=N", "--now=MOMENT", "--database=FILE", "--background",
        "--quit", "--list", "--json", "--skip=ROWID", "--snooze=MINUTES", "--dismiss", "--window", "--headless", "--size=WxH",
        "--script=FILE", "--screenshots=DIR", "--frames=N", "--title=TEXT", "--verbose", "--help", "--version" };
    const std::vector<std::string> text = lines(ProgramHelp::help());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), "Usage: zarvid-app [OPTION]...");
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        // Two spaces before the option and one after it tie the match to the start of a line and
        // to the whole option, so a mention inside a description is not counted.
        int found = 0;
        for (const std::string& line : text)
            found += line.starts_with("  " + option + " ") ? 1 : 0;
        EXPECT_EQ(found, 1);
    }
    for (const std::string& line : text)
        EXPECT_LE(line.size(), 120u) << line;
}

TEST(ProgramHelpTest, VersionAndHintReadAsGnuProgramsWriteThem)
{
    // regex_match must cover the whole string, so the text is one line with its newline and
    // nothing after it.
    EXPECT_TRUE(std::regex_match(ProgramHelp::version(), std::regex("zarvid-app \\(Zarvid\\) [0-9]+\\.[0-9]+\\.[0-9]+\n")));
    EXPECT_EQ(ProgramHelp::tryHelp(), "Try 'zarvid-app --help' for more information.\n");
}

TEST(ProgramHelpTest, AnOptionsValueMayFollowAnEqualsSign)
{
    struct Row {
        std::vector<std::string> given, split;
    };
    const std::vector<Row> rows = {
        { { "--size=615x800" }, { "--size", "615x800" } },
        { { "--size", "615x800" }, { "--size", "615x800" } },
        // Only the first '=' separates: a title may hold one.
        { { "--title=a=b" }, { "--title", "a=b" } },
        { { "--title=" }, { "--title", "" } },
        // Not a long option with a value.
        { { "-x=1", "=value", "--=x", "plain" }, { "-x=1", "=value", "--=x", "plain" } },
        { { "--headless", "--frames=5" }, { "--headless", "--frames", "5" } },
    };
    for (const Row& row : rows)
        EXPECT_EQ(ProgramHelp::splitAssignments(row.given), row.split);
}
