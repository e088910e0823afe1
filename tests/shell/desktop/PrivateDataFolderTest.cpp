/*
 * Runs PrivateDataFolder::make on a folder that does not exist yet and on one full of loose modes,
 * then reads the modes back from the disk. An empty result counts as success. Each test works in a
 * temporary folder of its own, which is removed afterwards.
 */
#include "shell/desktop/PrivateDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using desktop::PrivateDataFolder;

class PrivateDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zarvid-private-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(root, error);
    }
    static void make(const fs::path& path, fs::perms mode)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "data";
        fs::permissions(path, mode);
    }
    // symlink_status reads the mode of the entry itself, where status would follow a link to its
    // target.
    static fs::perms mode(const fs::path& path) { return fs::symlink_status(path).permissions() & fs::perms::mask; }

    fs::path root;
};

TEST_F(PrivateDataFolderTest, AFreshFolderIsMadePrivate)
{
    const fs::path data = root / "share" / "zarvid";
    EXPECT_TRUE(PrivateDataFolder::make(data).empty());
    ASSERT_TRUE(fs::is_directory(data));
    EXPECT_EQ(mode(data), PrivateDataFolder::folderMode);
}

// A folder an earlier version made with the umask (0755 and 0644, one file
// even 0666) comes out private in every corner, and what a link leads to is left alone.
TEST_F(PrivateDataFolderTest, AFolderMadeBeforeIsMadePrivateToItsLastFile)
{
    const fs::path data = root / "zarvid";
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
        | fs::perms::others_exec;
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const fs::path files[] = { data / "databases" / "zarvid.sqlite", data / "databases" / "zarvid.sqlite.bak",
        data / "files" / "service.properties", data / "sdcard" / ".tovilo_alarm" / "voice.3gp" };
    for (const fs::path& file : files)
        make(file, readable);
    // files[2] is service.properties: 0777 without the three execute bits is 0666, the one file
    // that anybody may write.
    fs::permissions(files[2], fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    // A pipe is neither a folder nor a regular file, yet it is expected to end with fileMode like
    // the rest.
    ASSERT_EQ(mkfifo((data / "files" / "pipe").c_str(), 0644), 0);
    make(root / "elsewhere.mp3", readable);
    fs::create_symlink(root / "elsewhere.mp3", data / "sdcard" / "linked.mp3");
    for (const fs::path& folder :
        { data, data / "databases", data / "files", data / "sdcard", data / "sdcard" / ".tovilo_alarm" })
        fs::permissions(folder, open);
    // A folder nobody may enter is entered all the same once it is the owner's alone.
    fs::create_directories(data / "closed" / "inner");
    make(data / "closed" / "inner" / "note", readable);
    // The folder is closed last, since an ordinary user could put nothing into it afterwards.
    fs::permissions(data / "closed", fs::perms::none);

    EXPECT_TRUE(PrivateDataFolder::make(data).empty());

    std::size_t folders = 0;
    std::size_t others = 0;
    // The walk itself needs the closed folder to be open to its owner again: at mode 0 the
    // iterator would throw for an ordinary user.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        SCOPED_TRACE(entry.path().string());
        if (entry.is_symlink())
            continue;
        (entry.is_directory() ? folders : others) += 1;
        EXPECT_EQ(mode(entry.path()), entry.is_directory() ? PrivateDataFolder::folderMode : PrivateDataFolder::fileMode);
    }
    EXPECT_EQ(mode(data), PrivateDataFolder::folderMode);
    // The six folders are databases, files, sdcard, .tovilo_alarm, closed and inner; the six
    // others are the four files, the pipe and the note. The walk leaves out the top folder, which
    // is why that one is checked on its own.
    EXPECT_EQ(folders, 6u);
    EXPECT_EQ(others, 6u);
    EXPECT_EQ(mode(root / "elsewhere.mp3"), readable);
    // A second start has nothing to change and changes nothing.
    EXPECT_TRUE(PrivateDataFolder::make(data).empty());
}

} // namespace
