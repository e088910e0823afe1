/*
 * Reads and writes whole alarm entries together with the calendarLink table, which ties calendar
 * UIDs to rowids. Each public function opens its own connection, and failures are put into the
 * caller's error string through a reference that the connection holds. The two writers work inside
 * one transaction: they make the link table, prepare their statements, write, then commit, or roll
 * everything back. Reading opens the file read-only and accepts a database without the link table.
 */
#include "store/CalendarStore.h"

#include "store/RowColumns.h"
#include "store/RowDictionary.h"
#include "store/SqliteRunner.h"

#include <map>
#include <sqlite3.h>

namespace store {

namespace {

// A running instance or its alarm service may hold the file for a moment. Short enough that an import
// handed to the running instance answers (twice this) within the ten seconds a later start waits.
constexpr int busyMilliseconds = 3000;

// Owns the SQLite handle. It keeps a reference to the caller's error string, which must outlive
// it.
class Connection {
public:
    Connection(const std::string& path, bool writable, std::string& error)
        : m_error(error)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database.
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(normalisedPath(path).c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            // SQLite usually gives a handle even when opening fails, and the handle holds the
            // message, so it is read before the close. Setting the pointer to null makes open()
            // false and the destructor's close a no-op.
            fail("cannot open " + path);
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, busyMilliseconds);
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open() const { return m_db != nullptr; }
    sqlite3* get() const { return m_db; }

    bool execute(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        return fail(std::string("cannot run \"") + sql + "\"");
    }

    // Returns false so that callers can return it directly. Each call replaces the earlier text,
    // so the outermost caller's description stays, followed by SQLite's latest message.
    bool fail(const std::string& what)
    {
        m_error = what + (m_db ? std::string(": ") + sqlite3_errmsg(m_db) : std::string());
        return false;
    }

    // Asks the schema because preparing a select on a missing table would itself fail. A failed
    // query counts as no table and leaves the error string alone.
    bool hasLinkTable()
    {
        sqlite3_stmt* statement = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(m_db, "select 1 from sqlite_master where type='table' and name='calendarLink'", -1, &statement,
                nullptr)
            == SQLITE_OK)
            found = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        return found;
    }

private:
    sqlite3* m_db = nullptr;
    std::string& m_error;
};

// Must be destroyed before its Connection: sqlite3_close refuses to close while a statement is not
// finalized. Declaring it after the connection ensures this.
class Statement {
public:
    Statement(Connection& connection, const char* sql)
        : m_connection(connection)
    {
        if (sqlite3_prepare_v2(connection.get(), sql, -1, &m_statement, nullptr) != SQLITE_OK)
            connection.fail(std::string("cannot prepare \"") + sql + "\"");
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_statement; }
    bool ready() const { return m_statement != nullptr; }
    // Steps a write to its end and resets the statement for the next binding.
    bool run()
    {
        // The result is kept before the reset. SQLite rejects new bindings on a statement that has
        // been stepped and not reset, and clearing them keeps one record's values out of the next.
        const int result = drainStatement(m_statement);
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        return result == SQLITE_DONE || m_connection.fail("cannot write");
    }

private:
    Connection& m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

// Ends the open transaction without its writes; the error that led here is the one kept.
bool rollback(Connection& connection, std::string& error)
{
    // error is the same string the connection writes to, and a rollback can itself fail, for
    // example when SQLite has already ended the transaction, so the first reason is copied and put
    // back.
    const std::string why = error;
    connection.execute("rollback");
    error = why;
    return false;
}

// Parameters 1 to 25: every column in table order.
bool bindAllColumns(sqlite3_stmt* statement, const AlarmRecord& record)
{
    const schedule::AlarmTime& t = record.time;
    // Three texts and these 22 numbers make 25. The order must match both insertAll and updateAll.
    const int numbers[] = { t.altimer, t.weekOn, t.year, t.month, t.day, t.hour24, t.minute, t.second, t.ampm, t.hour12,
        t.weekdays[0], t.weekdays[1], t.weekdays[2], t.weekdays[3], t.weekdays[4], t.weekdays[5], t.weekdays[6], t.onoff,
        t.offDay, t.offHour, t.offMinute, t.offSecond };
    bool ok = bindText(statement, 1, record.memo) && bindText(statement, 2, record.fileName)
        && bindText(statement, 3, record.filePath);
    int index = 4;
    for (int value : numbers)
        ok = ok && bindInt(statement, index++, value);
    return ok;
}

constexpr const char* insertAll = "insert into zarvid (memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, "
                                  "minute, second, ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, "
                                  "offMinute, offSecond) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)";
// Lists the columns in the same order as insertAll so that bindAllColumns serves both; the rowid
// is parameter 26 and is bound separately.
constexpr const char* updateAll = "update zarvid set memo=?, fileName=?, filePath=?, altimer=?, weekOn=?, year=?, month=?, "
                                  "day=?, hour24=?, minute=?, second=?, ampm=?, hour12=?, sun=?, mon=?, tue=?, wed=?, "
                                  "thu=?, fri=?, sat=?, onoff=?, offDay=?, offHour=?, offMinute=?, offSecond=? where rowid=?";
// A UID names one entry and an entry has one UID: what an earlier link said of either is dropped first (an
// entry deleted since, a rowid used again).
constexpr const char* dropLink = "delete from calendarLink where uid=?1 or entry=?2";
constexpr const char* insertLink = "insert into calendarLink (uid, entry) values (?1, ?2)";

// The two statements that tie a UID to an entry.
struct Linker {
    Statement drop;
    Statement insert;

    // calendarLink has to exist by now, or neither statement can be prepared.
    explicit Linker(Connection& connection)
        : drop(connection, dropLink)
        , insert(connection, insertLink)
    {
    }
    bool ready() const { return drop.ready() && insert.ready(); }
    bool link(const std::string& uid, int rowid)
    {
        // The drop comes first. If A is linked to entry 5 and B is now given to 5, the drop
        // removes the row (A, 5) and the insert adds (B, 5). The chain stops at the first failure.
        return bindText(drop.get(), 1, uid) && bindInt(drop.get(), 2, rowid) && drop.run() && bindText(insert.get(), 1, uid)
            && bindInt(insert.get(), 2, rowid) && insert.run();
    }
};

// Inside the open transaction: one record and, for a new one, its link.
bool writeOne(Connection& connection, Statement& insert, Statement& update, Linker& linker, const CalendarWrite& write,
    int& rowid)
{
    rowid = 0;
    if (write.record.rowid > 0) {
        if (!bindAllColumns(update.get(), write.record) || !bindInt(update.get(), 26, write.record.rowid) || !update.run())
            return connection.fail("cannot update entry " + std::to_string(write.record.rowid));
        // No changed row means the entry has been deleted since; the record is then added as a new
        // one with a new rowid and a link. SQLite counts a matched row even if its values stay the
        // same.
        if (sqlite3_changes(connection.get()) == 1) {
            rowid = write.record.rowid;
            return true;
        }
    }
    if (!bindAllColumns(insert.get(), write.record) || !insert.run())
        return connection.fail("cannot add an entry");
    // Read before linking, because the link's own insert would replace this value.
    const sqlite3_int64 added = sqlite3_last_insert_rowid(connection.get());
    if (!isUsableRowid(added))
        return connection.fail("the new entry's rowid " + std::to_string(added) + " does not fit");
    rowid = static_cast<int>(added);
    return linker.link(write.uid, rowid) || connection.fail("cannot keep the UID " + write.uid);
}
}

bool readCalendarEntries(const std::string& databasePath, std::vector<CalendarEntry>& entries, std::string& error)
{
    entries.clear();
    Connection connection(databasePath, false, error);
    if (!connection.open())
        return false;
    {
        Statement rows(connection, "select *,rowid from zarvid");
        if (!rows.ready())
            return false;
        const RowColumns columns(rows.get());
        // A read that stops early is a failure, so a partial list is not taken for the whole;
        // entries may then still hold the rows read so far.
        if (readRows(rows.get(),
                [&](sqlite3_stmt* row) {
                    entries.push_back({ recordFromRow(row, columns), {} });
                })
            != SQLITE_DONE)
            return connection.fail("cannot read the entries");
    }
    if (!connection.hasLinkTable())
        return true;
    std::map<int, std::string> uids;
    Statement links(connection, "select uid, entry from calendarLink order by rowid");
    if (!links.ready())
        return false;
    // emplace keeps the first UID seen for an entry, so with two links to one entry the one with
    // the lower link rowid is used.
    readRows(links.get(), [&](sqlite3_stmt* row) { uids.emplace(columnInt(row, 1), columnText(row, 0)); });
    for (CalendarEntry& entry : entries)
        if (auto found = uids.find(entry.record.rowid); found != uids.end())
            entry.uid = found->second;
    return true;
}

bool storeCalendarUids(const std::string& databasePath, const std::vector<CalendarEntry>& newlyNamed, std::string& error)
{
    // Returns before opening the file, so nothing is locked and no link table is made.
    if (newlyNamed.empty())
        return true;
    Connection connection(databasePath, true, error);
    // Takes the write lock at once, so waiting for another process happens here and not halfway
    // through the writes.
    if (!connection.open() || !connection.execute("begin immediate"))
        return false;
    bool ok = connection.execute(makeCalendarLinkTable);
    if (ok) {
        // The block finalizes the linker's statements before the commit or rollback below.
        Linker linker(connection);
        ok = linker.ready();
        for (const CalendarEntry& entry : newlyNamed)
            ok = ok && (linker.link(entry.uid, entry.record.rowid) || connection.fail("cannot keep the UID " + entry.uid));
    }
    return (ok && connection.execute("commit")) || rollback(connection, error);
}

bool applyCalendarWrites(const std::string& databasePath, const std::vector<CalendarWrite>& writes, std::vector<int>& written,
    std::string& error)
{
    // Filled again only after a successful commit, so a failed call leaves it empty.
    written.clear();
    Connection connection(databasePath, true, error);
    if (!connection.open() || !connection.execute("begin immediate"))
        return false;
    bool ok = connection.execute(makeCalendarLinkTable);
    std::vector<int> rowids;
    if (ok) {
        Statement insert(connection, insertAll);
        Statement update(connection, updateAll);
        Linker linker(connection);
        ok = insert.ready() && update.ready() && linker.ready();
        for (const CalendarWrite& write : writes) {
            int rowid = 0;
            ok = ok && writeOne(connection, insert, update, linker, write, rowid);
            // One rowid is pushed per write, so written[i] belongs to writes[i]. Zeros pushed
            // after a failure are dropped with the local list.
            rowids.push_back(rowid);
        }
    }
    // A commit can fail too, for instance while another process is reading, and leaves the
    // transaction open, so it also leads to the rollback.
    if (!ok || !connection.execute("commit"))
        return rollback(connection, error);
    written = rowids;
    return true;
}

} // namespace store
