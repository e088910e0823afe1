/*
 * Prepares a database folder on disk in many states, runs the start-up check on it, and compares
 * the reported outcome with what is left there afterwards. The fixture pins the clock, so the
 * names of files moved aside are predictable, and collects log lines, so a test can require that a
 * problem was reported. A table of cases goes through one shared sequence: build the file, check
 * it, list it, switch and delete records, save a new one, check again. Separate tests cover the
 * first installation, settings and rowids carried over, a locked file, and name clashes. Building
 * has to finish before the check runs, because opening the database can itself change its
 * companion files.
 */
#include "store/DatabaseCheck.h"

#include "store/AlarmStore.h"
#include "store/RowColumns.h"
#include "store/RowDictionary.h"
#include "store/SettingsStore.h"

#include "StoreFixture.h"

#include "engine/platform/Log.h"

#include <functional>
#include <random>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace store;
using Outcome = DatabaseCheck::Outcome;

// Gives the record that is saved after a check to prove that the database still takes writes. Its
// date and hour are the same as those in packagedRecord, so the two differ mainly in their memo.
AlarmRecord dailyAlarm(const std::string& memo)
{
    AlarmRecord r;
    r.memo = memo;
    r.fileName = defaultSoundName;
    r.filePath = defaultSoundPath;
    r.time.altimer = 1;
    r.time.year = 2014;
    r.time.month = 3;
    r.time.day = 99;
    r.time.hour24 = 8;
    r.time.hour12 = 8;
    return r;
}

// The position of the table name matters: "insert into " is 12 characters long and "zarvid" is 6,
// so replace(12, 6, "old") on a copy redirects the insert to a table named old. There is no
// closing semicolon, so whoever appends more SQL has to start it with one.
const std::string packagedRecord = "insert into zarvid (memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, "
                                   "minute, second, ampm, hour12, onoff) values ('kept', 'normal.ogg', 'mp3/normal.ogg', 1, "
                                   "0, 2014, 3, 99, 8, 0, 0, 0, 8, 1)";

// Tests build files through `path` and read them back through databasePath(), so both have to name
// the same file under the fixture's root.
class DatabaseCheckTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // This moment becomes the suffix 20140301-100000 in the expected names of files moved
        // aside.
        engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
        path = root + "/databases/zarvid.sqlite";
        // Creates the folder but no database in it, which is the state the first-start test relies
        // on.
        fs::create_directories(root + "/databases");
        // The sink captures `this`, so TearDown has to replace it before the fixture object goes
        // away.
        engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& line) { log += line + "\n"; });
    }
    void TearDown() override
    {
        engine::setLogSink({});
        StoreFixture::TearDown();
    }
    DatabaseCheck check() { return checkDatabaseAtStart(databaseFolder(), databaseFileName); }
    // Keeps the order and the duplicates of the listing, so comparisons with it also check the
    // order in which records come back.
    std::vector<std::string> memos()
    {
        std::vector<std::string> found;
        loadAlarmList(databasePath(), [&](engine::Dictionary* row, int) { found.push_back(row->stringForKey("memo")); });
        return found;
    }
    // A database of the test's own making, with `sql` run on it.
    void makeDatabase(const std::string& sql)
    {
        // sqlite3_open creates a file that does not exist yet, so there is a database at `path` by
        // the time exec runs the SQL.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_close(db);
        exec(path, sql);
    }
    void makePackagedWith(const std::string& sql)
    {
        // copy_file fails if the target already exists, so `path` has to be free when this is
        // called.
        fs::copy_file(packaged, path);
        exec(path, sql);
    }

    // The app's tables, with the alarm table's memo column declared as `memo` and `tail` after its parentheses.
    void makeTablesWith(const std::string& memo, const std::string& tail = "")
    {
        // `memo` stands in for column 0, so the loop starts at 1. Fields 1 and 2 become TEXT and
        // those from 3 up to rowidField, exclusive, become INTEGER. The argument may hold more
        // than one column: "memo TEXT, id INTEGER PRIMARY KEY" simply puts id ahead of field 1.
        std::string columns = memo;
        for (std::size_t field = 1; field < rowidField; ++field)
            columns += std::string(", ") + recordColumnNames[field] + (field < 3 ? " TEXT" : " INTEGER");
        // The record goes in last and has to satisfy whatever constraint the caller declared. For
        // CHECK (length(memo) < 5) it does, because 'kept' has 4 characters.
        makeDatabase("create table zarvid (" + columns + ")" + tail
            + "; create table config (character TEXT, tuto INTEGER, review INTEGER); insert into config values ('', 0, 0); "
            + packagedRecord);
    }
    // The journal (or write-ahead log) of another database's write, caught
    // while it is under way: the companion SQLite would find beside `path`.
    std::string otherDatabasesCompanion(const char* suffix)
    {
        // The suffix is part of the name because the loop over the cases empties the databases
        // folder but not root. With one shared name, the second copy_file would find the first
        // case's file.
        const std::string other = root + "/other" + suffix + ".sqlite";
        fs::copy_file(packaged, other);
        // Committed rows give the later delete existing content to change.
        for (int i = 0; i < 5; ++i)
            exec(other, "insert into zarvid (memo, altimer) values ('other " + std::to_string(i) + "', 1)");
        sqlite3* db = nullptr;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_EQ(sqlite3_open_v2(other.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A write large enough to spill into the file has its journal synced, header and all: a hot journal.
        std::string write = "pragma journal_mode=wal; pragma wal_autocheckpoint=0; delete from zarvid; "
                            "insert into zarvid (memo, altimer) values ('foreign', 1)";
        // The transaction is left without a commit, so its journal stays in place. Fifty memos of
        // 2008 characters are about 100 KB, far more than a cache of one page can hold. In the
        // write-ahead case above, switching off the automatic checkpoint keeps the frames in the
        // log.
        if (std::string(suffix) == "-journal") {
            write = "pragma cache_size=1; begin; delete from zarvid;";
            for (int i = 0; i < 50; ++i)
                write += " insert into zarvid (memo, altimer) values ('foreign " + std::string(2000, 'f') + "', 1);";
        }
        EXPECT_EQ(sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Caught while the connection still holds it: closing ends the write and the companion with it.
        const std::vector<char> bytes = bytesOf(other + suffix);
        EXPECT_GT(bytes.size(), 512u);
        sqlite3_close(db);
        // Built from a pair of iterators, so zero bytes in the companion do not cut the string
        // short.
        return { bytes.begin(), bytes.end() };
    }

    std::string path;
    // Collects lines over the whole test, so a loop over cases has to clear it between them.
    std::string log;
};

TEST_F(DatabaseCheckTest, HostileDatabasesStartReadWhatTheyCanKeepTheFileAndSaySo)
{
    // The table stores functions instead of finished files because all cases use the same path:
    // `make` runs inside the loop, once the folder has been emptied.
    struct Case {
        const char* name;
        std::function<void()> make;
        Outcome outcome;
        std::vector<std::string> listed; // memos after the check
        const char* kept; // where the old content is: "" none needed, ".bak", or "aside"
        const char* companionAside = ""; // the suffix of a companion file moved aside unread
    };
    // The lambda of the 5 MB case holds this by reference, so it has to outlive the loop that
    // calls it.
    const std::string fiveMegabytes(5 * 1024 * 1024, 'x');
    // The outcome decides where the old content is expected: Sound needs no copy, Repaired leaves
    // a .bak, and SetAside moves the file itself. A missing table, column or settings row counts
    // as repairable. Unreadable content, something other than a regular file, and schema objects
    // or constraints that could alter later writes lead to SetAside. Memos listed for a SetAside
    // case are those expected in the new database.
    const Case cases[] = {
        { "sound", [this] { makePackagedWith(packagedRecord); }, Outcome::Sound, { "kept" }, "" },
        { "no alarm table",
            [this] { makeDatabase("create table config (character, tuto, review); insert into config values ('', 1, 0)"); },
            Outcome::Repaired, {}, ".bak" },
        { "no settings table", [this] { makePackagedWith(packagedRecord + "; drop table config"); }, Outcome::Repaired,
            { "kept" }, ".bak" },
        { "settings table without its row", [this] { makePackagedWith(packagedRecord + "; delete from config"); },
            Outcome::Repaired, { "kept" }, ".bak" },
        { "a view where the table belongs",
            [this] {
                // The rename comes first, so the edited insert finds the table old. The view then
                // takes over the freed name and still shows the record.
                makePackagedWith("alter table zarvid rename to old; " + std::string(packagedRecord).replace(12, 6, "old")
                    + "; create view zarvid as select * from old");
            },
            Outcome::SetAside, { "kept" }, "aside" },
        { "columns missing",
            [this] {
                // The record has to go in before the columns are dropped, because its insert names
                // weekOn and would fail afterwards.
                makePackagedWith(
                    packagedRecord + "; alter table zarvid drop column offSecond; alter table zarvid drop column weekOn");
            },
            Outcome::Repaired, { "kept" }, ".bak" },
        { "an extra column", [this] { makePackagedWith(packagedRecord + "; alter table zarvid add column colour TEXT"); },
            Outcome::Sound, { "kept" }, "" },
        { "wrong types and NULLs",
            [this] {
                // SQLite does not enforce declared types in an ordinary table, so these values are
                // stored. The memo is a blob, yet the listing is expected to return it as the text
                // "kept".
                makePackagedWith("insert into zarvid (memo, fileName, filePath, altimer, year, month, day, hour24) values "
                                 "(x'6b657074', NULL, 12.5, '1', 'abc', 6.7, NULL, -3)");
            },
            Outcome::Sound, { "kept" }, "" },
        { "impossible dates",
            [this] {
                // 31 February at 77:99 is not a real moment, but the check is expected to judge
                // the structure of the file and not the values in it, so the record stays.
                makePackagedWith("insert into zarvid (memo, altimer, year, month, day, hour24, minute, onoff) values "
                                 "('kept', 1, 2014, 2, 31, 77, 99, 1)");
            },
            Outcome::Sound, { "kept" }, "" },
        { "a 5 MB memo",
            [&, this] { makePackagedWith("insert into zarvid (memo, altimer) values ('" + fiveMegabytes + "', 1)"); },
            Outcome::Sound, { fiveMegabytes }, "" },
        { "zero bytes", [this] { writeBytes(path, ""); }, Outcome::SetAside, {}, "aside" },
        { "random bytes",
            [this] {
                // A fixed seed yields the same 8192 bytes on each run, so a failure can be
                // reproduced.
                std::mt19937 random(17);
                std::string bytes(8192, '\0');
                for (char& c : bytes)
                    c = static_cast<char>(random());
                writeBytes(path, bytes);
            },
            Outcome::SetAside, {}, "aside" },
        { "truncated",
            [this] {
                // Two hundred memos of 1000 characters make up about 200 KB, so halving the file
                // cuts off pages that hold content. The commit has to come before the resize, or
                // the rows would not be in the file.
                std::string sql = "begin; " + packagedRecord + ";";
                for (int i = 0; i < 200; ++i)
                    sql += " insert into zarvid (memo, altimer) values ('" + std::string(1000, 'a' + i % 26) + "', 1);";
                makePackagedWith(sql + " commit");
                fs::resize_file(path, fs::file_size(path) / 2);
            },
            Outcome::SetAside, {}, "aside" },
        { "a folder", [this] { fs::create_directories(path + "/inside"); }, Outcome::SetAside, {}, "aside" },
        // Opening a FIFO waits for a writer that never comes.
        { "a FIFO", [this] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, Outcome::SetAside, {}, "aside" },
        { "a symbolic link",
            [this] {
                // The target is a copy of the packaged database and perfectly readable, so it is
                // the link itself that leads to SetAside.
                fs::copy_file(packaged, root + "/elsewhere.sqlite");
                fs::create_symlink(root + "/elsewhere.sqlite", path);
            },
            Outcome::SetAside, {}, "aside" },
        { "a trigger that wipes the table at a switch",
            [this] {
                // If this trigger survived the check, the first updateOnOff further down would
                // empty the table, and the comparison of memos() with rowids after the switches
                // would fail.
                makePackagedWith(packagedRecord + "; create trigger wipe after update on zarvid begin delete from zarvid; end");
            },
            Outcome::SetAside, { "kept" }, "aside" },
        { "a trigger given a name of SQLite's own",
            [this] {
                // SQLite refuses to create objects whose names start with sqlite_, so the row is
                // written straight into the schema table. A check that skips such names as
                // SQLite's own would overlook this trigger.
                makePackagedWith(packagedRecord
                    + "; pragma writable_schema=on; insert into sqlite_master values ('trigger', "
                      "'sqlite_wipe', 'zarvid', 0, 'create trigger sqlite_wipe after update on zarvid "
                      "begin delete from zarvid; end')");
            },
            Outcome::SetAside, { "kept" }, "aside" },
        { "a view beside the tables",
            [this] { makePackagedWith(packagedRecord + "; create view listing as select memo from zarvid"); }, Outcome::SetAside,
            { "kept" }, "aside" },
        { "a table the app did not make", [this] { makePackagedWith(packagedRecord + "; create table notes (x)"); },
            Outcome::SetAside, { "kept" }, "aside" },
        { "a unique index", [this] { makePackagedWith(packagedRecord + "; create unique index once on zarvid (memo)"); },
            Outcome::SetAside, { "kept" }, "aside" },
        { "WITHOUT ROWID", [this] { makeTablesWith("memo TEXT PRIMARY KEY", " without rowid"); }, Outcome::SetAside, { "kept" },
            "aside" },
        { "STRICT", [this] { makeTablesWith("memo TEXT", " strict"); }, Outcome::SetAside, { "kept" }, "aside" },
        { "a virtual table",
            [this] {
                // Starts from an empty database because the packaged one already has a zarvid
                // table. This one has just two of the record columns, and the memo is still
                // expected to come over.
                makeDatabase(
                    "create virtual table zarvid using fts5(memo, fileName); create table config (character, tuto, review);"
                    " insert into config values ('', 0, 0); insert into zarvid (memo) values ('kept')");
            },
            Outcome::SetAside, { "kept" }, "aside" },
        { "a column aliasing the rowid", [this] { makeTablesWith("memo TEXT, id INTEGER PRIMARY KEY"); }, Outcome::SetAside,
            { "kept" }, "aside" },
        { "NOT NULL", [this] { makeTablesWith("memo TEXT NOT NULL"); }, Outcome::SetAside, { "kept" }, "aside" },
        { "UNIQUE", [this] { makeTablesWith("memo TEXT UNIQUE"); }, Outcome::SetAside, { "kept" }, "aside" },
        { "CHECK", [this] { makeTablesWith("memo TEXT CHECK (length(memo) < 5)"); }, Outcome::SetAside, { "kept" }, "aside" },
        { "a generated column", [this] { makeTablesWith("memo TEXT, shout TEXT AS (upper(memo))"); }, Outcome::SetAside,
            { "kept" }, "aside" },
        { "a CHECK in a name or a text is no constraint", [this] { makeTablesWith("memo TEXT DEFAULT 'check', \"check\" TEXT"); },
            Outcome::Sound, { "kept" }, "" },
        // Rowids that do not fit 32 bits come over with new ones, after those that fit.
        { "a rowid beyond 2^31 - 1",
            [this] {
                // 4294967297 is 2^32 + 1, which becomes 1 when cut to 32 bits. That is the rowid
                // 'kept' already has, so a switch or delete meant for one record would hit the
                // other.
                makePackagedWith(packagedRecord + "; insert into zarvid (rowid, memo, altimer) values (4294967297, 'high', 1)");
            },
            Outcome::SetAside, { "kept", "high" }, "aside" },
        { "a rowid below 1",
            [this] { makePackagedWith(packagedRecord + "; insert into zarvid (rowid, memo, altimer) values (-3, 'low', 1)"); },
            Outcome::SetAside, { "kept", "low" }, "aside" },
        { "a number beyond 32 bits", [this] { makePackagedWith(packagedRecord + "; update zarvid set hour24=4294967304"); },
            Outcome::Sound, { "kept" }, "" },
        { "another database's journal",
            [this] {
                // The database has to be finished before the journal is put beside it. Otherwise
                // SQLite would find the journal when opening the file for these inserts and might
                // act on it before the check does.
                makePackagedWith(packagedRecord);
                writeBytes(path + "-journal", otherDatabasesCompanion("-journal"));
            },
            Outcome::Sound, { "kept" }, "", "-journal" },
        { "another database's write-ahead log",
            [this] {
                // Same order as for the journal: with the foreign log already in place, building
                // the database would open it too.
                makePackagedWith(packagedRecord);
                writeBytes(path + "-wal", otherDatabasesCompanion("-wal"));
            },
            Outcome::Sound, { "kept" }, "", "-wal" },
        { "a FIFO as the journal",
            [this] {
                makePackagedWith(packagedRecord);
                // Made last as well, since building the database with a FIFO under the journal's
                // name could block.
                ASSERT_EQ(mkfifo((path + "-journal").c_str(), 0600), 0);
            },
            Outcome::Sound, { "kept" }, "", "-journal" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, including .bak and set-aside files. With the clock
        // pinned, a leftover set-aside file would push the next one to a name ending in -2.
        fs::remove_all(root + "/databases");
        fs::create_directories(root + "/databases");
        // Without this, a line from an earlier case naming the same path would satisfy the log
        // check below.
        log.clear();
        c.make();

        const DatabaseCheck result = check();
        EXPECT_EQ(result.outcome, c.outcome) << result.problem;
        EXPECT_EQ(result.tellThePerson(), c.outcome == Outcome::SetAside);
        if (c.outcome != Outcome::Sound) {
            EXPECT_FALSE(result.problem.empty());
            EXPECT_NE(log.find(path), std::string::npos) << log;
        }
        if (std::string(c.kept) == ".bak") {
            EXPECT_TRUE(fs::exists(path + ".bak"));
        }
        if (std::string(c.kept) == "aside") {
            EXPECT_EQ(result.setAsidePath, path + ".unusable-20140301-100000");
            EXPECT_TRUE(fs::exists(result.setAsidePath));
        }
        // A very long memo is compared by length, so a mismatch prints two numbers and not
        // megabytes of text.
        if (c.listed.size() == 1 && c.listed[0].size() > 100) {
            EXPECT_EQ(memos().at(0).size(), c.listed[0].size());
        } else {
            EXPECT_EQ(memos(), c.listed);
        }
        // The default is an empty string, whose first character is the terminating zero, so cases
        // without a companion take the else branch.
        if (*c.companionAside) {
            EXPECT_EQ(result.setAsideCompanions,
                std::vector<std::string> { path + c.companionAside + ".unusable-20140301-100000" });
            // symlink_status looks at the directory entry itself and opens nothing, so a FIFO
            // cannot block it and a dangling link would still count as present.
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + c.companionAside)));
        } else {
            EXPECT_TRUE(result.setAsideCompanions.empty());
        }

        // Every record listed can be switched and deleted, and nothing else goes with it.
        std::vector<int> rowids;
        loadAlarmList(databasePath(), [&](engine::Dictionary* row, int) { rowids.push_back(row->intForKey("rowid")); });
        // Stops here on a mismatch, because the switches and the deletion below rely on having one
        // rowid for each listed record.
        ASSERT_EQ(rowids.size(), memos().size());
        for (int rowid : rowids) {
            EXPECT_GE(rowid, 1);
            EXPECT_TRUE(updateOnOff(databasePath(), rowid, false));
        }
        // Switching must not change the number of records; this is where a surviving trigger would
        // show.
        EXPECT_EQ(memos().size(), rowids.size());
        if (!rowids.empty()) {
            EXPECT_TRUE(deleteAlarm(databasePath(), rowids.front()));
            EXPECT_EQ(memos().size(), rowids.size() - 1);
        }

        // Whatever it was, the app can save and read back afterwards.
        ASSERT_TRUE(insertAlarm(databasePath(), dailyAlarm("after"))) << log;
        // A new record is expected at the end of the listing, after those that were carried over.
        EXPECT_EQ(memos().back(), "after");
        EXPECT_TRUE(dismissHelpOverlay(databasePath()));
        // The -1 is what a failed read returns, so it cannot be mistaken for the stored 1.
        EXPECT_EQ(readTuto(databasePath(), -1), 1);
        // A second start finds nothing more to do.
        EXPECT_EQ(check().outcome, Outcome::Sound);
    }
}

TEST_F(DatabaseCheckTest, FirstStartInstallsThePackagedCopy)
{
    EXPECT_EQ(check().outcome, Outcome::Installed);
    // Equal bytes mean that the check wrote nothing of its own into the fresh copy.
    EXPECT_EQ(bytesOf(path), bytesOf(packaged));
}

TEST_F(DatabaseCheckTest, SettingsAndReadableRecordsComeOverFromASetAsideFileWithTheirRowids)
{
    // The view selects rowid explicitly because a view has none of its own; this is how the
    // numbers 1 and 9 can be read through it. 'kept' gets rowid 1 as the first row of the table,
    // and 'ninth' is given 9, leaving a gap that renumbering would close.
    makePackagedWith("alter table zarvid rename to old; " + std::string(packagedRecord).replace(12, 6, "old")
        + "; insert into old (rowid, memo, altimer) values (9, 'ninth', 2); update config set character='bear', tuto=1, review=1;"
          " create view zarvid as select *, rowid from old");
    const DatabaseCheck result = check();
    ASSERT_EQ(result.outcome, Outcome::SetAside);
    EXPECT_EQ(result.recoveredRecords, 2);
    std::vector<int> rowids;
    loadAlarmList(databasePath(), [&](engine::Dictionary* row, int) { rowids.push_back(row->intForKey("rowid")); });
    EXPECT_EQ(rowids, (std::vector<int> { 1, 9 }));
    EXPECT_EQ(readCharacter(databasePath()), "bear");
    EXPECT_EQ(readTuto(databasePath()), 1);
    EXPECT_EQ(readReview(databasePath()), 1);
}

// A file another process holds locked is busy, not damaged: moving it would
// let that process go on writing into the set-aside copy.
TEST_F(DatabaseCheckTest, ALockedDatabaseIsLeftInPlace)
{
    makePackagedWith(packagedRecord);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so the
    // check cannot look inside the file.
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    const DatabaseCheck result = check();
    // The lock is released before the first expectation, since memos() could not read the file
    // otherwise.
    sqlite3_exec(holder, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(result.outcome, Outcome::Sound) << result.problem;
    EXPECT_EQ(memos(), std::vector<std::string> { "kept" });
    // The database has to be the sole entry: no .bak, no set-aside file and no companion.
    for (const auto& entry : fs::directory_iterator(root + "/databases"))
        EXPECT_EQ(entry.path().filename(), "zarvid.sqlite");
}

TEST_F(DatabaseCheckTest, TwoSetAsidesInTheSameSecondKeepBothFiles)
{
    writeBytes(path, "not a database, first");
    ASSERT_EQ(check().outcome, Outcome::SetAside);
    // Overwrites the database that the first check put at `path`, so the second check meets an
    // unusable file within the same pinned second.
    writeBytes(path, "not a database, second");
    const DatabaseCheck second = check();
    ASSERT_EQ(second.outcome, Outcome::SetAside);
    EXPECT_EQ(second.setAsidePath, path + ".unusable-20140301-100000-2");
    // Reading the first file back shows that the second move did not replace it.
    const std::vector<char> first = bytesOf(path + ".unusable-20140301-100000");
    EXPECT_EQ(std::string(first.begin(), first.end()), "not a database, first");
}

} // namespace

namespace {

// Records whose rowids fit keep them; the others follow with new ones, so no
// kept rowid is taken by a renumbered record.
TEST_F(DatabaseCheckTest, RowidsThatDoNotFitAreRenumberedAfterThoseThatDo)
{
    // The rows are inserted out of rowid order, and three of the five rowids lie outside 1 to 2^31
    // - 1: -3, 0 and 4294967297.
    makePackagedWith("insert into zarvid (rowid, memo, altimer) values (-3, 'low', 1), (1, 'one', 1), (4294967297, 'high', 1), "
                     "(2, 'two', 1), (0, 'zero', 1)");
    const DatabaseCheck result = check();
    ASSERT_EQ(result.outcome, Outcome::SetAside) << result.problem;
    EXPECT_EQ(result.recoveredRecords, 5);
    std::vector<std::string> listed;
    loadAlarmList(databasePath(), [&](engine::Dictionary* row, int) {
        listed.push_back(row->stringForKey("memo") + " " + std::to_string(row->intForKey("rowid")));
    });
    // 1 and 2 stay as they are. The others follow in the order of their old rowids, so -3 becomes
    // 3, 0 becomes 4 and 4294967297 becomes 5. Numbering in a single pass would reach 'low' first
    // and could give it the 1 that belongs to 'one'.
    EXPECT_EQ(listed, (std::vector<std::string> { "one 1", "two 2", "low 3", "zero 4", "high 5" }));
}

} // namespace
