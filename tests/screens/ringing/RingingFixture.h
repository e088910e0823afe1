/*
 * Builds a ringing screen that a test can drive by hand, and puts the process back as it was
 * afterwards. SetUp fixes environment, clock, view and folders, then places the database in a
 * temporary folder. A test stores entries with addEntry and passes a rowid to show, which hands it
 * to the fake Java part and runs the scene for one frame. Touches and frames then go through the
 * shared director, and TearDown restores what was changed. Language and clock have to be set
 * before show, as the card is filled when it is built.
 */
#pragma once
// The ringing screen on a 615 × 800 design area over the built resource tree, with a
// database of its own, a pinned clock, a chosen phone language and the fake Java part.

#include "FakeJavaPart.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "screens/ringing/mainGame.h"
#include "store/AlarmStore.h"
#include "store/PackagedDatabase.h"
#include "widgets/ButtonCustom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

class RingingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeJavaPart::reset();
        for (const char* name : { "LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "TZ" }) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so that
            // TearDown can remove it again.
            m_savedEnvironment[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ when tzset is called, so each change of the
        // variable is followed by it.
        tzset();
        language("ko_KR.UTF-8");
        engine::Clock::pinLocal(2016, 2, 29, 14, 5, 0);

        engine::Director::get().reset();
        viewFrame(615, 800);
        engine::Director::get().setOpenGLView(&m_view);

        engine::FileUtils& files = engine::FileUtils::get();
        // The old paths are read before they are replaced below; TearDown needs them.
        m_previousWritable = files.writablePath();
        m_previousDevice = files.deviceRoot();
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        m_folder = std::filesystem::temp_directory_path()
            / ("zarvid-ringing-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "files");
        std::filesystem::create_directories(m_folder / "device");
        files.setWritablePath((m_folder / "files").string() + "/");
        files.setDeviceRoot((m_folder / "device").string() + "/");
        // Runs after the writable path is set, so that the database lands in this test's folder.
        // The check below stops the set-up if it is not there.
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
        ASSERT_TRUE(std::filesystem::exists(store::databasePath()))
            << "the packaged database under " << files.resourceRoot() << " cannot be read; is zarvid_resources built?";
    }

    void TearDown() override
    {
        // The director drops its scene and then its pointer to the view, because m_view dies with
        // this fixture while the director lives on.
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
        engine::AudioEngine::get().stopBackgroundMusic();
        engine::Clock::unpin();
        for (const auto& [name, value] : m_savedEnvironment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        tzset();
        engine::FileUtils::get().setWritablePath(m_previousWritable);
        engine::FileUtils::get().setDeviceRoot(m_previousDevice);
        // Removed last, when the scene is gone and the file paths no longer point into the folder.
        std::filesystem::remove_all(m_folder);
    }

    // The phone's language, as the desktop reads it from the locale.
    static void language(const char* locale)
    {
        // These three come before LANG when a locale is looked up, so a value left in any of them
        // would hide the chosen one.
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", locale, 1);
    }

    void viewFrame(float width, float height)
    {
        // At 615 × 800 the frame equals the design area, so nothing is scaled; another frame size
        // lets a test try other screen shapes.
        m_view.setFrameSize({ width, height });
        m_view.setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
    }

    // A stored entry (kind 1 alarm, 2 timer); returns its rowid.
    static int addEntry(int kind, const std::string& memo, const std::string& soundPath)
    {
        store::AlarmRecord record;
        record.memo = memo;
        record.fileName = "sound";
        record.filePath = soundPath;
        record.time.altimer = kind;
        record.time.year = 2016;
        record.time.month = 2;
        record.time.day = 29;
        // Date and time equal the pinned clock, 29 February 2016 at 14:05, so the entry is due
        // just as the screen opens.
        record.time.hour24 = 14;
        record.time.minute = 5;
        EXPECT_TRUE(store::insertAlarm(store::databasePath(), record));
        // The last rowid is that of the record just inserted, as the test has the database to
        // itself.
        return store::selectLastRowid(store::databasePath());
    }

    // Runs a fresh ringing screen for the rowid the Java part reports, and lets it enter the stage.
    static mainGame* show(int slot)
    {
        // The rowid has to be in place before the scene is made. The reset then drops the previous
        // screen, so pointers from an earlier show must not be used any more.
        FakeJavaPart::slot() = slot;
        engine::Director::get().reset();
        engine::Scene* scene = mainGame::scene();
        if (!scene)
            return nullptr;
        engine::Director::get().runWithScene(scene);
        // One frame of zero length lets the scene enter without any time passing for timers or
        // animations.
        engine::Director::get().mainLoop(0);
        return screen();
    }
    // Gives null when no scene runs or when the tagged child is not a mainGame.
    static mainGame* screen()
    {
        engine::Scene* running = engine::Director::get().getRunningScene();
        return running ? dynamic_cast<mainGame*>(running->getChildByTag(mainGame::layerTag)) : nullptr;
    }

    // A frame is 1/60 s by default, so 60 of them make a second.
    static void frames(int count, float dt = 1.0f / 60)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::get().mainLoop(dt);
    }
    // Down, move and up share touch id 0 and so act as one finger; the points are in world space.
    static void down(engine::Vec2 p) { engine::Director::get().getTouchDispatcher().touchDown(0, p); }
    static void move(engine::Vec2 p) { engine::Director::get().getTouchDispatcher().touchMove(0, p); }
    static void up(engine::Vec2 p) { engine::Director::get().getTouchDispatcher().touchUp(0, p); }
    static void back() { engine::Director::get().getKeyDispatcher().dispatchBack(); }

    // The text of a card label, whichever kind it is.
    static std::string cardText(mainGame* ringing, int tag)
    {
        engine::Node* node = ringing->getCard()->getChildByTag(tag);
        if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node))
            return bm->getString();
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node))
            return ttf->getString();
        // A missing label gives a text with its tag, so the failed comparison names it.
        return "(no label " + std::to_string(tag) + ")";
    }

    static engine::Node* holder(mainGame* ringing) { return ringing->getContentNode()->getChildByTag(mainGame::dragHolderTag); }
    // A point given in the drag holder's space, in world space.
    static engine::Vec2 inHolder(mainGame* ringing, float x, float y) { return holder(ringing)->convertToWorldSpace({ x, y }); }
    // The button's position is relative to the drag holder, while touches need world space, hence
    // the conversion.
    static engine::Vec2 doneButtonWorld(mainGame* ringing)
    {
        ButtonCustom* done = ringing->getDoneButton();
        return inHolder(ringing, done->getPositionX(), done->getPositionY());
    }
    // This x stays in the holder's space, so it is not comparable with a touch point.
    static float markerX(mainGame* ringing, int tag) { return holder(ringing)->getChildByTag(tag)->getPositionX(); }

    std::filesystem::path m_folder;

private:
    // The director holds a pointer to this view from SetUp until TearDown takes it back.
    engine::GLView m_view;
    std::string m_previousWritable;
    std::string m_previousDevice;
    std::map<std::string, std::optional<std::string>> m_savedEnvironment;
};
