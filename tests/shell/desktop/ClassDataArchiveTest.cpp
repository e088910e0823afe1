/*
 * Checks which class data archive is chosen for a jar and a JVM, and how the archive's name
 * follows the state of those two files. Each test starts from a new temporary tree with a tiny jar
 * and JVM file, and later writes into that tree change what choose and fileName find.
 */
#include "shell/desktop/ClassDataArchive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

using desktop::ClassDataArchive;

class ClassDataArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zarvid-archive-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        jar = root / "share/zarvid/zarvid.jar";
        jvm = root / "jvm/lib/server/libjvm.so";
        write(jar, "jar");
        write(jvm, "jvm");
    }
    void TearDown() override
    {
        std::error_code error;
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(root, error);
    }
    static void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path root;
    fs::path jar;
    fs::path jvm;
};

TEST_F(ClassDataArchiveTest, InstalledCopyUsesTheCacheUntilAnArchiveLiesBesideTheJar)
{
    auto cached = ClassDataArchive::choose(jar, jvm, root / "cache");
    EXPECT_EQ(cached.path(), root / "cache" / ClassDataArchive::fileName(jar, jvm));
    EXPECT_FALSE(cached.present());

    write(root / "share/zarvid/zarvid.jsa", "archive");
    auto beside = ClassDataArchive::choose(jar, jvm, root / "cache");
    EXPECT_EQ(beside.path(), root / "share/zarvid/zarvid.jsa");
    EXPECT_TRUE(beside.present());
}

// An archive serves one JVM build and one copy of the jar: any update of either must
// lead to a new archive instead of one the JVM would refuse at every start.
TEST_F(ClassDataArchiveTest, NameChangesWithTheJvmAndTheJarOnly)
{
    const std::string before = ClassDataArchive::fileName(jar, jvm);
    EXPECT_EQ(ClassDataArchive::fileName(jar, jvm), before);
    EXPECT_EQ(before.rfind("zarvid-", 0), 0U);
    EXPECT_TRUE(before.ends_with(".jsa"));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up in this order, and each name is compared with the one just before it,
    // not with the first.
    const Change changes[] = {
        { "the JVM updated in place", [this] { write(jvm, "jvm, a later build"); } },
        { "the JVM touched", [this] { fs::last_write_time(jvm, fs::last_write_time(jvm) + std::chrono::seconds(5)); } },
        { "the jar replaced", [this] { write(jar, "jar, the next version"); } },
        { "the jar moved",
            [this] {
                fs::path moved = root / "opt/zarvid.jar";
                fs::create_directories(moved.parent_path());
                fs::rename(jar, moved);
                // The rename keeps the file's content and time, so the path alone must change the
                // name. The field has to follow, or fileName would be given a path where no file
                // is left.
                jar = moved;
            } },
    };
    std::string previous = before;
    for (const Change& change : changes) {
        change.apply();
        const std::string after = ClassDataArchive::fileName(jar, jvm);
        EXPECT_NE(after, previous) << change.what;
        previous = after;
    }
}

} // namespace
