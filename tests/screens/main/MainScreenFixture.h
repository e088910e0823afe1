/*
 * Gives each test a folder, a database and a clock of its own and runs the real screen on them
 * frame by frame. SetUp redirects the engine's paths and TearDown puts them back, since the
 * engine's objects are shared by all tests of the process. A test writes its records with sql(),
 * calls build() to have the screen read them, lets time pass with frames() or seconds(), and then
 * looks at the nodes or asks the database through number().
 */
#pragma once
// A main screen built on the real resources over a database of the test's own, with a pinned
// clock (Monday 2026-03-02 07:30:00 in Asia/Seoul), a chosen language and a fake Java part.

#include "LanguageEnvironment.h"
#include "MainFakeBridge.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/main/alarmTitle.h"
#include "store/PackagedDatabase.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

class MainScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The C library takes up a changed TZ at tzset(), so both come before the local time is
        // pinned.
        setenv("TZ", "Asia/Seoul", 1);
        tzset();
        language.use("en_US.UTF-8");
        engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
        MainFakeBridge::reset();
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. Whatever an earlier run left under the same name is removed first.
        m_folder = std::filesystem::temp_directory_path()
            / ("zarvid-main-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "files");
        engine::FileUtils& files = engine::FileUtils::get();
        m_previousWritable = files.writablePath();
        m_previousDevice = files.deviceRoot();
        files.setWritablePath((m_folder / "files").string() + "/");
        files.setDeviceRoot((m_folder / "sdcard").string() + "/");
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
        useView(615);
    }
    void TearDown() override
    {
        // The scene goes while the engine is still set up. The view is a member of this fixture
        // and dies with it, so the Director must let go of it here.
        m_scene = nullptr;
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
        engine::TextureCache::get().removeAllTextures();
        engine::SpriteFrameCache::get().removeSpriteFrames();
        engine::FileUtils::get().setWritablePath(m_previousWritable);
        engine::FileUtils::get().setDeviceRoot(m_previousDevice);
        engine::Clock::unpin();
        std::filesystem::remove_all(m_folder);
    }

    // A device whose screen shows `visibleWidth` of the 615 design units across (height 800).
    void useView(float visibleWidth)
    {
        engine::Director::get().reset();
        m_view.setFrameSize({ visibleWidth, 800 });
        // NoBorder fills the frame and cuts what juts out. At a width of 540 the height sets the
        // scale to 1, and 37.5 units are lost on either side.
        m_view.setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
        engine::Director::get().setOpenGLView(&m_view);
    }

    // Runs SQL on the test's database (records, settings).
    void sql(const std::string& statements)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store::databasePath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // One integer from the database.
    int number(const std::string& query)
    {
        sqlite3* db = nullptr;
        sqlite3_open(store::databasePath().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        // Stays -1 when the query fails or yields no row, which tells a failure from a count of 0.
        int value = -1;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    // An alarm record: (memo, altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12,
    // sun..sat, onoff, offDay, offHour, offMinute, offSecond), sound "mp3/normal.ogg".
    static std::string record(const std::string& memo, const std::string& fields)
    {
        return "INSERT INTO zarvid VALUES ('" + memo + "', 'normal.ogg', 'mp3/normal.ogg', " + fields + ");";
    }

    // Can be called again within a test: the old scene is dropped, the Director reset and its view
    // set anew, and the new screen reads the database as it then stands. The one frame at the end
    // lets the scene start running. Returns null when no scene could be made.
    alarmTitle* build()
    {
        m_scene = nullptr;
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(&m_view);
        m_scene = alarmTitle::scene();
        if (!m_scene)
            return nullptr;
        engine::Director::get().runWithScene(m_scene.get());
        frames(1);
        return screen();
    }
    alarmTitle* screen() const
    {
        return m_scene ? dynamic_cast<alarmTitle*>(m_scene->getChildByTag(alarmTitle::layerTag)) : nullptr;
    }
    // Frames of 1/60 s; the pinned clock moves with them, a second at a time, as in a headless run.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The count runs on across builds, so 90 frames move the clock by one or two seconds,
            // depending on where it stood.
            if (++m_ticks % 60 == 0)
                engine::Clock::advance(1);
            engine::Director::get().mainLoop(1.0f / 60);
        }
    }
    // Rounds to the nearest frame, as a product such as 0.9 times 60 may come out just under 54.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Rows are numbered from 1. The screen must have been built, as the list is reached through it
    // unchecked.
    NodeCustom* entry(int number) const { return screen()->list()->getNode(number); }
    engine::Node* rowChild(int number, int tag) const
    {
        // Null when there is no such entry or its content is not built at the moment.
        engine::Node* root = entry(number) ? entry(number)->getChildByTag(alarmTitle::rowRootTag) : nullptr;
        return root ? root->getChildByTag(tag) : nullptr;
    }

    LanguageEnvironment language;
    engine::GLView m_view;
    engine::RefPtr<engine::Scene> m_scene;
    std::filesystem::path m_folder;
    std::string m_previousWritable;
    std::string m_previousDevice;
    int m_ticks = 0;
};
