#pragma once
// The start-up check of the database file: recover, inspect, repair or set aside, before anything reads it.

#include <string>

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

    // The person is told (with a toast) only when their file had to be moved.
    bool tellThePerson() const { return outcome == Outcome::SetAside; }
};

// Runs once at launch, before any statement. Opens an existing file once
// read-write, which lets SQLite roll back a journal left by a crash; checks
// it with PRAGMA quick_check and checks that the two tables are tables with
// the columns the statements name. A missing column, a missing settings table
// or a settings table without its row is added in place (after a ".bak" copy).
// A file that is not a usable database (zero bytes, not SQLite, damaged, a
// folder, a view where a table belongs) is renamed to
// "zarvid.sqlite.unusable-YYYYMMDD-HHMMSS" beside it, never deleted; the
// packaged copy takes its place and every record that can still be read from
// the old file is copied into it, with its rowid.
DatabaseCheck checkDatabaseAtStart(const std::string& folder, const std::string& fileName);

} // namespace store
