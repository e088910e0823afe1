/*
 * Decides at start whether the alarm database can be used as it lies, and mends or replaces it
 * when it cannot. checkDatabaseAtStart installs the packaged copy when nothing is there; otherwise
 * it moves foreign companion files aside, and inspect then gives a verdict together with the SQL
 * that would mend the schema. A repairable file is backed up and altered in one transaction. An
 * unusable one, or one whose repair fails, is renamed aside, and the packaged copy takes its place
 * and receives the records and settings that can still be read. The companions must go before
 * inspect, because its first read would already roll a journal into the file. DatabaseCheck
 * collects the outcome along the way.
 */
#include "store/DatabaseCheck.h"

#include "store/CompanionFiles.h"
#include "store/KnownSchema.h"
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
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace store {

namespace {
namespace fs = std::filesystem;
using Outcome = DatabaseCheck::Outcome;

constexpr const char* logTag = "zarvid";
// How long SQLite keeps retrying a locked file before it reports busy.
constexpr int busyTimeoutMilliseconds = 2000;

// Owns one SQLite handle for a scope. Statements prepared on it must be finalized before it goes,
// since sqlite3_close refuses a handle that still has some. Closing also rolls back a transaction
// left open.
class Connection {
public:
    // A failed open usually still yields a handle, which holds the error text and must be closed;
    // hence the result is kept apart from the pointer.
    Connection(const std::string& path, int flags) { m_result = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr); }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool open() const { return m_result == SQLITE_OK; }
    sqlite3* get() const { return m_db; }
    // Without a handle, as when memory ran out, only the result code can be put into words.
    std::string error() const { return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_result); }

private:
    sqlite3* m_db = nullptr;
    int m_result = SQLITE_ERROR;
};

// Column 0 of every row as text; false when the statement fails anywhere.
bool queryTexts(sqlite3* db, const std::string& sql, std::vector<std::string>& rows)
{
    // Rows are appended as they come, so those read before a failure stay in `rows`. A NULL
    // becomes "", which callers cannot tell from an empty text.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // Finalizing a statement whose step failed sets the same error on the connection again, so
    // inspect can still ask it for the code afterwards.
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

bool execute(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        engine::logMessage(engine::LogPriority::Error, logTag, "Cannot run \"%s\" on the database: %s", sql.c_str(),
            error ? error : sqlite3_errmsg(db));
    // The message was allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    sqlite3_free(error);
    return ok;
}

// The table's type ("table", "view", ...), "" when there is none.
std::string objectType(sqlite3* db, const char* name)
{
    // Stored names are lowercased but `name` is compared as given, so it must be in lower case to
    // match. It is spliced into the SQL unescaped: pass fixed names, not outside text.
    std::vector<std::string> types;
    queryTexts(db, std::string("select type from sqlite_master where lower(name)='") + name + "'", types);
    return types.empty() ? std::string() : types.front();
}

// The packaged database's own statement for a table: one schema, the shipped one.
std::string packagedCreateStatement(const char* table)
{
    auto& files = engine::FileUtils::get();
    // Opened read-only from the packaged folder. The result is "" both when that file cannot be
    // opened and when it has no such table.
    const std::string packaged = files.fullPathForFilename(std::string(packagedFolder) + databaseFileName);
    Connection connection(packaged, SQLITE_OPEN_READONLY);
    std::vector<std::string> sql;
    if (connection.open())
        queryTexts(connection.get(), std::string("select sql from sqlite_master where type='table' and name='") + table + "'",
            sql);
    return sql.empty() ? std::string() : sql.front();
}

// Adds to `repairs` what a table lacks; false when it is there but not a table.
bool planTable(sqlite3* db, const KnownTable& known, std::vector<std::string>& repairs, std::string& problem)
{
    const char* table = known.name;
    const std::string type = objectType(db, table);
    // Absence is fine for such a table: nothing is planned and the file can still be judged sound.
    if (type.empty() && known.madeWhenNeeded)
        return true;
    if (type.empty()) {
        const std::string create = packagedCreateStatement(table);
        if (create.empty()) {
            problem = std::string("no table ") + table + " and no packaged one to make it from";
            return false;
        }
        // The order matters, since repair runs the statements as listed: the table must exist
        // before its first row goes in. inspectSchema adds first rows only to tables already in
        // the file, so this row is not planned twice.
        repairs.push_back(create);
        if (*known.firstRow)
            repairs.push_back(known.firstRow);
        return true;
    }
    if (type != "table") {
        problem = std::string(table) + " is a " + type + ", not a table";
        return false;
    }
    std::vector<std::string> present;
    queryTexts(db, std::string("select lower(name) from pragma_table_info('") + table + "')", present);
    for (const KnownColumn& need : known.columns) {
        // SQLite ignores case in column names, so both sides are compared in lower case. A needed
        // "Foo" is found as "foo"; if it is missing, it is added under its own spelling "Foo".
        // Planning it although "foo" exists would make the alter fail as a duplicate column and
        // roll back the whole repair.
        std::string lower = need.name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool found = false;
        for (const std::string& name : present)
            found = found || name == lower;
        if (!found)
            repairs.push_back(std::string("alter table ") + table + " add column " + need.name + " " + need.type);
    }
    return true;
}

// Sound leaves the file alone, Repairable runs the planned statements, Unusable has the file
// replaced.
enum class Verdict { Sound, Repairable, Unusable };

// Starts as Unusable, so that an early return in inspect needs only to set the problem; the other
// verdicts have to be earned. `repairs` counts only with Repairable and may hold leftovers when a
// later table proved unusable.
struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string problem;
    std::vector<std::string> repairs;
};

// What a file at the database's name is, by its own entry (a link is not followed); "" for a regular file.
std::string otherKind(const std::string& path)
{
    // lstat describes the link itself. The words returned end up in the problem text, and an empty
    // string is what callers test for.
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        return "gone";
    if (S_ISREG(status.st_mode))
        return {};
    return S_ISDIR(status.st_mode) ? "a folder"
        : S_ISLNK(status.st_mode)  ? "a symbolic link"
        : S_ISFIFO(status.st_mode) ? "a FIFO"
        : S_ISSOCK(status.st_mode) ? "a socket"
                                   : "a device";
}

// The rowids outside what every reader of them carries; "" when all fit.
std::string rowidsOutOfRange(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    std::string problem;
    // The smallest and largest rowid are enough: if both fit, those between do too. An empty table
    // gives NULL for both and has no problem. With rowids 0, 3 and 8 the minimum fails and the
    // text names rowid 0.
    if (sqlite3_prepare_v2(db, "select min(rowid), max(rowid) from zarvid", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        for (int column = 0; column < 2; ++column) {
            const sqlite3_int64 rowid = sqlite3_column_int64(statement, column);
            if (!isUsableRowid(rowid) && problem.empty())
                problem = "rowid " + std::to_string(rowid) + " lies outside 1 .. 2^31 - 1";
        }
    }
    sqlite3_finalize(statement);
    return problem;
}

// After the file opened and passed quick_check: what it lacks, or why it cannot be used.
void inspectSchema(sqlite3* db, Inspection& result)
{
    // A problem found here survives the loop below, because planTable is not called once the text
    // is set.
    result.problem = foreignSchema(db);
    for (const KnownTable& table : knownTables()) {
        if (result.problem.empty() && !planTable(db, table, result.repairs, result.problem))
            break;
    }
    if (result.problem.empty() && objectType(db, "zarvid") == "table")
        result.problem = rowidsOutOfRange(db);
    if (!result.problem.empty())
        return;
    // Writes to the settings row update it without a condition: with no row they would be lost.
    for (const KnownTable& table : knownTables()) {
        // count(*) gives one row, so an empty table reads as exactly { "0" }. A table still to be
        // made is skipped here.
        std::vector<std::string> rows;
        if (*table.firstRow && objectType(db, table.name) == "table"
            && queryTexts(db, std::string("select count(*) from ") + table.name, rows)
            && rows == std::vector<std::string> { "0" })
            result.repairs.push_back(table.firstRow);
    }
    // With Repairable the problem is the reason for the repair and goes into the log.
    result.verdict = result.repairs.empty() ? Verdict::Sound : Verdict::Repairable;
    if (!result.repairs.empty())
        result.problem = "schema lacks what the statements name";
}

// The checks run from cheap to costly: kind of file, size, opening, quick_check, schema. The
// earlier ones keep SQLite away from things it should not open.
Inspection inspect(const std::string& path)
{
    Inspection result;
    std::error_code error;
    if (std::string kind = otherKind(path); !kind.empty()) {
        result.problem = "not a regular file but " + kind;
        return result;
    }
    // SQLite takes a zero-length file for a valid database without tables, so it has to be caught
    // here. If the size cannot be read, file_size returns its largest value, not 0, and the file
    // goes on to the open.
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
    sqlite3_busy_timeout(connection.get(), busyTimeoutMilliseconds);
    std::vector<std::string> check;
    const bool checked = queryTexts(connection.get(), "PRAGMA quick_check", check);
    // Another process (the Java part arming an entry) holding the file is no damage: leave it be.
    if (!checked && (sqlite3_errcode(connection.get()) == SQLITE_BUSY || sqlite3_errcode(connection.get()) == SQLITE_LOCKED)) {
        // Sound here means only that nothing is to be done now: replacing a file another process
        // is writing would lose its data. The problem text tells this case from a checked file.
        result.verdict = Verdict::Sound;
        result.problem = "busy, not checked: " + connection.error();
        return result;
    }
    // A healthy file gives the single row "ok"; anything else is a finding, of which the first is
    // reported. The connection's error stands in when there is no row.
    if (!checked || check != std::vector<std::string> { "ok" }) {
        result.problem = "quick_check says " + (check.empty() ? connection.error() : check.front());
        return result;
    }
    inspectSchema(connection.get(), result);
    return result;
}

bool repair(const std::string& path, const std::vector<std::string>& repairs)
{
    // The backup comes before the file is opened for writing; without one, nothing is altered.
    if (!keepBackup(path))
        return false;
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection.open())
        return false;
    sqlite3_busy_timeout(connection.get(), busyTimeoutMilliseconds);
    // Takes the write lock at once, so a busy file is noticed before the first change. Schema
    // changes are transactional in SQLite, so a failing statement undoes the tables and columns
    // added before it.
    if (!execute(connection.get(), "begin immediate"))
        return false;
    for (const std::string& sql : repairs) {
        if (!execute(connection.get(), sql)) {
            execute(connection.get(), "rollback");
            return false;
        }
    }
    // If the commit fails, closing the connection rolls the changes back, and the caller goes on
    // to replace the file.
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
    // symlink_status also sees a dangling link, so its name counts as taken. At 07:08:09 on 5
    // March 2024 the names tried end in "20240305-070809", then "20240305-070809-2", then "-3".
    for (int count = 2; fs::exists(fs::symlink_status(name, error)); ++count)
        name = base + "-" + std::to_string(count);
    return name;
}

// A rowid for a record whose own cannot be kept: after the largest, else the first free one; 0 when none is left.
sqlite3_int64 freeRowid(sqlite3* db)
{
    // The three selects are tried in order and the first row wins. Rowids 3 and 7 give 8. With
    // 2147483647 taken the first yields nothing: 1 is used if free, otherwise the number after the
    // lowest rowid with a gap behind it, so 1, 2 and 2147483647 give 3.
    std::vector<std::string> found;
    queryTexts(db,
        "select coalesce(max(rowid), 0) + 1 from zarvid having coalesce(max(rowid), 0) < 2147483647 union all "
        "select 1 where not exists (select 1 from zarvid where rowid = 1) union all "
        "select min(rowid + 1) from zarvid where rowid < 2147483647 and rowid + 1 not in (select rowid from zarvid) limit 1",
        found);
    // With no gap left min() gives NULL, which queryTexts turns into "" and this into 0.
    return found.empty() || found.front().empty() ? 0 : std::stoll(found.front());
}

struct Salvaged {
    AlarmRecord record;
    sqlite3_int64 rowid; // 0: take a new one
};

// Every record `source` still gives, up to the first damaged page; a rowid that does not fit reads as 0 (take a new one).
std::vector<Salvaged> readRecords(sqlite3* source)
{
    std::vector<Salvaged> records;
    // The rowid is asked for by name because `*` leaves it out. If that fails, the second
    // statement reads without it, rowidColumn is negative and the records carry 0.
    sqlite3_stmt* read = nullptr;
    // A view or a WITHOUT ROWID table has no rowid: its rows take new ones.
    if (sqlite3_prepare_v2(source, "select *,rowid from zarvid", -1, &read, nullptr) != SQLITE_OK) {
        sqlite3_finalize(read);
        read = nullptr;
        sqlite3_prepare_v2(source, "select * from zarvid", -1, &read, nullptr);
    }
    if (!read)
        return records;
    const RowColumns columns(read);
    const int rowidColumn = columns.column(rowidField);
    // The loop ends at the last row or at the first error alike; what was read until then is kept.
    while (sqlite3_step(read) == SQLITE_ROW) {
        const sqlite3_int64 rowid = rowidColumn < 0 ? 0 : sqlite3_column_int64(read, rowidColumn);
        records.push_back({ recordFromRow(read, columns), isUsableRowid(rowid) ? rowid : 0 });
    }
    sqlite3_finalize(read);
    return records;
}

bool insertRecord(sqlite3* target, sqlite3_stmt* insert, const Salvaged& salvaged)
{
    // Worked out for each record inside the running transaction, so it sees the rows inserted just
    // before: after rowid 7, two records without one get 8 and 9.
    const sqlite3_int64 rowid = salvaged.rowid ? salvaged.rowid : freeRowid(target);
    if (rowid == 0)
        return false;
    const AlarmRecord& record = salvaged.record;
    const schedule::AlarmTime& t = record.time;
    // These follow the three texts as parameters 5 to 26. The order must be that of
    // recordColumnNames, from which copyRecords builds the column list; a swap would store values
    // in the wrong columns without an error.
    const int numbers[] = { t.altimer, t.weekOn, t.year, t.month, t.day, t.hour24, t.minute, t.second, t.ampm, t.hour12,
        t.weekdays[0], t.weekdays[1], t.weekdays[2], t.weekdays[3], t.weekdays[4], t.weekdays[5], t.weekdays[6], t.onoff,
        t.offDay, t.offHour, t.offMinute, t.offSecond };
    bool bound = sqlite3_bind_int64(insert, 1, rowid) == SQLITE_OK && bindText(insert, 2, record.memo)
        && bindText(insert, 3, record.fileName) && bindText(insert, 4, record.filePath);
    int index = 5;
    for (int value : numbers)
        bound = bound && bindInt(insert, index++, value);
    // "or ignore" finishes normally even when a row is refused, for instance for a rowid already
    // taken. Only the change count shows whether it went in.
    const bool inserted = bound && sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(target) > 0;
    // A statement must be reset before it can be bound again for the next record.
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    return inserted;
}

// Copies the records into `target`: those with a rowid that fits keep it, the others follow with new ones.
int copyRecords(sqlite3* target, const std::vector<Salvaged>& records)
{
    // The text comes to "(rowid, <columns>) values (?, ?, ...)", with one placeholder per record
    // column after the rowid's.
    std::string insertText = "insert or ignore into zarvid (rowid";
    for (std::size_t field = 0; field < rowidField; ++field)
        insertText += std::string(", ") + recordColumnNames[field];
    insertText += ") values (?";
    for (std::size_t field = 0; field < rowidField; ++field)
        insertText += ", ?";
    insertText += ")";

    int copied = 0;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(target, insertText.c_str(), -1, &insert, nullptr) == SQLITE_OK && execute(target, "begin immediate")) {
        // Records with a rowid go first, so that a new number cannot take one still needed. In an
        // empty table, records with rowids 0 and 1 in the other order would give the first rowid
        // 1, and the second would then be ignored.
        for (bool kept : { true, false }) {
            for (const Salvaged& salvaged : records) {
                if ((salvaged.rowid != 0) == kept && insertRecord(target, insert, salvaged))
                    ++copied;
            }
        }
        execute(target, "commit");
    }
    sqlite3_finalize(insert);
    return copied;
}

void copySettings(sqlite3* source, const std::string& to)
{
    // If the old table lacks one of the three columns the statement cannot be prepared, and the
    // packaged settings stay.
    sqlite3_stmt* settings = nullptr;
    if (sqlite3_prepare_v2(source, "select character, tuto, review from config", -1, &settings, nullptr) == SQLITE_OK) {
        std::string character;
        int tuto = 0;
        int review = 0;
        bool found = false;
        // Should there be several rows, the last one read wins, as the settings are written back
        // as one.
        while (sqlite3_step(settings) == SQLITE_ROW) {
            character = columnText(settings, 0);
            tuto = columnInt(settings, 1);
            review = columnInt(settings, 2);
            found = true;
        }
        if (found) {
            runSqlite("update config set character=?, tuto=?, review=?", to, true, "recover settings",
                [&](sqlite3*, sqlite3_stmt* update) {
                    const bool copied = bindText(update, 1, character) && bindInt(update, 2, tuto) && bindInt(update, 3, review)
                        && drainStatement(update) == SQLITE_DONE;
                    if (!copied)
                        engine::logMessage(engine::LogPriority::Error, logTag,
                            "the settings of %s could not be copied; the fresh file keeps the packaged ones", to.c_str());
                });
        }
    }
    sqlite3_finalize(settings);
}

// Copies every record and the settings that `from` still gives into `to`; never opens what is no regular file.
int salvage(const std::string& from, const std::string& to)
{
    if (!otherKind(from).empty())
        return 0;
    // Read-only, so salvaging does not alter the file set aside. The target is opened without the
    // create flag and must already be in place.
    Connection source(from, SQLITE_OPEN_READONLY);
    Connection target(to, SQLITE_OPEN_READWRITE);
    if (!source.open() || !target.open())
        return 0;
    sqlite3_busy_timeout(target.get(), busyTimeoutMilliseconds);
    const int copied = copyRecords(target.get(), readRecords(source.get()));
    // This writes to `to` by its path while `target` is still open, so copyRecords has to have
    // ended its transaction first, or the lock would stand in the way.
    copySettings(source.get(), to);
    return copied;
}

// Reads the whole packaged file, since finding its path alone would not show that it can be
// copied.
bool packagedCopyReadable()
{
    auto& files = engine::FileUtils::get();
    auto data = files.getFileData(files.fullPathForFilename(std::string(packagedFolder) + databaseFileName));
    return data && !data->empty();
}

// Moves aside what SQLite would read along with the database but was not written for it, before the first open.
void setAsideForeignCompanions(const std::string& target, DatabaseCheck& check)
{
    // Each suffix is judged by itself: one that cannot be moved is logged and left, and the next
    // is still tried.
    for (const char* suffix : companionSuffixes) {
        const std::string why = foreignCompanion(target, suffix);
        if (why.empty())
            continue;
        const std::string companion = target + suffix;
        const std::string aside = setAsideName(companion);
        std::error_code error;
        fs::rename(companion, aside, error);
        if (error) {
            engine::logMessage(engine::LogPriority::Error, logTag, "%s is %s and cannot be moved to %s: %s", companion.c_str(),
                why.c_str(), aside.c_str(), error.message().c_str());
            continue;
        }
        engine::logMessage(engine::LogPriority::Warn, logTag, "%s is %s: kept as %s, not read", companion.c_str(), why.c_str(),
            aside.c_str());
        check.setAsideCompanions.push_back(aside);
    }
}

// The file at `target` cannot be used: it goes aside, the packaged copy takes its place, what it still gives comes over.
void replaceUnusable(const std::string& folder, const std::string& fileName, const std::string& target, DatabaseCheck& check)
{
    // Set first, so that each early return below reports a failure; only a new regular file at
    // `target` changes it.
    check.outcome = Outcome::Failed;
    // Moving the file only helps when something can take its place.
    if (!packagedCopyReadable()) {
        engine::logMessage(engine::LogPriority::Error, logTag,
            "%s is not a usable database (%s), and the packaged copy cannot be read; left as it was", target.c_str(),
            check.problem.c_str());
        return;
    }
    std::error_code error;
    const std::string aside = setAsideName(target);
    fs::rename(target, aside, error);
    if (error) {
        engine::logMessage(engine::LogPriority::Error, logTag, "%s is not a usable database (%s) and cannot be moved to %s: %s",
            target.c_str(), check.problem.c_str(), aside.c_str(), error.message().c_str());
        return;
    }
    // A journal belongs to its file: it goes along, so the kept copy stays as it was.
    for (const char* suffix : companionSuffixes) {
        // The suffix goes behind the new name, so SQLite still finds the journal when the kept
        // copy is opened. Left behind, it would lie beside the packaged copy.
        if (fs::exists(fs::symlink_status(target + suffix, error)))
            fs::rename(target + suffix, aside + suffix, error);
    }
    // The result shows in the file system: a regular file must now be at `target`, otherwise the
    // outcome stays Failed and nothing is salvaged.
    isFileToWrite(folder, fileName, false);
    if (!otherKind(target).empty())
        return;
    check.outcome = Outcome::SetAside;
    check.setAsidePath = aside;
    // Comes after the outcome, because recovering nothing still leaves a working packaged
    // database: 0 records is not a failure.
    check.recoveredRecords = salvage(aside, target);
    engine::logMessage(engine::LogPriority::Error, logTag,
        "%s was not a usable database (%s): kept as %s, the packaged copy put in place, %d records copied over", target.c_str(),
        check.problem.c_str(), aside.c_str(), check.recoveredRecords);
}
}

DatabaseCheck checkDatabaseAtStart(const std::string& folder, const std::string& fileName)
{
    auto& files = engine::FileUtils::get();
    const std::string target = normalisedPath(files.fullPathForFilename(folder + fileName));
    DatabaseCheck check;
    std::error_code error;

    // A dangling link counts as present here, so it goes through inspect and is set aside as "a
    // symbolic link" instead of being written through.
    if (!fs::exists(fs::symlink_status(target, error))) {
        isFileToWrite(folder, fileName, false);
        check.outcome = otherKind(target).empty() ? Outcome::Installed : Outcome::Failed;
        return check;
    }

    setAsideForeignCompanions(target, check);
    Inspection inspection = inspect(target);
    // Kept for a Sound verdict too, where it is empty unless the file was busy.
    check.problem = inspection.problem;
    if (inspection.verdict == Verdict::Sound) {
        check.outcome = Outcome::Sound;
        return check;
    }
    if (inspection.verdict == Verdict::Repairable) {
        if (repair(target, inspection.repairs)) {
            engine::logMessage(engine::LogPriority::Warn, logTag, "%s: %s; added it (the file before is %s%s)", target.c_str(),
                inspection.problem.c_str(), target.c_str(), backupSuffix);
            check.outcome = Outcome::Repaired;
            return check;
        }
        // Falls through to the replacement, so a file that cannot be mended is treated like an
        // unusable one, and the log gives both reasons.
        check.problem += "; the repair failed";
    }
    replaceUnusable(folder, fileName, target, check);
    return check;
}

} // namespace store
