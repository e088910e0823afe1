/*
 * Tests path mapping and file writing against a scratch folder, then the pinned clock and the log
 * sink. FileUtils, Clock and the log are shared by the whole process, so what a test changes in
 * them has to be undone before the next one.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folders;
        // remove_all clears what an earlier process with the same id may have left.
        root = std::filesystem::temp_directory_path() / ("zarvid-files-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "res/ccb");
        // The order matters: TearDown hands index 0 back as the writable path, 1 as the resource
        // root and 2 as the device root.
        saved = { FileUtils::get().writablePath(), FileUtils::get().resourceRoot(), FileUtils::get().deviceRoot() };
        FileUtils::get().setWritablePath((root / "data/files").string());
        FileUtils::get().setResourceRoot((root / "res").string());
        FileUtils::get().setDeviceRoot((root / "data/sdcard").string());
    }
    void TearDown() override
    {
        FileUtils::get().setWritablePath(saved[0]);
        FileUtils::get().setResourceRoot(saved[1]);
        FileUtils::get().setDeviceRoot(saved[2]);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::array<std::string, 3> saved;
};

TEST_F(Files, PhonePathsLiveUnderTheUsersFolderAndOthersStayAsTheyAre)
{
    auto& files = FileUtils::get();
    EXPECT_EQ(files.mapDevicePath("/sdcard/.tovilo_alarm/rec.3gp"), (root / "data/sdcard/.tovilo_alarm/rec.3gp").string());
    EXPECT_EQ(files.mapDevicePath("/tmp/x.mp3"), "/tmp/x.mp3");
    // The prefix has to end at a path separator, so a folder whose name merely starts with the
    // same letters is left alone.
    EXPECT_EQ(files.mapDevicePath("/sdcardX/y"), "/sdcardX/y");
    // The file does not exist in the scratch folder, so the path is built without its presence
    // being required. An empty name stays empty and does not turn into the resource root.
    EXPECT_EQ(files.fullPathForFilename("ccb/zarvid.ccbi"), (root / "res/ccb/zarvid.ccbi").string());
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_TRUE(files.createDirectory("/sdcard/.tovilo_alarm/"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "data/sdcard/.tovilo_alarm"));
}

TEST_F(Files, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary)
{
    auto& files = FileUtils::get();
    std::string target = (root / "res/ccb/out.bin").string();
    ASSERT_TRUE(files.writeFileAtomically(target, { 1, 2, 3 }));
    // Shorter than the first write, so a leftover tail would show: the file must hold exactly one
    // byte.
    ASSERT_TRUE(files.writeFileAtomically(target, { 9 }));
    auto data = files.getFileData(target);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, (std::vector<std::uint8_t> { 9 }));
    // SetUp made this folder empty, so a count of one means the target alone, with no temporary
    // file beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(root / "res/ccb"))
        ++entries;
    EXPECT_EQ(entries, 1u);
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(files.writeFileAtomically((root / "missing-folder/out.bin").string(), { 1 }));
    EXPECT_FALSE(files.getFileData((root / "nothing-here").string()).has_value());
    EXPECT_FALSE(files.getFileData(root.string()).has_value()); // a folder is not a file
}

TEST(ClockTest, PinnedLocalTimeFollowsTheTimeZone)
{
    setenv("TZ", "Asia/Seoul", 1);
    // Makes the C library read TZ again, so that local time follows the zone just set.
    tzset();
    // The month counts from 1 here, so 3 is March. Seoul is nine hours ahead of UTC, which turns
    // 15:04:05 into 06:04:05 UTC, and weekday 3 is a Wednesday.
    Clock::pinLocal(2014, 3, 5, 15, 4, 5);
    std::tm local = Clock::localNow();
    EXPECT_EQ(local.tm_hour, 15);
    EXPECT_EQ(local.tm_wday, 3);
    EXPECT_EQ(Clock::now(), 1393999445); // 2014-03-05 06:04:05 UTC
    // Counts in seconds: 3600 moves the pinned hour from 15 to 16.
    Clock::advance(3600);
    EXPECT_EQ(Clock::localNow().tm_hour, 16);
    Clock::unpin();
    EXPECT_FALSE(Clock::pinned());
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST(LogTest, FormatsAndReachesTheSink)
{
    std::string seen;
    setLogSink([&](LogPriority priority, const std::string& tag, const std::string& message) {
        seen = std::to_string(static_cast<int>(priority)) + "/" + tag + ": " + message;
    });
    logMessage(LogPriority::Debug, "zarvidJni", "Failed to find class of %s", "com/x/Y");
    // The sink writes to a local string, so it is removed before that string goes out of scope.
    setLogSink({});
    EXPECT_EQ(seen, "3/zarvidJni: Failed to find class of com/x/Y");
}

} // namespace
