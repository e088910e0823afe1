#pragma once
// What the calendar exchange reads and writes: every record with the stable UID that names it in calendar files.

#include "store/AlarmRecord.h"

#include <string>
#include <vector>

namespace store {

// The UIDs live in a table of their own, so that the alarm table keeps its
// columns. A file made before it has none; it is made at the first write.
inline constexpr const char* calendarLinkTable = "calendarLink";
inline constexpr const char* makeCalendarLinkTable = "create table if not exists calendarLink (uid TEXT, entry INTEGER)";

struct CalendarEntry {
    AlarmRecord record; // every column as stored, with its rowid
    std::string uid; // "" when the entry has never been exported or imported
};

// A record an import adds (rowid 0) or rewrites (the rowid its UID names), every column as given.
struct CalendarWrite {
    AlarmRecord record;
    std::string uid;
};

// Every record in rowid order with its UID. Only reads: a one-shot alarm whose
// moment has passed is read as stored. False, with `error`, when the file cannot be read.
[[nodiscard]] bool readCalendarEntries(const std::string& databasePath, std::vector<CalendarEntry>& entries, std::string& error);

// Stores the UIDs of the entries that had none (`uid` set, record.rowid naming the entry), in one transaction.
[[nodiscard]] bool storeCalendarUids(const std::string& databasePath, const std::vector<CalendarEntry>& newlyNamed,
    std::string& error);

// Writes every record and its UID in one transaction: all of them or, with `error`, none.
// A write whose rowid no longer exists is added instead. `written` receives each write's rowid.
[[nodiscard]] bool applyCalendarWrites(const std::string& databasePath, const std::vector<CalendarWrite>& writes,
    std::vector<int>& written, std::string& error);

} // namespace store
