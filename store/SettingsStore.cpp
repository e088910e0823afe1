#include "store/SettingsStore.h"

#include "store/SqliteRunner.h"
#include "store/Statements.h"

namespace store {

namespace {
using namespace statements;

// The value of column 0 of the last row; `fallback` without a row.
template<typename T, typename Read>
T readSingle(const Statement& statement, const std::string& databasePath, T fallback, Read read)
{
    T value = fallback;
    runSqlite(statement.text, databasePath, statement.writable, statement.label,
        [&](sqlite3*, sqlite3_stmt* prepared) { readRows(prepared, [&](sqlite3_stmt* row) { value = read(row); }); });
    return value;
}

bool runWrite(const Statement& statement, const std::string& databasePath, const std::string* boundText = nullptr)
{
    bool done = false;
    runSqlite(statement.text, databasePath, statement.writable, statement.label,
        [&](sqlite3* connection, sqlite3_stmt* prepared) {
            if (boundText && !bindText(prepared, 1, *boundText)) {
                logFailedStatement(statement.label, "bind its values", connection, sqlite3_errcode(connection));
                return;
            }
            done = drainStatement(prepared) == SQLITE_DONE;
        });
    return done;
}
}

int readTuto(const std::string& databasePath, int fallback)
{
    return readSingle(statements::readTuto, databasePath, fallback, [](sqlite3_stmt* row) { return columnInt(row, 0); });
}

bool dismissHelpOverlay(const std::string& databasePath)
{
    return runWrite(dismissHelp, databasePath);
}

std::string readCharacter(const std::string& databasePath, const std::string& fallback)
{
    return readSingle(statements::readCharacter, databasePath, fallback, [](sqlite3_stmt* row) { return columnText(row, 0); });
}

bool saveCharacter(const std::string& databasePath, const std::string& name)
{
    return runWrite(statements::saveCharacter, databasePath, &name);
}

int readReview(const std::string& databasePath, int fallback)
{
    return readSingle(statements::readReview, databasePath, fallback, [](sqlite3_stmt* row) { return columnInt(row, 0); });
}

bool acceptRatingPrompt(const std::string& databasePath)
{
    return runWrite(acceptReview, databasePath);
}

bool isRatingPromptDue(const std::string& databasePath)
{
    int review = 0;
    int largestRowid = 0;
    runSqlite(statements::readReview.text, databasePath, statements::readReview.writable, statements::readReview.label,
        [&](sqlite3* connection, sqlite3_stmt* prepared) {
            readRows(prepared, [&](sqlite3_stmt* row) { review = columnInt(row, 0); });
            // Once accepted the prompt cannot be due, so the second statement is spared.
            if (review != 0)
                return;
            runChainedSqlite(
                countEntries, connection, prepared,
                [&](sqlite3*, sqlite3_stmt* count) {
                    readRows(count, [&](sqlite3_stmt* row) { largestRowid = columnInt(row, 0); });
                },
                "count entries");
        });
    // With review 0, a largest rowid of 2 is due and 1 is not. When the database cannot be opened
    // both stay 0 and the answer is no.
    return review == 0 && largestRowid >= 2;
}

} // namespace store
