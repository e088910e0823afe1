// Loading the alarm list: 10,000 records read into row dictionaries, and into the compact table
// from which the main screen makes a row's dictionary only when the row comes near the view.

#include "store/AlarmStore.h"
#include "store/PackagedDatabase.h"
#include "store/RowDictionary.h"
#include "store/RowTable.h"
#include "store/SqliteRunner.h"
#include "store/Statements.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A database of `count` records, all ahead of the pinned clock so the load writes nothing.
class ListDatabase {
public:
    explicit ListDatabase(int count)
    {
        char pattern[] = "/tmp/zarvid-bench-XXXXXX";
        root = mkdtemp(pattern) ? pattern : "/tmp/zarvid-bench";
        auto& files = engine::FileUtils::get();
        files.setWritablePath(root + "/files/");
        if (const char* resources = std::getenv("ZARVID_RESOURCES"))
            files.setResourceRoot(resources);
        store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
        path = store::databasePath();

        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
            "insert into zarvid values (?, 'normal.ogg', 'mp3/normal.ogg', ?, 0, 2015, 6, 15, 8, 30, 0, 0, 8, 0, 1, 0, 1, 0, 1,"
            " 0, 1, 0, 0, 0, 0)",
            -1, &insert, nullptr);
        for (int i = 0; i < count; ++i) {
            std::string memo = "Memo number " + std::to_string(i) + " with a little text";
            sqlite3_bind_text(insert, 1, memo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, i % 2 + 1);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~ListDatabase()
    {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    std::string root;
    std::string path;
};

void BM_LoadAlarmList(benchmark::State& state)
{
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    ListDatabase database(static_cast<int>(state.range(0)));
    std::vector<engine::RefPtr<engine::Dictionary>> rows;
    rows.reserve(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Letting go of the previous list is the engine's business, not the load's.
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
        store::loadAlarmList(database.path, [&](engine::Dictionary* row, int) { rows.emplace_back(row); });
        engine::AutoreleasePool::current().drain();
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the list did not load every record");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Clock::unpin();
}
BENCHMARK(BM_LoadAlarmList)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same records into the compact table, whole and in the main screen's parts of 4096.
void loadRowTable(benchmark::State& state, int part)
{
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    ListDatabase database(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        store::RowTable table;
        if (part == 0)
            table.load(database.path);
        while (!table.complete())
            table.loadPart(database.path, part);
        rows = table.size();
        benchmark::DoNotOptimize(rows);
    }
    if (rows != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the table did not load every record");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Clock::unpin();
}

void BM_LoadRowTable(benchmark::State& state)
{
    loadRowTable(state, 0);
}
BENCHMARK(BM_LoadRowTable)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadRowTableInParts(benchmark::State& state)
{
    loadRowTable(state, 4096);
}
BENCHMARK(BM_LoadRowTableInParts)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same query read into plain records: the part of the load that is not the engine's dictionaries.
void BM_ReadAlarmRecords(benchmark::State& state)
{
    ListDatabase database(static_cast<int>(state.range(0)));
    std::vector<store::AlarmRecord> records;
    records.reserve(static_cast<std::size_t>(state.range(0)));
    const store::Statement& list = store::statements::loadList;
    for (auto _ : state) {
        records.clear();
        store::runSqlite(list.text, database.path, list.writable, list.label, [&](sqlite3*, sqlite3_stmt* prepared) {
            const store::RowColumns columns(prepared);
            store::readRows(prepared, [&](sqlite3_stmt* row) { records.push_back(store::recordFromRow(row, columns)); });
        });
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAlarmRecords)->Arg(10000)->Unit(benchmark::kMillisecond);

// SQLite's bare read of the same rows: every column stepped over and looked
// at, nothing kept. The list load's goal is at most three times this.
void BM_BareSqliteRead(benchmark::State& state)
{
    ListDatabase database(static_cast<int>(state.range(0)));
    const store::Statement& list = store::statements::loadList;
    for (auto _ : state) {
        long long sum = 0;
        sqlite3* db = nullptr;
        sqlite3_open_v2(database.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, list.text, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column)
                sum += sqlite3_column_bytes(statement, column) + (sqlite3_column_text(statement, column) != nullptr);
            for (int column = 3; column < 26; ++column)
                sum += sqlite3_column_int(statement, column);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareSqliteRead)->Arg(10000)->Unit(benchmark::kMillisecond);

// The engine's share: as many dictionaries of 26 values, with no SQLite at all.
// Whatever the load costs beyond the bare read plus this is the store's own.
void BM_EngineDictionariesAlone(benchmark::State& state)
{
    store::AlarmRecord record;
    record.memo = "Memo number 1234 with a little text";
    record.fileName = "normal.ogg";
    record.filePath = "mp3/normal.ogg";
    std::vector<engine::RefPtr<engine::Dictionary>> rows;
    rows.reserve(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i)
            rows.emplace_back(store::rowDictionaryFromRecord(record));
        engine::AutoreleasePool::current().drain();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineDictionariesAlone)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
