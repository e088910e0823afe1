// The Java part's media answers as the main screen receives them: posted onto
// the GL thread's queue, run between frames, through the entry points.

#include "MediaProbe.h"
#include "app/JavaEvents.h"
#include "app/ToastOverlay.h"
#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "store/PackagedDatabase.h"
#include "store/SettingsStore.h"
#include "support/JavaPart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds a main screen in front of the Java probe. A test calls a probe method, then reports()
// runs the queued events and returns what the screen was told, while toasts gather in m_toasts
// through the sink.
class MediaBridgeTest : public javapart::Test {
protected:
    void SetUp() override
    {
        javapart::Test::SetUp();
        std::string pattern = ::testing::TempDir() + "media-bridge-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        app::setToastSink([this](const std::string& text) { m_toasts.push_back(text); });
        mediaprobe::call("showWindow", "(Z)V", "Z", 1);
        buildMainScreen();
    }
    static void buildMainScreen()
    {
        // Starting from a reset director, this makes a fresh screen with an empty report list.
        // Tests call it again when the screen has to read stored data anew.
        engine::Director::get().reset();
        engine::Director::get().runWithScene(alarmTitle::scene());
        engine::Director::get().mainLoop(0);
    }
    static alarmTitle* mainScreen()
    {
        auto* scene = engine::Director::get().getRunningScene();
        // Null when no scene runs or when the child with tag 1 is of another type, so callers
        // check before using it.
        return scene ? dynamic_cast<alarmTitle*>(scene->getChildByTag(1)) : nullptr;
    }
    void TearDown() override
    {
        mediaprobe::call("showWindow", "(Z)V", "Z", 0);
        engine::Director::get().reset();
        app::setToastSink({});
        std::error_code ignored;
        // Without its permissions the locked folder could not be emptied by remove_all for an
        // ordinary user. Most tests never make that folder, and the error this gives is ignored.
        fs::permissions(m_folder + "/Music/locked", fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
        javapart::Test::TearDown();
    }

    // What the main screen has been told, after the GL thread ran the queue.
    std::vector<std::string> reports()
    {
        // The list belongs to the screen and is not cleared here, so a second call in the same
        // test returns the earlier reports too.
        EXPECT_TRUE(app::runJavaEvents());
        auto* screen = mainScreen();
        return screen ? screen->reports() : std::vector<std::string>();
    }

    void touch(const std::string& relative)
    {
        fs::path file = fs::path(m_folder) / relative;
        // An ofstream does not create missing folders, so they are made first. The one-byte
        // content is no real sound or picture: the listing test relies on names alone.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    std::string m_folder;
    std::vector<std::string> m_toasts;
};

} // namespace

// Titles are file names without their extension, ordered without regard to case: "song" comes
// before "Zebra", though a plain byte comparison would put the capital Z first. The picture and
// the text file must not appear.
TEST_F(MediaBridgeTest, SoundListRowsReachTheListsInOrderWithBothEndsAndListThree)
{
    touch("Music/Zebra.wav");
    touch("Music/Albums/Best of/song \"one\" it's.mp3");
    touch("Music/Albums/노래 하나.flac");
    touch("Music/Albums/cover.png");
    touch("Music/readme.txt");
    touch("Music/locked/secret.ogg");
    fs::permissions(m_folder + "/Music/locked", fs::perms::none);
    // Root reads a folder without permissions too; then its file is listed.
    bool lockedReadable = static_cast<bool>(std::ifstream(m_folder + "/Music/locked/secret.ogg"));

    mediaprobe::call("soundLists", "(Ljava/lang/String;)V", "S", (m_folder + "/Music").c_str());
    // A row reads "listAdd", title, path and list number, parted by single spaces. An end row has
    // an empty title and path, which leaves three spaces before the number.
    std::vector<std::string> expected = {
        "listAdd Default alarm mp3/normal.ogg 1",
        "listAdd Sunrise mp3/tone_sunrise.ogg 1",
        "listAdd Tower chimes mp3/tone_chime.ogg 1",
        "listAdd Alarm clock mp3/tone_beeper.ogg 1",
        "listAdd   1",
    };
    // "secret" sorts before "song", so the optional row goes in ahead of the others.
    if (lockedReadable)
        expected.push_back("listAdd secret " + m_folder + "/Music/locked/secret.ogg 2");
    expected.push_back("listAdd song \"one\" it's " + m_folder + "/Music/Albums/Best of/song \"one\" it's.mp3 2");
    expected.push_back("listAdd Zebra " + m_folder + "/Music/Zebra.wav 2");
    expected.push_back("listAdd 노래 하나 " + m_folder + "/Music/Albums/노래 하나.flac 2");
    expected.push_back("listAdd   2");
    expected.push_back("listAdd   3");
    EXPECT_EQ(reports(), expected);
}

TEST_F(MediaBridgeTest, AMissingMusicFolderGivesAnEmptySecondList)
{
    mediaprobe::call("soundLists", "(Ljava/lang/String;)V", "S", (m_folder + "/no music here").c_str());
    auto rows = reports();
    // Four packaged tones and the end row of list one make five, then come the end of list two and
    // list three's single row.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4], "listAdd   1");
    EXPECT_EQ(rows[5], "listAdd   2");
    EXPECT_EQ(rows[6], "listAdd   3");
    EXPECT_TRUE(m_toasts.empty());
}

TEST_F(MediaBridgeTest, WithoutAMicrophoneTheEditorHearsAnEmptyPathAndListThreeAndATellsWhy)
{
    mediaprobe::call("recordWithoutMicrophone", "(Ljava/lang/String;)V", "S", m_folder.c_str());
    // The path is empty, so just the separating spaces follow "musicComplete".
    EXPECT_EQ(reports(), (std::vector<std::string> { "musicComplete  ", "listAdd   3" }));
    EXPECT_EQ(m_toasts, std::vector<std::string> { "No microphone found: cannot record." });
}

TEST_F(MediaBridgeTest, ARecordingIsReportedWithItsPhonePathWhereTheEngineFindsIt)
{
    mediaprobe::call("recordOneSecond", "()V", "");
    auto rows = reports();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "listAdd   3");
    const std::string prefix = "musicComplete /sdcard/.tovilo_alarm/voice_";
    ASSERT_EQ(rows[0].rfind(prefix, 0), 0u) << rows[0];
    // Cuts the path out of the row: "musicComplete /sdcard/.tovilo_alarm/voice_7 x" would give
    // "/sdcard/.tovilo_alarm/voice_7". This works because the path itself holds no space.
    std::string path = rows[0].substr(std::string("musicComplete ").size());
    path = path.substr(0, path.find(' '));
    EXPECT_TRUE(engine::FileUtils::get().isFileExist(path)) << path;
    // Reported through the toast overlay: the ten-minute notice is the only toast.
    EXPECT_EQ(m_toasts, std::vector<std::string> { "Recordings end after 10 minutes." });
    // The recording lies outside m_folder, so TearDown would leave it behind.
    engine::FileUtils::get().removeFile(path);
}

TEST_F(MediaBridgeTest, AChosenPictureIsStoredWhereTheScreenLoadsItAndANonPictureIsRefused)
{
    mediaprobe::call("takeCharacter", "(Ljava/lang/String;II)V", "SII", (m_folder + "/me.png").c_str(), 40, 30);
    auto rows = reports();
    ASSERT_EQ(rows.size(), 1u);
    const std::string prefix = "initCharacter character_";
    ASSERT_EQ(rows[0].rfind(prefix, 0), 0u) << rows[0];
    std::string name = rows[0].substr(std::string("initCharacter ").size());
    // The screen is given the bare name, without folder or extension, so both are added here to
    // find the file.
    EXPECT_TRUE(engine::FileUtils::get().isFileExist("/sdcard/.tovilo_alarm/" + name + ".png")) << name;
    engine::FileUtils::get().removeFile("/sdcard/.tovilo_alarm/" + name + ".png");

    mediaprobe::call("takeCharacter", "(Ljava/lang/String;II)V", "SII", (m_folder + "/notes.png").c_str(), 0, 0);
    // Still the one report from the first picture, since reports add up within a test.
    EXPECT_EQ(reports().size(), 1u) << "nothing more reaches the screen";
    EXPECT_EQ(m_toasts, std::vector<std::string> { "Only PNG or JPEG pictures can be used." });
}

TEST_F(MediaBridgeTest, AChosenPictureIsStoredAndTheMainScreenShowsItOnItsNextBuild)
{
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
    ASSERT_TRUE(store::dismissHelpOverlay(store::databasePath()));
    // SetUp built its screen before the help overlay was dismissed in the database, so the screen
    // is built again from the changed state.
    buildMainScreen();
    mediaprobe::call("takeCharacter", "(Ljava/lang/String;II)V", "SII", (m_folder + "/me.png").c_str(), 40, 30);
    ASSERT_EQ(reports().size(), 1u);
    // Read from the database rather than from the report, which shows that the choice was stored
    // and can outlast the present screen.
    std::string name = store::readCharacter(store::databasePath());
    ASSERT_EQ(name.rfind("character_", 0), 0u) << name;

    buildMainScreen();
    ASSERT_NE(mainScreen(), nullptr);
    engine::Node* character = mainScreen()->content()->getChildByTag(alarmTitle::characterTag);
    ASSERT_NE(character, nullptr);
    // The size given to the probe comes back as the node's size, so the picture shown is the
    // stored one and unscaled in its content size.
    EXPECT_EQ(character->getContentSize(), engine::Size(40, 30));
    EXPECT_FALSE(mainScreen()->content()->getChildByTag(alarmTitle::characterPromptTag)->isVisible());
    engine::FileUtils::get().removeFile("/sdcard/.tovilo_alarm/" + name + ".png");
    // The database is shared beyond this test. Left in place, it would carry the chosen character
    // and the dismissed overlay into later ones.
    engine::FileUtils::get().removeFile(store::databasePath());
}
