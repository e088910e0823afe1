/*
 * Carries out the screens' reads and writes of alarm entries. Each operation hands its statement
 * and the database path to the SQLite runner, and the lambda it passes steps the statement and
 * copies results out into locals or the caller's variables. Most writes share one helper that
 * reports whether the statement ran to its end. Numbers are often written into the statement text,
 * while memo and sound texts are bound as parameters. A new entry's rowid is fetched by a separate
 * call after the insert.
 */
#include "store/AlarmStore.h"

#include "store/RecordingFile.h"
#include "store/RowDictionary.h"
#include "store/RowTable.h"
#include "store/SqliteRunner.h"
#include "store/Statements.h"

#include "schedule/Expiry.h"

#include "engine/platform/Log.h"

#include <limits>
#include <vector>

namespace store {

namespace {
using namespace statements;

// done starts false, so a lambda that is never run counts as a failure. True means the statement
// finished, not that a row changed: an update whose rowid matches nothing also ends in
// SQLITE_DONE. Leave bind empty when the text already holds its values.
bool runWrite(const std::string& text, const Statement& statement, const std::string& databasePath,
    const std::function<bool(sqlite3_stmt*)>& bind = {})
{
    bool done = false;
    runSqlite(text, databasePath, statement.writable, statement.label, [&](sqlite3* connection, sqlite3_stmt* prepared) {
        // Stops before the first step: SQLite treats an unbound parameter as NULL, so going on
        // would write a damaged row.
        if (bind && !bind(prepared)) {
            logFailedStatement(statement.label, "bind its values", connection, sqlite3_errcode(connection));
            return;
        }
        done = drainStatement(prepared) == SQLITE_DONE;
    });
    return done;
}

// The text has to end exactly where the number belongs.
std::string withRowid(const char* text, int rowid)
{
    return std::string(text) + std::to_string(rowid);
}

// Parameters 1 to 20: the texts, then altimer to sat.
bool bindRecord(sqlite3_stmt* prepared, const AlarmRecord& record)
{
    const schedule::AlarmTime& t = record.time;
    // The order must match the parameters in the insert and update statements. Three texts and
    // these 17 numbers make 20: altimer is parameter 4 and weekdays[6], Saturday, is 20.
    const int numbers[] = { t.altimer, t.weekOn, t.year, t.month, t.day, t.hour24, t.minute, t.second, t.ampm, t.hour12,
        t.weekdays[0], t.weekdays[1], t.weekdays[2], t.weekdays[3], t.weekdays[4], t.weekdays[5], t.weekdays[6] };
    bool ok = bindText(prepared, 1, record.memo) && bindText(prepared, 2, record.fileName)
        && bindText(prepared, 3, record.filePath);
    int index = 4;
    // After the first failure the && skips the remaining binds, and the false result keeps the
    // statement from running.
    for (int value : numbers)
        ok = ok && bindInt(prepared, index++, value);
    return ok;
}
}

int loadAlarmList(const std::string& databasePath, const ListRowCallback& onRow)
{
    RowTable rows;
    const int read = rows.load(databasePath);
    // Without a callback the table is still loaded and counted, but no dictionary is asked for.
    for (std::size_t row = 0; onRow && row < rows.size(); ++row) {
        engine::Dictionary* dictionary = rows.dictionary(row);
        dictionary->autorelease();
        onRow(dictionary, static_cast<int>(row) + 1);
    }
    return read;
}

bool switchOffExpired(const std::string& databasePath, int rowid)
{
    return runWrite(withRowid(expireOnOff.text, rowid), expireOnOff, databasePath);
}

bool insertAlarm(const std::string& databasePath, const AlarmRecord& record)
{
    // SQLite would give the new row the next rowid, one that no longer fits the
    // 32 bits every reader of it carries: refused, rather than cut short later.
    sqlite3_int64 largest = 0;
    // largest stays 0 when the table is empty, since SQLite reads a NULL column as 0, and also
    // when the read fails; the insert is then tried.
    runSqlite(lastRowid.text, databasePath, lastRowid.writable, lastRowid.label, [&](sqlite3*, sqlite3_stmt* prepared) {
        readRows(prepared, [&](sqlite3_stmt* row) { largest = sqlite3_column_int64(row, 0); });
    });
    // With a largest rowid of 2147483646 the next one, 2147483647, still fits an int; with
    // 2147483647 it would not.
    if (largest >= std::numeric_limits<int>::max()) {
        engine::logMessage(engine::LogPriority::Error, "zarvid",
            "statement \"%s\" refused: the largest rowid %lld leaves no room for another entry", statements::insertAlarm.label,
            static_cast<long long>(largest));
        return false;
    }
    // The statements:: qualifier is needed because this function has the same name as its
    // statement.
    return runWrite(statements::insertAlarm.text, statements::insertAlarm, databasePath,
        [&](sqlite3_stmt* prepared) { return bindRecord(prepared, record); });
}

int selectLastRowid(const std::string& databasePath, int fallback)
{
    int rowid = fallback;
    runSqlite(lastRowid.text, databasePath, lastRowid.writable, lastRowid.label, [&](sqlite3*, sqlite3_stmt* prepared) {
        readRows(prepared, [&](sqlite3_stmt* row) {
            // NULL has to be told apart here, as it would otherwise be read as rowid 0 instead of
            // leaving the fallback in place.
            if (sqlite3_column_type(row, 0) == SQLITE_NULL)
                return;
            const sqlite3_int64 found = sqlite3_column_int64(row, 0);
            if (isUsableRowid(found)) {
                rowid = static_cast<int>(found);
                return;
            }
            engine::logMessage(engine::LogPriority::Error, "zarvid", "statement \"%s\": rowid %lld does not fit, not used",
                lastRowid.label, static_cast<long long>(found));
        });
    });
    return rowid;
}

bool updateAlarm(const std::string& databasePath, int rowid, const AlarmRecord& record)
{
    // Binds the same 20 parameters as an insert; the rowid is part of the text, not a 21st
    // parameter.
    return runWrite(withRowid(statements::updateAlarm.text, rowid), statements::updateAlarm, databasePath,
        [&](sqlite3_stmt* prepared) { return bindRecord(prepared, record); });
}

bool updateOnOff(const std::string& databasePath, int rowid, bool on)
{
    std::string text = std::string(switchOnOff.text) + (on ? "1" : "0") + " where rowid=" + std::to_string(rowid);
    return runWrite(text, switchOnOff, databasePath);
}

bool setTimerOn(const std::string& databasePath, int rowid, const schedule::AlarmTime& t)
{
    using std::to_string;
    // The statement's text stops just before the year's value, so the year must come first. The
    // values are all ints and need no quoting.
    std::string text = std::string(timerOn.text) + to_string(t.year) + ", month=" + to_string(t.month)
        + ", day=" + to_string(t.day) + ", hour24=" + to_string(t.hour24) + ", minute=" + to_string(t.minute)
        + ", second=" + to_string(t.second) + ", ampm=" + to_string(t.ampm) + ", hour12=" + to_string(t.hour12)
        + " where rowid=" + to_string(rowid);
    return runWrite(text, timerOn, databasePath);
}

bool setTimerOff(const std::string& databasePath, int rowid, const schedule::AlarmTime& t)
{
    using std::to_string;
    // As in setTimerOn, the text stops just before its first value, here offDay.
    std::string text = std::string(timerOff.text) + to_string(t.offDay) + ", offHour=" + to_string(t.offHour)
        + ", offMinute=" + to_string(t.offMinute) + ", offSecond=" + to_string(t.offSecond) + " where rowid=" + to_string(rowid);
    return runWrite(text, timerOff, databasePath);
}

bool deleteAlarm(const std::string& databasePath, int rowid)
{
    std::string soundPath;
    bool found = false;
    bool deleted = false;
    runSqlite(withRowid(deletePath.text, rowid), databasePath, deletePath.writable, deletePath.label,
        [&](sqlite3* connection, sqlite3_stmt* prepared) {
            // The path is read before the delete, since it cannot be looked up once the row is
            // gone.
            readRows(prepared, [&](sqlite3_stmt* row) {
                soundPath = columnText(row, 0);
                found = true;
            });
            // Runs on the same connection, even when no row was found. Deleting nothing also ends
            // in SQLITE_DONE, so found is what makes the result false for an unknown rowid.
            runChainedSqlite(
                withRowid(deleteRow, rowid), connection, prepared,
                [&](sqlite3*, sqlite3_stmt* remove) { deleted = drainStatement(remove) == SQLITE_DONE; }, "delete alarm");
        });
    // The recording goes only once its entry is gone, so a failed delete
    // never leaves an entry whose sound has vanished.
    if (found && deleted)
        deleteRecording(soundPath);
    return found && deleted;
}

void selectRingingEntry(const std::string& databasePath, int rowid, std::string& memo, std::string& filePath, int& altimer)
{
    runSqlite(withRowid(ringingEntry.text, rowid), databasePath, ringingEntry.writable, ringingEntry.label,
        [&](sqlite3*, sqlite3_stmt* prepared) {
            // Columns are read by position, so this order must follow the statement's select list.
            readRows(prepared, [&](sqlite3_stmt* row) {
                memo = columnText(row, 0);
                filePath = columnText(row, 1);
                altimer = columnInt(row, 2);
            });
        });
}

} // namespace store
