#include "store/SqliteRunner.h"

#include "engine/platform/Log.h"

#include <filesystem>
#include <limits>

namespace store {

namespace {
constexpr const char* logTag = "zarvid";

// Another connection (the Java part arming an entry) may briefly hold the
// file; waiting a little keeps such a write from being silently lost.
constexpr int busyTimeoutMilliseconds = 1000;
}

void runSqlite(const std::string& statement, const std::string& databasePath, bool writable, const char* label,
    const RowHandler& handler)
{
    sqlite3* connection = nullptr;
    // The connection lives for this call on this thread alone, so SQLite need
    // not lock it on every step and every column read.
    const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    // No create flag is given, so a missing file is an error here and does not leave a new empty
    // database behind.
    const int opened = sqlite3_open_v2(normalisedPath(databasePath).c_str(), &connection, flags, nullptr);
    if (opened == SQLITE_OK) {
        sqlite3_busy_timeout(connection, busyTimeoutMilliseconds);
        sqlite3_stmt* prepared = nullptr;
        // Only the first statement in the text is prepared. Empty text or a mere comment gives
        // SQLITE_OK with a null statement, and the handler is then not called.
        const int prepareResult = sqlite3_prepare_v2(connection, statement.c_str(), -1, &prepared, nullptr);
        if (prepareResult != SQLITE_OK)
            logFailedStatement(label, "prepare", connection, prepareResult);
        else if (prepared && handler)
            handler(connection, prepared);
        // Finalizing reports the last failed step, whichever handler stepped it.
        if (prepared) {
            // Must come before the close, which SQLite refuses while a statement is still open.
            if (const int stepResult = sqlite3_finalize(prepared); stepResult != SQLITE_OK)
                logFailedStatement(label, "run", connection, stepResult);
        }
    } else {
        logFailedStatement(label, "open the database", connection, opened);
    }
    // Also after a failed open: SQLite may have allocated the connection object.
    sqlite3_close(connection);
}

void runChainedSqlite(const std::string& statement, sqlite3* connection, sqlite3_stmt* previous, const RowHandler& handler,
    const char* label)
{
    if (!connection)
        return;
    // Ends the earlier statement's read, so its locks do not stand in the way of the next one. Its
    // current row is gone after this; the caller must have taken what it needs. Finalizing it
    // remains the task of the runner that prepared it.
    if (previous)
        sqlite3_reset(previous);
    sqlite3_stmt* prepared = nullptr;
    const int prepareResult = sqlite3_prepare_v2(connection, statement.c_str(), -1, &prepared, nullptr);
    if (prepareResult != SQLITE_OK)
        logFailedStatement(label, "prepare", connection, prepareResult);
    else if (prepared && handler)
        handler(connection, prepared);
    if (prepared) {
        if (const int stepResult = sqlite3_finalize(prepared); stepResult != SQLITE_OK)
            logFailedStatement(label, "run", connection, stepResult);
    }
}

void logFailedStatement(const char* label, const char* what, sqlite3* connection, int code)
{
    // The connection is null when SQLite could not allocate it; the code alone then gives the
    // text. Otherwise the message is that of the latest call on the connection, so log before
    // making another.
    const char* message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    engine::logMessage(engine::LogPriority::Error, logTag, "statement \"%s\" failed to %s: %s (code %d)",
        label ? label : "(no label)", what, message, code);
}

std::string normalisedPath(const std::string& path)
{
    if (path.empty())
        return path;
    // Works on the text alone, without touching the disk or following links:
    // "/a/files/../databases/x" becomes "/a/databases/x" even when "/a/files" does not exist.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    return normal.empty() ? path : normal;
}

int drainStatement(sqlite3_stmt* statement)
{
    // What a null statement returns, so that it cannot pass for SQLITE_DONE.
    int result = SQLITE_MISUSE;
    if (!statement)
        return result;
    do {
        result = sqlite3_step(statement);
    } while (result == SQLITE_ROW);
    return result;
}

int readRows(sqlite3_stmt* statement, const std::function<void(sqlite3_stmt*)>& onRow)
{
    int result = SQLITE_MISUSE;
    if (!statement)
        return result;
    // The row is valid only during its onRow call. The loop ends with SQLITE_DONE after the last
    // row, or with the error code that stopped it.
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (onRow)
            onRow(statement);
    }
    return result;
}

std::string columnText(sqlite3_stmt* statement, int column)
{
    // SQLite leaves the result undefined for a column out of range, hence the check before
    // reading.
    if (column < 0 || column >= sqlite3_column_count(statement))
        return {};
    const unsigned char* value = sqlite3_column_text(statement, column);
    if (!value)
        return {};
    return std::string(reinterpret_cast<const char*>(value), static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

int columnInt(sqlite3_stmt* statement, int column)
{
    if (column < 0 || column >= sqlite3_column_count(statement))
        return 0;
    return intOrZero(sqlite3_column_int64(statement, column));
}

int intOrZero(sqlite3_int64 value)
{
    // SQLite's own 32-bit read keeps the low half, which turns 2^32 + 5 into 5.
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
}

bool isUsableRowid(sqlite3_int64 rowid)
{
    return rowid >= 1 && rowid <= std::numeric_limits<int>::max();
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so `value` may change or go before the
    // statement is stepped.
    return sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool bindInt(sqlite3_stmt* statement, int index, int value)
{
    return sqlite3_bind_int(statement, index, value) == SQLITE_OK;
}

} // namespace store
