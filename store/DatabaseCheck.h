#pragma once
// The start-up check of the database file: recover, inspect, repair or set aside, before anything reads it.

#include <string>
#include <vector>

namespace store {

struct DatabaseCheck {
    enum class Outcome {
        Sound, // usable as it was (a journal left by a crash is rolled back on the way)
        Installed, // there was none; the packaged copy is in place
        Repaired, // usable after adding what its schema lacked; the old file is kept as ".bak"
        SetAside, // not usable: moved to `setAsidePath`, the packaged copy put in place, what could be read copied over
        Failed, // nothing could be put in place; the log says why
    };
    Outcome outcome = Outcome::Failed;
    std::string setAsidePath;
    // Alarm records copied from the set-aside file into the fresh one.
    int recoveredRecords = 0;
    // What was wrong, for the log and the tests ("" when sound).
    std::string problem;
    // Journals and logs beside the file that were not written for it, moved aside unread (whatever the outcome).
    std::vector<std::string> setAsideCompanions;

    // The person is told (with a toast) only when their file had to be moved.
    bool tellThePerson() const { return outcome == Outcome::SetAside; }
};

// Runs once at launch, before any statement. Looks at what lies at the name
// without following a link, and at the journal and logs beside it: one that
// was not written for this file (see CompanionFiles.h) is renamed to
// NAME + ".unusable-YYYYMMDD-HHMMSS" before anything opens the database. Then
// opens the file once read-write, which lets SQLite roll back a journal left
// by a crash; checks it with PRAGMA quick_check, against what the app makes
// (KnownSchema.h), and that every rowid lies in 1 .. 2^31 - 1. A missing
// column, a missing settings table or a settings table without its row is
// added in place (after a ".bak" copy). A file that is not a usable database
// (zero bytes, not SQLite, damaged, not a regular file, a view where a table
// belongs, a schema the app did not make, a rowid that does not fit) is renamed
// to "zarvid.sqlite.unusable-YYYYMMDD-HHMMSS" beside it, never deleted (nor
// opened, when it is no regular file); the packaged copy takes its place and
// every record that can still be read from the old file is copied into it,
// with its rowid when that fits and a new one after them when not.
[[nodiscard]] DatabaseCheck checkDatabaseAtStart(const std::string& folder, const std::string& fileName);

} // namespace store
