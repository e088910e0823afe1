/*
 * Gives each test its own temporary directory and points the shared FileUtils object into it.
 * SetUp saves the current roots before it changes them, and TearDown puts them back and deletes
 * the directory, so a derived class that overrides either one has to call the version here. A test
 * usually calls installDatabase first and hands the returned path to the static helpers. Those
 * work on plain paths with a stream or SQLite connection of their own, so they can prepare or
 * check a file independently of the store code.
 */
#pragma once
// A private data folder per test: writable path, phone folder and the packaged database put in place.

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

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::get();
        // Saved before the first assertion: gtest runs TearDown even after a fatal failure in
        // SetUp, and it must then have real values to restore.
        m_savedWritable = files.writablePath();
        m_savedResources = files.resourceRoot();
        m_savedDevice = files.deviceRoot();
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/zarvid-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        files.setWritablePath(root + "/files/");
        files.setDeviceRoot(root + "/sdcard/");
        if (const char* resources = std::getenv("ZARVID_RESOURCES"))
            files.setResourceRoot(resources);
        packaged = files.fullPathForFilename("ccb/zarvid.sqlite");
        ASSERT_TRUE(std::filesystem::exists(packaged)) << "the build makes " << packaged;
    }

    void TearDown() override
    {
        // Drained while the test's folders are still set, so objects released here do not run
        // their destructors against the restored roots.
        engine::AutoreleasePool::current().drain();
        engine::Clock::unpin();
        auto& files = engine::FileUtils::get();
        files.setWritablePath(m_savedWritable);
        files.setResourceRoot(m_savedResources);
        files.setDeviceRoot(m_savedDevice);
        // With an error code, a failed delete does not throw out of TearDown.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // The first start: the packaged database copied into the databases folder.
    std::string installDatabase()
    {
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
        return store::databasePath();
    }

    static std::vector<char> bytesOf(const std::string& path)
    {
        // A file that cannot be opened gives an empty vector, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    static void writeBytes(const std::string& path, const std::string& bytes)
    {
        // An ofstream does not create folders, so the parent must exist first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Runs SQL on a connection of the test's own, outside the code under test.
    static void exec(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        // Without the CREATE flag a wrong path fails here instead of leaving a new empty database
        // behind.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* error = nullptr;
        // EXPECT, not ASSERT, so that the message is freed and the connection closed after an SQL
        // error too.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Column 0 of every row, as text.
    static std::vector<std::string> query(const std::string& path, const std::string& sql)
    {
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        // A failed open or prepare returns the same empty list as a query without rows.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    // The pointer is valid only until the next step, so the text is copied at
                    // once; an SQL NULL arrives as a null pointer.
                    const unsigned char* text = sqlite3_column_text(statement, 0);
                    values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
                }
            }
            // Must come before the close, which SQLite refuses while a statement is still open.
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return values;
    }

    std::string root;
    std::string packaged;

private:
    std::string m_savedWritable;
    std::string m_savedResources;
    std::string m_savedDevice;
};
