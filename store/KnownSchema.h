#pragma once
// What the app itself makes in its database file: the one list the start check holds a file against.

#include <sqlite3.h>
#include <string>
#include <vector>

namespace store {

struct KnownColumn {
    const char* name;
    const char* type;
};

struct KnownTable {
    const char* name;
    // What the statements name; a column missing from an older file is added with this type.
    std::vector<KnownColumn> columns;
    // The row a table holds from its making, put back when it has none ("" for none).
    const char* firstRow;
    // Made by the feature that needs it when it first writes: the start check accepts a file without it.
    bool madeWhenNeeded;
};

// Every table the app makes, with every column the statements name. A table
// or a column that a later version of the app adds is declared here, and only
// here: the start check then adds it to older files and never refuses a file
// that has it.
const std::vector<KnownTable>& knownTables();

// What in `db` the app did not make and that would change what its statements
// do, described for the log ("" when there is none): a trigger, an index, a
// view or table of another name, or one of the app's tables made another way
// (WITHOUT ROWID, virtual, STRICT, a primary key, NOT NULL, UNIQUE, CHECK or
// generated columns). A view in the place of one of the app's tables is the
// table check's to report. Columns the app did not declare are accepted when
// they carry no constraint: nothing reads them, and a record still reads by
// column name.
[[nodiscard]] std::string foreignSchema(sqlite3* db);

} // namespace store
