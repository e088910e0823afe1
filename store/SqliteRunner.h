#pragma once
// Runs one statement on a connection of its own and hands it to a row handler.

#include <functional>
#include <sqlite3.h>
#include <string>

namespace store {

// Borrowed for one call; called synchronously with the open connection and
// the prepared statement. Captured state must outlive the call.
using RowHandler = std::function<void(sqlite3*, sqlite3_stmt*)>;

// Opens `databasePath` read-write (`writable`) or read-only, never creating
// it; prepares `statement` and calls `handler` with it; finalizes and closes
// in every case. A missing file, an open or a preparation failure runs no
// handler: the caller's variables keep their values. Each failure (open,
// prepare, or the last step the handler made) is logged once with `label`
// and SQLite's message. The path is opened in its normalised form, so
// ".../files/../databases/" works whether or not "files/" exists.
void runSqlite(const std::string& statement, const std::string& databasePath, bool writable, const char* label,
    const RowHandler& handler);

// Inside a handler: resets `previous`, prepares `statement` on the same
// connection and hands it to `handler`, then finalizes it. The outer call
// still finalizes `previous` and closes the connection.
void runChainedSqlite(const std::string& statement, sqlite3* connection, sqlite3_stmt* previous, const RowHandler& handler,
    const char* label = "chained statement");

// The runner's one log line for a failed statement: its label, what failed
// ("bind its values", ...) and SQLite's message; for a handler's own failures.
void logFailedStatement(const char* label, const char* what, sqlite3* connection, int code);

// `path` with "." and ".." steps removed lexically (symbolic links are not
// followed): the name the file itself has, whether or not the folders the
// steps pass through exist.
[[nodiscard]] std::string normalisedPath(const std::string& path);

// The drain handler of every write: steps until a step is not a row, and
// returns that last result (SQLITE_DONE for a write that took effect).
[[nodiscard]] int drainStatement(sqlite3_stmt* statement);

// The read handler: calls `onRow` for every row until a step is not a row;
// returns that last result.
int readRows(sqlite3_stmt* statement, const std::function<void(sqlite3_stmt*)>& onRow);

// Column accessors that copy at once; a NULL or missing column reads as "" or 0,
// and so does an integer beyond the range of int.
[[nodiscard]] std::string columnText(sqlite3_stmt* statement, int column);
[[nodiscard]] int columnInt(sqlite3_stmt* statement, int column);
// `value` as an int, 0 when it does not fit (what a NULL reads as).
[[nodiscard]] int intOrZero(sqlite3_int64 value);

// The rowids the core, the Java part and the command pair carry are 32-bit:
// only 1 .. 2^31 - 1 names one record everywhere.
[[nodiscard]] bool isUsableRowid(sqlite3_int64 rowid);

// Binds user text as a parameter (1-based), copied by SQLite.
[[nodiscard]] bool bindText(sqlite3_stmt* statement, int index, const std::string& value);
[[nodiscard]] bool bindInt(sqlite3_stmt* statement, int index, int value);

} // namespace store
