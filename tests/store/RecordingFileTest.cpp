/*
 * Checks which sound paths deleteRecording agrees to delete. A small device tree is built under
 * root with recordings, neighbouring folders and symbolic links, and each case gives a path, the
 * expected answer and a file that must survive. Deleting needs a regular file that lies inside the
 * recordings folder both by its name and by its real path.
 */
#include "store/RecordingFile.h"

#include "StoreFixture.h"

#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

class RecordingFile : public StoreFixture { };

TEST_F(RecordingFile, OnlyRegularFilesWhoseRealPathIsInsideTheRecordingsFolderAreDeleted)
{
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    auto& files = engine::FileUtils::get();
    const std::string device = root + "/sdcard/";
    writeBytes(device + ".tovilo_alarm/rec_1.3gp", "voice");
    writeBytes(device + ".tovilo_alarm/rec_2.3gp", "voice");
    // .tovifoo and .tovi share their first letters with .tovilo_alarm, so a comparison of leading
    // characters that ignores folder boundaries would let them through.
    writeBytes(device + ".tovifoo/victim", "someone else's");
    fs::create_directories(device + ".tovi/sub");
    fs::create_directories(device + ".tovilo_alarm/folder");
    writeBytes(device + "Music/keep.mp3", "song");
    // The first link sits inside and leads out, the second sits outside and leads in; neither may
    // cause a deletion.
    fs::create_symlink(device + "Music/keep.mp3", device + ".tovilo_alarm/link-out.3gp");
    fs::create_symlink(device + ".tovilo_alarm/rec_1.3gp", device + "Music/link-in.3gp");

    struct Case {
        // A std::string because one case holds a zero byte after rec_2.3gp. Code that passed it on
        // as a C string would stop there and delete the real recording.
        std::string soundPath;
        bool deleted;
        const char* survivor; // a file that must still be there afterwards
    } cases[] = {
        { "/sdcard/.tovifoo/victim", false, ".tovifoo/victim" },
        { "/sdcard/.tovi/sub", false, ".tovi/sub" },
        { "/sdcard/.tovilo_alarm/folder", false, ".tovilo_alarm/folder" },
        { "/sdcard/.tovilo_alarm/../Music/keep.mp3", false, "Music/keep.mp3" },
        { "/sdcard/.tovilo_alarm/link-out.3gp", false, "Music/keep.mp3" },
        { std::string("/sdcard/.tovilo_alarm/rec_2.3gp\0.txt", 35), false, ".tovilo_alarm/rec_2.3gp" },
        { "/sdcard/.tovilo_alarm/", false, ".tovilo_alarm" },
        { "/sdcard/.tovilo_alarm/missing.3gp", false, ".tovilo_alarm/rec_2.3gp" },
        { "mp3/normal.ogg", false, ".tovilo_alarm/rec_2.3gp" },
        // Outside by its name, though its link leads in: not a recording path.
        { "/sdcard/Music/link-in.3gp", false, ".tovilo_alarm/rec_1.3gp" },
        { "/sdcard/.tovilo_alarm/./rec_1.3gp", true, ".tovilo_alarm/rec_2.3gp" },
    };
    // The order matters: rec_1.3gp is the survivor of the link-in case and is deleted only by the
    // last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundPath);
        EXPECT_EQ(store::deleteRecording(c.soundPath), c.deleted);
        EXPECT_TRUE(fs::exists(fs::symlink_status(device + c.survivor)));
    }
    EXPECT_FALSE(fs::exists(device + ".tovilo_alarm/rec_1.3gp"));
    // Confirms that /sdcard/ paths lead into the tree built above. Otherwise the refusals could
    // come simply from finding no files.
    EXPECT_EQ(files.mapDevicePath("/sdcard/x"), device + "x");
    engine::setLogSink({});
}

} // namespace
