#pragma once
// A calendar file out of the database and into it: the UIDs kept, an import written whole or not at all.

#include "calendar/CalendarExport.h"
#include "calendar/CalendarImport.h"

#include <string>
#include <string_view>

namespace calendar {

// Reads every entry and writes it out (see exportCalendar). An entry that has
// never been exported or imported gets a new random UID, kept in the database
// so that the next export names it the same; the alarm table is not written.
// False, with `error`, when the database cannot be read or the UIDs not kept.
[[nodiscard]] bool exportDatabase(const std::string& databasePath, const schedule::WallMoment& now, ExportResult& result,
    std::string& error);

struct ImportResult {
    bool ok = false; // false: nothing was written
    ImportPlan plan;
    std::vector<int> rowids; // of the entries added or updated, in the order of plan.writes
    std::string error; // when not ok: the file's problem or the database's
};

// Plans the import of `text` against the database's UIDs (see planImport) and
// writes every entry it takes in one transaction.
[[nodiscard]] ImportResult importIntoDatabase(const std::string& databasePath, std::string_view text,
    const schedule::WallMoment& now);

// A new UID: 128 random bits.
[[nodiscard]] std::string newUid();

} // namespace calendar
