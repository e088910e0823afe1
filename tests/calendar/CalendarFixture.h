/*
 * Gives each calendar test a temporary root folder, with the engine's paths pointed into it and
 * the clock pinned to the moment that exports and imports are also given. A test can set up
 * several data folders side by side, for instance to export from one database and import into
 * another; the folder chosen last is the one the engine's paths lead to. The helpers read and
 * change databases and files directly, and TearDown restores the shared paths and deletes the
 * root.
 */
#pragma once
// Data folders of their own for the calendar tests, a pinned clock, and the records of a database as the test reads them.

#include "calendar/CalendarExchange.h"
#include "store/CalendarStore.h"
#include "store/PackagedDatabase.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

class CalendarFixture : public ::testing::Test {
protected:
    // Monday 2026-03-02 07:30:00, the moment every_kind.sql is written for.
    static constexpr schedule::WallMoment now { 2026, 3, 2, 7, 30, 0 };

    void SetUp() override
    {
        auto& files = engine::FileUtils::get();
        // The paths belong to a process-wide object, so they are saved before useFolder() replaces
        // them.
        m_savedWritable = files.writablePath();
        m_savedResources = files.resourceRoot();
        m_savedDevice = files.deviceRoot();
        // mkdtemp writes the folder's final name over the X characters, so the pattern has to be a
        // modifiable array.
        char pattern[] = "/tmp/zarvid-calendar-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        if (const char* resources = std::getenv("ZARVID_RESOURCES"))
            files.setResourceRoot(resources);
        engine::Clock::pinLocal(now.year, now.month, now.day, now.hour, now.minute, now.second);
        useFolder("first");
    }

    void TearDown() override
    {
        // Objects still waiting in the pool are let go while the test's paths, clock and files are
        // still in place.
        engine::AutoreleasePool::current().drain();
        engine::Clock::unpin();
        auto& files = engine::FileUtils::get();
        files.setWritablePath(m_savedWritable);
        files.setResourceRoot(m_savedResources);
        files.setDeviceRoot(m_savedDevice);
        std::error_code error;
        // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
        // fail the test.
        std::filesystem::remove_all(root, error);
    }

    // A data folder of its own (with its phone folder) and the packaged database in it; its database path.
    std::string useFolder(const std::string& name)
    {
        auto& files = engine::FileUtils::get();
        // For "first" the two paths become root/first/files/ and root/first/sdcard/. They are set
        // before the store is asked for its folder and path. A path returned earlier stays usable
        // after a switch, as the files remain until TearDown.
        files.setWritablePath(root + "/" + name + "/files/");
        files.setDeviceRoot(root + "/" + name + "/sdcard/");
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
        return store::databasePath();
    }

    std::string phoneFile(const std::string& phonePath) const { return engine::FileUtils::get().mapDevicePath(phonePath); }

    static void writeBytes(const std::string& path, const std::string& bytes)
    {
        // Opening a stream for writing doesn't create folders, so the parent is made first; one
        // that already exists is no error.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string readBytes(const std::string& path)
    {
        // A file that can't be opened yields an empty string, with no failure reported.
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    // Runs SQL on a connection of the test's own, outside the code under test.
    static void exec(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        // Without the create flag a missing database is an error; SQLite would otherwise make an
        // empty one and hide a wrong path.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message is allocated by SQLite and must be freed with its own function, which
        // accepts null when the SQL succeeded.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    static std::string everyKindSql() { return readBytes(std::string(ZARVID_CALENDAR_TEST_DIR) + "/every_kind.sql"); }
    static std::string fixture(const std::string& name)
    {
        return readBytes(std::string(ZARVID_CALENDAR_TEST_DIR) + "/fixtures/" + name);
    }

    static std::vector<store::CalendarEntry> entriesOf(const std::string& database)
    {
        std::vector<store::CalendarEntry> entries;
        std::string error;
        // A failed read marks the test as failed but still returns whatever has been collected, so
        // callers shouldn't take an empty list as proof of an empty database.
        EXPECT_TRUE(store::readCalendarEntries(database, entries, error)) << error;
        return entries;
    }

    static std::string exported(const std::string& database)
    {
        calendar::ExportResult result;
        std::string error;
        EXPECT_TRUE(calendar::exportDatabase(database, now, result, error)) << error;
        return result.text;
    }

    static calendar::ImportResult imported(const std::string& database, const std::string& text)
    {
        // A refused import is not a test failure here; the result goes back to the test to judge.
        return calendar::importIntoDatabase(database, text, now);
    }

    // It has no slash at its end, so paths built from it add their own.
    std::string root;

private:
    std::string m_savedWritable;
    std::string m_savedResources;
    std::string m_savedDevice;
};
