#pragma once
// A data folder for benchmarks of the main screen: the packaged database with `count` records, the clock pinned.

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "store/PackagedDatabase.h"
#include "store/Statements.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A data folder with `count` records (alarms and timers in turn, every one ahead of the
// pinned clock, so the build writes nothing) and the help overlay dismissed.
class MainDatabase {
public:
    explicit MainDatabase(int count)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
        char pattern[] = "/tmp/zarvid-main-bench-XXXXXX";
        root = mkdtemp(pattern) ? pattern : "/tmp/zarvid-main-bench";
        auto& files = engine::FileUtils::get();
        files.setWritablePath(root + "/files/");
        files.setDeviceRoot(root + "/sdcard/");
        if (const char* resources = std::getenv("ZARVID_RESOURCES"))
            files.setResourceRoot(resources);
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
        path = store::databasePath();

        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "update config set tuto=1;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        addRecords(count);
    }
    // `count` more records after those already there, alarms and timers in turn.
    void addRecords(int count)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
            "insert into zarvid values (?, 'normal.ogg', 'mp3/normal.ogg', ?, 0, 2027, 6, 15, 8, 30, 0, 0, 8, 0, 1, 0, 1, 0, 1,"
            " 0, 1, 0, 0, 0, 0)",
            -1, &insert, nullptr);
        for (int i = m_records; i < m_records + count; ++i) {
            std::string memo = "Memo " + std::to_string(i);
            sqlite3_bind_text(insert, 1, memo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, i % 2 + 1);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        m_records += count;
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~MainDatabase()
    {
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
        engine::Director::get().setRenderer(nullptr);
        engine::AutoreleasePool::current().drain();
        engine::Clock::unpin();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    std::string root;
    std::string path;

private:
    int m_records = 0;
};
