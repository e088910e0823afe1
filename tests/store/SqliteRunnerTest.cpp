/*
 * Drives runSqlite with statements that work and statements that fail, and checks what reaches the
 * handler, the file and the log. The runner opens the file, prepares the statement and passes
 * connection and statement to the handler, which steps the statement itself through readRows or
 * drainStatement. If opening or preparing fails, the handler is not called. It runs before
 * runSqlite returns, so the tests collect results in locals captured by reference and check them
 * afterwards.
 */
#include "store/SqliteRunner.h"

#include "StoreFixture.h"

#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;
using store::runSqlite;

class SqliteRunner : public StoreFixture { };

TEST_F(SqliteRunner, MissingFileRunsNoHandlerAndCreatesNothing)
{
    const std::string path = store::databasePath();
    // Writable mode matters most here, because SQLite can create a missing file when opened for
    // writing, and an empty database would then hide the loss.
    for (bool writable : { false, true }) {
        bool ran = false;
        runSqlite(writable ? "update config set tuto=1" : "select tuto from config", path, writable, "test",
            [&](sqlite3*, sqlite3_stmt*) { ran = true; });
        EXPECT_FALSE(ran) << "writable " << writable;
        EXPECT_FALSE(fs::exists(path));
    }
    // The folder exists but the file does not: still no new empty database.
    fs::create_directories(store::databaseFolder());
    bool ran = false;
    runSqlite("update config set tuto=1", path, true, "test", [&](sqlite3*, sqlite3_stmt*) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SqliteRunner, StatementThatCannotBePreparedRunsNoHandler)
{
    const std::string path = installDatabase();
    // An unknown column, an unknown table and a syntax error: all three are found while preparing,
    // before a row could be read.
    for (const char* statement : { "select nosuchcolumn from zarvid", "select * from nosuchtable", "selec tuto" }) {
        bool ran = false;
        runSqlite(statement, path, false, "test", [&](sqlite3*, sqlite3_stmt*) { ran = true; });
        EXPECT_FALSE(ran) << statement;
    }
}

TEST_F(SqliteRunner, ReadOnlyUpdatePreparesButChangesNothing)
{
    const std::string path = installDatabase();
    exec(path, "insert into zarvid (memo, altimer, onoff) values ('x', 1, 1)");
    // Starts as a value the check below rejects, so a handler that never ran cannot pass.
    int result = SQLITE_OK;
    bool ran = false;
    // SQLite prepares an update on a read-only connection without complaint and refuses it only
    // when it is stepped, so the handler runs and the error comes from drainStatement.
    runSqlite("update zarvid set onoff=0", path, false, "update onoff", [&](sqlite3*, sqlite3_stmt* statement) {
        ran = true;
        result = store::drainStatement(statement);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, SQLITE_READONLY);
    EXPECT_EQ(query(path, "select onoff from zarvid"), std::vector<std::string> { "1" });
}

TEST_F(SqliteRunner, ReadHandlerKeepsDefaultsWithoutRowsAndTheLastRowOtherwise)
{
    const std::string path = installDatabase();
    // No row holds -7, so seeing it afterwards means the row callback was not called.
    int value = -7;
    auto readFirst = [&](sqlite3*, sqlite3_stmt* statement) {
        // The callback overwrites value for each row, so with rows 1 and 2 in rowid order the 2
        // remains.
        store::readRows(statement, [&](sqlite3_stmt* row) { value = store::columnInt(row, 0); });
    };
    runSqlite("select altimer from zarvid", path, false, "test", readFirst);
    EXPECT_EQ(value, -7);
    exec(path, "insert into zarvid (altimer) values (1); insert into zarvid (altimer) values (2)");
    runSqlite("select altimer from zarvid order by rowid", path, false, "test", readFirst);
    EXPECT_EQ(value, 2);
}

TEST_F(SqliteRunner, ChainedDeleteRemovesTheRowAndLeavesNothingOpen)
{
    const std::string path = installDatabase();
    exec(path, "insert into zarvid (filePath, altimer) values ('mp3/normal.ogg', 1)");
    std::string read;
    int openInsideChain = 0;
    int openAfterChain = 0;
    int deleteResult = 0;
    // Opened writable although it begins with a select, because the chained delete uses the same
    // connection.
    runSqlite("select filePath from zarvid where rowid=1", path, true, "get file Path",
        [&](sqlite3* connection, sqlite3_stmt* statement) {
            // The path has to be read before the chained statement removes its row.
            store::readRows(statement, [&](sqlite3_stmt* row) { read = store::columnText(row, 0); });
            store::runChainedSqlite("delete from zarvid where rowid=1", connection, statement,
                [&](sqlite3* same, sqlite3_stmt* remove) {
                    // sqlite3_next_stmt walks the statements of this connection that are not yet
                    // finalized: the outer select and the delete, hence 2.
                    for (sqlite3_stmt* s = sqlite3_next_stmt(same, nullptr); s; s = sqlite3_next_stmt(same, s))
                        ++openInsideChain;
                    deleteResult = store::drainStatement(remove);
                });
            // The chained delete must be finalized by now. The outer select is still open, since
            // the runner finalizes it only after this handler returns.
            for (sqlite3_stmt* s = sqlite3_next_stmt(connection, nullptr); s; s = sqlite3_next_stmt(connection, s))
                ++openAfterChain;
        });
    EXPECT_EQ(read, "mp3/normal.ogg");
    EXPECT_EQ(openInsideChain, 2);
    EXPECT_EQ(openAfterChain, 1);
    EXPECT_EQ(deleteResult, SQLITE_DONE);
    EXPECT_EQ(query(path, "select count(*) from zarvid"), std::vector<std::string> { "0" });

    // With every connection closed, another one can take the file for itself at once.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // An exclusive transaction fails as busy while another connection holds a lock on the file, so
    // success shows that the runner left none behind.
    EXPECT_EQ(sqlite3_exec(db, "begin exclusive; commit;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SqliteRunner, ColumnsReadAsOwnedCopies)
{
    const std::string path = installDatabase();
    exec(path, "insert into zarvid (memo, fileName, altimer) values (NULL, 'a', NULL)");
    // The starting values differ from the expected ones, so an empty memo and a kind of 0 prove
    // that the NULLs were really read.
    std::string memo = "unset";
    std::string name;
    int kind = -1;
    runSqlite("select memo, fileName, altimer from zarvid", path, false, "test", [&](sqlite3*, sqlite3_stmt* statement) {
        store::readRows(statement, [&](sqlite3_stmt* row) {
            // SQLite's own text pointer ends with the next step or finalize. The strings are
            // checked after runSqlite has returned, so they must be copies.
            memo = store::columnText(row, 0);
            name = store::columnText(row, 1);
            kind = store::columnInt(row, 2);
            // Out of range: nothing read.
            EXPECT_EQ(store::columnText(row, 9), "");
            EXPECT_EQ(store::columnInt(row, 9), 0);
        });
    });
    EXPECT_EQ(memo, "");
    EXPECT_EQ(name, "a");
    EXPECT_EQ(kind, 0);
}

TEST_F(SqliteRunner, EachFailedStatementIsLoggedOnceWithItsLabelAndSqlitesMessage)
{
    const std::string path = installDatabase();
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogPriority, const std::string&, const std::string& message) { lines.push_back(message); });
    // The first and third cases fail while preparing and never reach the handler; the second fails
    // when stepped. Either way exactly one line is expected.
    struct Case {
        const char* statement;
        bool writable;
        const char* label;
        const char* sqliteSays;
    } cases[] = {
        { "select nosuchcolumn from zarvid", false, "select tuto", "no such column: nosuchcolumn" },
        { "update config set tuto=1", false, "update onoff", "readonly database" },
        { "insert into nosuchtable values (1)", true, "write alarm", "no such table: nosuchtable" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // The vector is shared by all cases, so it is emptied to count only this case's lines.
        lines.clear();
        runSqlite(c.statement, path, c.writable, c.label,
            [](sqlite3*, sqlite3_stmt* statement) { EXPECT_NE(store::drainStatement(statement), SQLITE_DONE); });
        ASSERT_EQ(lines.size(), 1u);
        // The label is looked for with its double quotes, which keeps it apart from the same words
        // inside an SQL text.
        EXPECT_NE(lines[0].find(std::string("\"") + c.label + "\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.sqliteSays), std::string::npos) << lines[0];
    }
    // A missing file is a failure too; a statement that works says nothing.
    lines.clear();
    // An empty handler is enough, because a missing file ends the call before a handler is needed.
    runSqlite("select tuto from config", root + "/none.sqlite", false, "select tuto", {});
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    runSqlite("update config set tuto=1", path, true, "select tuto",
        [](sqlite3*, sqlite3_stmt* statement) { EXPECT_EQ(store::drainStatement(statement), SQLITE_DONE); });
    EXPECT_TRUE(lines.empty());
    // Takes the sink off before the vector it refers to goes out of scope.
    engine::setLogSink({});
}

} // namespace
