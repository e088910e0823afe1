// The main screen's build: the visible strip, the help overlay on first start, the character.
#include "MainScreenFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"
#include "widgets/ButtonCustom.h"

#include <fstream>

using engine::Node;

// At 540 the design is 75 units too wide. Half of that, 37.5, is cut on the left, and the right
// edge comes to 615 - 37.5 = 577.5.
TEST(VisibleStrip, PlacesTheEdgesInsideWhatTheDeviceShows)
{
    struct Case {
        float visible, left, right;
    } cases[] = {
        { 540, 37.5f, 577.5f }, // narrower: the sides are cut equally
        { 615, 0, 615 }, { 700, 0, 615 }, // wider than the design: the design's own edges
    };
    for (const Case& c : cases) {
        alarmTitle::VisibleStrip strip = alarmTitle::visibleStrip(615, c.visible);
        EXPECT_FLOAT_EQ(strip.left, c.left) << c.visible;
        EXPECT_FLOAT_EQ(strip.right, c.right) << c.visible;
    }
}

TEST_F(MainScreenFixture, FixedElementsSitTenUnitsInsideTheVisibleStrip)
{
    // The strip's edges moved inwards by ten: 37.5 becomes 47.5 and 577.5 becomes 567.5. On the
    // wider device they are the design's 0 and 615, giving 10 and 605.
    struct Case {
        float visible, left, right;
    } cases[] = {
        { 540, 47.5f, 567.5f },
        { 700, 10, 605 },
    };
    for (const Case& c : cases) {
        // Set before build(), which lays the screen out for the view as it is then.
        useView(c.visible);
        alarmTitle* main = build();
        ASSERT_NE(main, nullptr);
        EXPECT_FLOAT_EQ(main->content()->getChildByTag(alarmTitle::leftEdgeTag)->getPositionX(), c.left) << c.visible;
        EXPECT_FLOAT_EQ(main->content()->getChildByTag(alarmTitle::menuButtonTag)->getPositionX(), c.left) << c.visible;
        Node* version = main->content()->getChildByTag(alarmTitle::versionTag);
        EXPECT_FLOAT_EQ(version->getPositionX(), c.right) << c.visible;
        // The number is the fake Java part's answer; the screen puts the V before it.
        EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(version)->getString(), "V2.5.1");
    }
}

TEST_F(MainScreenFixture, FirstStartShowsTheHelpOverlayAndReadsNoCharacter)
{
    // A stored character whose picture exists: still not shown while the overlay has not been dismissed.
    std::filesystem::create_directories(m_folder / "sdcard/.tovilo_alarm");
    // The odd size of 30 by 20 is the picture's mark: a character node of that size shows this
    // file, any other size the built-in one.
    ASSERT_TRUE(engine::Texture2D::createFilled(30, 20, { 255, 0, 0, 255 })
                    ->saveToPNG((m_folder / "sdcard/.tovilo_alarm/fox.png").string()));
    sql("UPDATE config SET character = 'fox', tuto = 0;");
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    Node* overlay = main->content()->getChildByTag(alarmTitle::helpOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getZOrder(), 999);
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(overlay->getChildByTag(4))->getString(),
        "Drag to left : Set Timer\nDrag to right : Set Alarm");
    EXPECT_TRUE(main->content()->getChildByTag(alarmTitle::characterPromptTag)->isVisible());
    auto* character = dynamic_cast<engine::Sprite*>(main->content()->getChildByTag(alarmTitle::characterTag));
    EXPECT_NE(character->getContentSize(), engine::Size(30, 20));
    EXPECT_EQ(MainFakeBridge::requests(), 0);

    // The demonstration flips the sound-mode button every two seconds, starting checked (MP3).
    ButtonCustom* mode = main->soundModeButton();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->getCheck());
    // The first flip is due at 2 seconds and the second at 4. The checks come at 2.1 and 4.1, a
    // little after each.
    seconds(2.1f);
    EXPECT_FALSE(mode->getCheck());
    seconds(2.0f);
    EXPECT_TRUE(mode->getCheck());
}

TEST_F(MainScreenFixture, ADismissedOverlayGoesAndTheStoredCharacterShowsWhenItsPictureExists)
{
    // A stored name and what must follow from it. The case of "ghost" separates the two results:
    // its picture is missing, so the built-in character stays, and yet the prompt is hidden
    // because a name is stored.
    struct Case {
        const char* name; // stored in the settings
        bool pictureExists;
        bool promptVisible;
        bool pictureShown;
    } cases[] = {
        { "fox", true, false, true }, { "ghost", false, false, false }, // a missing file keeps the built-in character
        { "", false, true, false }, // none chosen yet
    };
    std::filesystem::create_directories(m_folder / "sdcard/.tovilo_alarm");
    ASSERT_TRUE(engine::Texture2D::createFilled(30, 20, { 255, 0, 0, 255 })
                    ->saveToPNG((m_folder / "sdcard/.tovilo_alarm/fox.png").string()));
    for (const Case& c : cases) {
        sql(std::string("UPDATE config SET tuto = 1, character = '") + c.name + "';");
        // The count of requests starts anew for each build, so the 1 expected below belongs to
        // this case alone.
        MainFakeBridge::reset();
        alarmTitle* main = build();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->content()->getChildByTag(alarmTitle::helpOverlayTag), nullptr) << c.name;
        EXPECT_EQ(MainFakeBridge::requests(), 1) << c.name;
        EXPECT_EQ(main->content()->getChildByTag(alarmTitle::characterPromptTag)->isVisible(), c.promptVisible) << c.name;
        auto* character = dynamic_cast<engine::Sprite*>(main->content()->getChildByTag(alarmTitle::characterTag));
        EXPECT_EQ(character->getContentSize() == engine::Size(30, 20), c.pictureShown) << c.name;
    }
}

TEST_F(MainScreenFixture, AChosenCharacterIsShownAndStored)
{
    sql("UPDATE config SET tuto = 1;");
    std::filesystem::create_directories(m_folder / "sdcard/.tovilo_alarm");
    ASSERT_TRUE(engine::Texture2D::createFilled(30, 20, { 0, 0, 255, 255 })
                    ->saveToPNG((m_folder / "sdcard/.tovilo_alarm/owl.png").string()));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    // Has to do two things, show the picture at once and write the name to the settings. The
    // second is read back over a connection of the test's own.
    main->initCharacter("owl");
    EXPECT_FALSE(main->content()->getChildByTag(alarmTitle::characterPromptTag)->isVisible());
    EXPECT_EQ(main->content()->getChildByTag(alarmTitle::characterTag)->getContentSize(), engine::Size(30, 20));
    sqlite3* db = nullptr;
    sqlite3_open(store::databasePath().c_str(), &db);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "select character from config", -1, &read, nullptr);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    // SQLite hands out the text as unsigned char, hence the cast. The pointer is good only until
    // the statement is finalized, so the comparison comes first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "owl");
    sqlite3_finalize(read);
    sqlite3_close(db);
}

// A package whose scene files are gone: the screen comes up empty, and a finger anywhere on it
// reaches only nodes that are alive (the sanitizer build sees a freed one) and changes no record.
TEST_F(MainScreenFixture, WithoutItsSceneFilesTheScreenIsEmptyAndTapsTouchNothingGone)
{
    // Both records are switched on, so the count at the end falls below 2 if a touch switches one
    // off or deletes it.
    sql("UPDATE config SET tuto = 1;" + record("on", "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0")
        + record("timer", "2, 0, 2026, 3, 2, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 1, 0,0,0,0"));
    engine::FileUtils& files = engine::FileUtils::get();
    const std::filesystem::path package = m_folder / "package";
    // The scene files are taken out of a copy in the test's folder; the real resources are left as
    // they are for the other tests.
    std::filesystem::copy(files.resourceRoot(), package, std::filesystem::copy_options::recursive);
    int removed = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(package))
        removed += file.path().extension() == ".ccbi";
    for (const char* name : { "zarvid", "popup", "popup_t", "popup_stars", "listform", "listform_t", "notice", "noticeform" })
        std::filesystem::remove(package / "ccb" / (std::string(name) + ".ccbi"));
    // Counted before the removal. With a ninth scene file in the package the screen would not be
    // without all of them, and the list of names above has to grow with it.
    ASSERT_EQ(removed, 8) << "the package's scene files are not the ones this test takes away";
    // Puts the resource root back however the test ends, also when a failed ASSERT returns early.
    // TearDown restores the writable and device paths but not this one.
    struct Restore {
        std::string root;
        ~Restore() { engine::FileUtils::get().setResourceRoot(root); }
    } restore { files.resourceRoot() };
    files.setResourceRoot(package.string());

    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    frames(2); // the frame's autoreleased objects are gone
    EXPECT_EQ(main->soundModeButton(), nullptr);
    ASSERT_NE(main->list(), nullptr);
    EXPECT_EQ(main->list()->getEntryCount(), 0);

    engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
    // Ten columns from 20 to 560 by thirteen rows from 20 to 740, 130 swipes in all. A frame runs
    // after each, so that whatever a touch sets off happens before the next finger comes down.
    for (float y = 20; y < 800; y += 60) {
        for (float x = 20; x < 615; x += 60) {
            touches.touchDown(0, { x, y });
            touches.touchMove(0, { x - 120, y }); // a swipe that would delete a row
            touches.touchUp(0, { x - 120, y });
            frames(1);
        }
    }
    seconds(1);
    EXPECT_EQ(number("select count(*) from zarvid where onoff = 1"), 2);
}
