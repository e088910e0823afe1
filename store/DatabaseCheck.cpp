/*
 * Makes sure at start that a usable database file is in place. checkDatabaseAtStart installs the
 * packaged copy when there is no file; otherwise inspect opens the file and returns a verdict
 * along with the SQL that would complete its schema. A repairable file is backed up and changed in
 * one transaction. An unusable one, or one whose repair failed, is renamed, replaced by the
 * packaged copy and mined by salvage for records and settings. The steps share no state but the
 * files themselves, and each opens connections of its own that close before the next step moves or
 * rewrites a file.
 */
#include "store/DatabaseCheck.h"

#include "store/PackagedDatabase.h"
#include "store/RowColumns.h"
#include "store/RowDictionary.h"
#include "store/SqliteRunner.h"

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cctype>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace store {

namespace {
namespace fs = std::filesystem;
using Outcome = DatabaseCheck::Outcome;

constexpr const char* logTag = "zarvid";
// Applied to connections that may meet a lock held by another process: SQLite retries for up to 2
// seconds before it reports SQLITE_BUSY.
constexpr int busyTimeoutMilliseconds = 2000;
// SQLite names its side files by adding these to the database's own file name.
constexpr const char* journalSuffixes[] = { "-journal", "-wal", "-shm" };

// Owns one SQLite handle for a scope. It cannot be copied, as two owners would close the same
// handle twice. Statements prepared on it must be finalized before it goes out of scope, because
// sqlite3_close refuses a connection that still has some.
class Connection {
public:
    Connection(const std::string& path, int flags) { m_result = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr); }
    // Also needed after a failed open, which usually still yields a handle; closing null does
    // nothing.
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool open() const { return m_result == SQLITE_OK; }
    sqlite3* get() const { return m_db; }
    // The handle is null when SQLite could not even allocate it; the text then comes from the
    // result code alone.
    std::string error() const { return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_result); }

private:
    sqlite3* m_db = nullptr;
    int m_result = SQLITE_ERROR;
};

// Column 0 of every row as text; false when the statement fails anywhere.
bool queryTexts(sqlite3* db, const std::string& sql, std::vector<std::string>& rows)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // A NULL column gives a null pointer, which a std::string must not be built from; it
        // becomes "".
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    // The loop ends on the first result that is not a row. Only SQLITE_DONE means the end was
    // reached; after an error the rows read so far stay in `rows`.
    return result == SQLITE_DONE;
}

bool execute(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot run \"%s\" on the database: %s", sql.c_str(),
            error ? error : sqlite3_errmsg(db));
    // Accepts null, so the successful case needs no branch.
    sqlite3_free(error);
    return ok;
}

// The table's type ("table", "view", ...), "" when there is none.
std::string objectType(sqlite3* db, const char* name)
{
    // Only the stored name is lowered, so `name` has to be passed in lower case. A query that
    // fails before its first row gives "" too, just as an absent table does.
    std::vector<std::string> types;
    queryTexts(db, std::string("select type from sqlite_master where lower(name)='") + name + "'", types);
    return types.empty() ? std::string() : types.front();
}

// The packaged database's own statement for a table: one schema, the shipped one.
std::string packagedCreateStatement(const char* table)
{
    auto& files = engine::FileUtils::get();
    const std::string packaged = files.fullPathForFilename(std::string(packagedFolder) + databaseFileName);
    Connection connection(packaged, SQLITE_OPEN_READONLY);
    std::vector<std::string> sql;
    if (connection.open())
        queryTexts(connection.get(), std::string("select sql from sqlite_master where type='table' and name='") + table + "'",
            sql);
    // Empty when the packaged file cannot be opened or has no such table; planTable treats both as
    // impossible to repair.
    return sql.empty() ? std::string() : sql.front();
}

// Holds borrowed pointers: the names and types must outlive it, as string literals do.
struct ColumnNeed {
    const char* name;
    const char* type;
};

std::vector<ColumnNeed> alarmColumns()
{
    std::vector<ColumnNeed> needs;
    // Stops before rowid, which SQLite supplies by itself and which cannot be added as a column.
    // The first three fields are the texts, the rest numbers, so this test depends on the order of
    // recordColumnNames.
    for (std::size_t field = 0; field < rowidField; ++field)
        needs.push_back({ recordColumnNames[field], field < 3 ? "TEXT" : "INTEGER" });
    return needs;
}

const std::vector<ColumnNeed> configColumns = { { "character", "TEXT" }, { "tuto", "INTEGER" }, { "review", "INTEGER" } };
// Used both for a settings table made anew and for one that exists but has no row.
constexpr const char* defaultSettingsRow = "insert into config (character, tuto, review) values ('', 0, 0)";

// Adds to `repairs` what a table lacks; false when it is there but not a table.
bool planTable(sqlite3* db, const char* table, const std::vector<ColumnNeed>& needs, std::vector<std::string>& repairs,
    std::string& problem)
{
    // Only plans: the statements are collected in the order they must run, and the file is not
    // changed until repair executes them.
    const std::string type = objectType(db, table);
    if (type.empty()) {
        const std::string create = packagedCreateStatement(table);
        if (create.empty()) {
            problem = std::string("no table ") + table + " and no packaged one to make it from";
            return false;
        }
        // The create has to come before the default row that goes into the new table.
        repairs.push_back(create);
        if (std::string(table) == "config")
            repairs.push_back(defaultSettingsRow);
        return true;
    }
    if (type != "table") {
        problem = std::string(table) + " is a " + type + ", not a table";
        return false;
    }
    std::vector<std::string> present;
    queryTexts(db, std::string("select lower(name) from pragma_table_info('") + table + "')", present);
    for (const ColumnNeed& need : needs) {
        // SQLite ignores case in column names, so both sides are lowered: a need called offDay
        // matches a column stored as OFFDAY. Adding it again would fail as a duplicate.
        std::string lower = need.name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool found = false;
        for (const std::string& name : present)
            found = found || name == lower;
        // For example "alter table config add column review INTEGER". Rows already there read NULL
        // in the new column.
        if (!found)
            repairs.push_back(std::string("alter table ") + table + " add column " + need.name + " " + need.type);
    }
    return true;
}

enum class Verdict { Sound, Repairable, Unusable };

// Starts as Unusable, so the early returns in inspect need to set only the problem.
struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string problem;
    std::vector<std::string> repairs;
};

// Goes from cheap tests to costly ones and stops at the first that fails: file type, size,
// opening, quick_check, then the schema. Repairs are worked out only for a file that passed the
// integrity check.
Inspection inspect(const std::string& path)
{
    Inspection result;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        result.problem = "not a regular file";
        return result;
    }
    // SQLite would open a zero-byte file as a valid database without tables, so it has to be
    // caught before opening.
    if (fs::file_size(path, error) == 0) {
        result.problem = "an empty file";
        return result;
    }
    // Read-write, once: the first read rolls back a journal a crash left.
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection.open()) {
        result.problem = "cannot be opened: " + connection.error();
        return result;
    }
    // Set before the first read, which is the first moment another process's lock can matter.
    sqlite3_busy_timeout(connection.get(), busyTimeoutMilliseconds);
    std::vector<std::string> check;
    // SQLite opens files lazily, so a file that is no database at all shows up here and not at
    // open.
    const bool checked = queryTexts(connection.get(), "PRAGMA quick_check", check);
    // Another process (the Java part arming an entry) holding the file is no damage: leave it be.
    if (!checked && (sqlite3_errcode(connection.get()) == SQLITE_BUSY || sqlite3_errcode(connection.get()) == SQLITE_LOCKED)) {
        result.verdict = Verdict::Sound;
        result.problem = "busy, not checked: " + connection.error();
        return result;
    }
    // A sound file answers with exactly one row, "ok"; anything else is a list of faults. With no
    // row at all, the connection's error explains the failure.
    if (!checked || check != std::vector<std::string> { "ok" }) {
        result.problem = "quick_check says " + (check.empty() ? connection.error() : check.front());
        return result;
    }
    std::string problem;
    // The second call runs only if the first succeeded, so `problem` names the first table that
    // cannot be planned.
    if (!planTable(connection.get(), "zarvid", alarmColumns(), result.repairs, problem)
        || !planTable(connection.get(), "config", configColumns, result.repairs, problem)) {
        result.problem = problem;
        return result;
    }
    // Writes to the settings row update it without a condition: with no row they would be lost.
    std::vector<std::string> settingsRows;
    // A config table that does not exist is skipped here: planTable has already queued its default
    // row, and a second one would be inserted otherwise. The count comes back as text, hence the
    // comparison with "0".
    if (objectType(connection.get(), "config") == "table" && queryTexts(connection.get(), "select count(*) from config", settingsRows)
        && !settingsRows.empty() && settingsRows.front() == "0")
        result.repairs.push_back(defaultSettingsRow);
    result.verdict = result.repairs.empty() ? Verdict::Sound : Verdict::Repairable;
    if (!result.repairs.empty())
        result.problem = "schema lacks what the statements name";
    return result;
}

// Applies all the statements or none. SQLite's create and alter take part in transactions, so a
// failure halfway rolls the schema back as well.
bool repair(const std::string& path, const std::vector<std::string>& repairs)
{
    // Without a backup nothing is touched, and the caller goes on as for a failed repair.
    if (!keepBackup(path))
        return false;
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection.open())
        return false;
    sqlite3_busy_timeout(connection.get(), busyTimeoutMilliseconds);
    // Takes the write lock at once, so a busy file is noticed before the first change and not in
    // the middle.
    if (!execute(connection.get(), "begin immediate"))
        return false;
    for (const std::string& sql : repairs) {
        if (!execute(connection.get(), sql)) {
            execute(connection.get(), "rollback");
            return false;
        }
    }
    return execute(connection.get(), "commit");
}

// target + ".unusable-" + the local date and time, made unique with a count.
std::string setAsideName(const std::string& target)
{
    std::tm now = engine::Clock::localNow();
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &now);
    const std::string base = target + ".unusable-" + stamp;
    std::error_code error;
    std::string name = base;
    // symlink_status does not follow links, so a dangling link counts as a taken name. The first
    // clash gets "-2": zarvid.sqlite.unusable-20260302-073000 is followed by
    // zarvid.sqlite.unusable-20260302-073000-2.
    for (int count = 2; fs::exists(fs::symlink_status(name, error)); ++count)
        name = base + "-" + std::to_string(count);
    return name;
}

// Copies every record (with its rowid) and the settings that `from` still gives into `to`.
int salvage(const std::string& from, const std::string& to)
{
    Connection source(from, SQLITE_OPEN_READONLY);
    Connection target(to, SQLITE_OPEN_READWRITE);
    if (!source.open() || !target.open())
        return 0;
    sqlite3_busy_timeout(target.get(), busyTimeoutMilliseconds);

    sqlite3_stmt* read = nullptr;
    // A view has no rowid: its rows take new ones.
    if (sqlite3_prepare_v2(source.get(), "select *,rowid from zarvid", -1, &read, nullptr) != SQLITE_OK) {
        sqlite3_finalize(read);
        read = nullptr;
        sqlite3_prepare_v2(source.get(), "select * from zarvid", -1, &read, nullptr);
    }
    // Parameter 1 is the rowid and the fields follow in recordColumnNames order, which the binds
    // below have to match. "or ignore" lets a row already in the fresh file win over a record with
    // the same rowid.
    std::string insertText = "insert or ignore into zarvid (rowid";
    for (std::size_t field = 0; field < rowidField; ++field)
        insertText += std::string(", ") + recordColumnNames[field];
    insertText += ") values (?";
    for (std::size_t field = 0; field < rowidField; ++field)
        insertText += ", ?";
    insertText += ")";

    int copied = 0;
    sqlite3_stmt* insert = nullptr;
    // `read` is null when neither select could be prepared; the whole copy is then skipped.
    if (read && sqlite3_prepare_v2(target.get(), insertText.c_str(), -1, &insert, nullptr) == SQLITE_OK
        && execute(target.get(), "begin immediate")) {
        // Looks the columns up in the statement that was prepared, so either select can feed the
        // same loop.
        const RowColumns columns(read);
        // Up to the first damaged page: what lies before it is kept.
        while (sqlite3_step(read) == SQLITE_ROW) {
            const AlarmRecord record = recordFromRow(read, columns);
            const schedule::AlarmTime& t = record.time;
            // 22 numbers: with the rowid at 1 and the texts at 2 to 4 they fill parameters 5 to
            // 26. Unlike a newly inserted alarm, a salvaged one brings its on/off state and paused
            // time along.
            const int numbers[] = { t.altimer, t.weekOn, t.year, t.month, t.day, t.hour24, t.minute, t.second, t.ampm,
                t.hour12, t.weekdays[0], t.weekdays[1], t.weekdays[2], t.weekdays[3], t.weekdays[4], t.weekdays[5],
                t.weekdays[6], t.onoff, t.offDay, t.offHour, t.offMinute, t.offSecond };
            // A null rowid makes SQLite assign the next free one.
            if (record.rowid > 0)
                sqlite3_bind_int(insert, 1, record.rowid);
            else
                sqlite3_bind_null(insert, 1);
            bindText(insert, 2, record.memo);
            bindText(insert, 3, record.fileName);
            bindText(insert, 4, record.filePath);
            int index = 5;
            for (int value : numbers)
                sqlite3_bind_int(insert, index++, value);
            // An ignored insert also ends in SQLITE_DONE, but changes no row; the second test
            // keeps it out of the count.
            if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(target.get()) > 0)
                ++copied;
            // A statement must be reset before it can be bound and stepped again; clearing then
            // drops this record's values.
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
        }
        // Reached after a read error too, so the records copied before it are kept. It also frees
        // the write lock, which the settings update below needs, since that update is given the
        // path and not this connection.
        execute(target.get(), "commit");
    }
    // Both accept null, which covers the paths where a prepare failed. They have to run before the
    // connections close at the end of the function.
    sqlite3_finalize(insert);
    sqlite3_finalize(read);

    sqlite3_stmt* settings = nullptr;
    if (sqlite3_prepare_v2(source.get(), "select character, tuto, review from config", -1, &settings, nullptr) == SQLITE_OK) {
        std::string character;
        int tuto = 0;
        int review = 0;
        bool found = false;
        // If there are several rows, the last one read wins.
        while (sqlite3_step(settings) == SQLITE_ROW) {
            character = columnText(settings, 0);
            tuto = columnInt(settings, 1);
            review = columnInt(settings, 2);
            found = true;
        }
        // Without a row from the old file, the settings of the packaged copy stay as they are.
        if (found) {
            runSqlite("update config set character=?, tuto=?, review=?", to, true, "recover settings",
                [&](sqlite3*, sqlite3_stmt* update) {
                    if (bindText(update, 1, character) && bindInt(update, 2, tuto) && bindInt(update, 3, review))
                        drainStatement(update);
                });
        }
    }
    sqlite3_finalize(settings);
    return copied;
}

// Reads the file's content instead of testing for its existence, as an empty or unreadable copy
// could not replace anything.
bool packagedCopyReadable()
{
    auto& files = engine::FileUtils::get();
    auto data = files.getFileData(files.fullPathForFilename(std::string(packagedFolder) + databaseFileName));
    return data && !data->empty();
}
}

// Each return carries the outcome reached so far; Failed is the default. The old file is renamed
// only after a replacement is known to be readable, and salvage runs only once that replacement is
// in place.
DatabaseCheck checkDatabaseAtStart(const std::string& folder, const std::string& fileName)
{
    auto& files = engine::FileUtils::get();
    const std::string target = normalisedPath(files.fullPathForFilename(folder + fileName));
    DatabaseCheck check;
    std::error_code error;

    // Does not follow links, so a dangling link counts as something present and goes through
    // inspect, where it fails as not a regular file.
    if (!fs::exists(fs::symlink_status(target, error))) {
        isFileToWrite(folder, fileName, false);
        // Success is judged by what is on disk after the call.
        check.outcome = fs::is_regular_file(target, error) ? Outcome::Installed : Outcome::Failed;
        return check;
    }

    Inspection inspection = inspect(target);
    check.problem = inspection.problem;
    if (inspection.verdict == Verdict::Sound) {
        check.outcome = Outcome::Sound;
        return check;
    }
    // A successful repair returns; a failed one falls through and is handled like an unusable
    // file.
    if (inspection.verdict == Verdict::Repairable) {
        if (repair(target, inspection.repairs)) {
            engine::logMessage(engine::LogPriority::Warn, logTag, "%s: %s; added it (the file before is %s%s)",
                target.c_str(), inspection.problem.c_str(), target.c_str(), backupSuffix);
            check.outcome = Outcome::Repaired;
            return check;
        }
        check.problem += "; the repair failed";
    }

    // Moving the file only helps when something can take its place.
    if (!packagedCopyReadable()) {
        engine::logMessage(engine::LogPriority::Error, logTag,
            "%s is not a usable database (%s), and the packaged copy cannot be read; left as it was", target.c_str(),
            check.problem.c_str());
        check.outcome = Outcome::Failed;
        return check;
    }
    const std::string aside = setAsideName(target);
    // The new name only adds to the old path, so the file stays in its folder and is renamed
    // without being copied.
    fs::rename(target, aside, error);
    if (error) {
        engine::logMessage(engine::LogPriority::Error, logTag, "%s is not a usable database (%s) and cannot be moved to %s: %s",
            target.c_str(), check.problem.c_str(), aside.c_str(), error.message().c_str());
        check.outcome = Outcome::Failed;
        return check;
    }
    // A journal belongs to its file: it goes along, so the kept copy stays as it was.
    for (const char* suffix : journalSuffixes) {
        // Left behind, an old journal would be taken by SQLite for that of the fresh copy, which
        // gets the same name.
        if (fs::exists(target + suffix, error))
            fs::rename(target + suffix, aside + suffix, error);
    }
    isFileToWrite(folder, fileName, false);
    if (!fs::is_regular_file(target, error)) {
        check.outcome = Outcome::Failed;
        return check;
    }
    check.outcome = Outcome::SetAside;
    check.setAsidePath = aside;
    // May be 0 when nothing could be read; the outcome is still SetAside, as the file was moved.
    check.recoveredRecords = salvage(aside, target);
    engine::logMessage(engine::LogPriority::Error, logTag,
        "%s was not a usable database (%s): kept as %s, the packaged copy put in place, %d records copied over",
        target.c_str(), check.problem.c_str(), aside.c_str(), check.recoveredRecords);
    return check;
}

} // namespace store
