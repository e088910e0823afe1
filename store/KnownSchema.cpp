#include "store/KnownSchema.h"

#include "store/RowColumns.h"

#include <cctype>
#include <strings.h>

namespace store {

namespace {

std::vector<KnownColumn> alarmColumns()
{
    std::vector<KnownColumn> columns;
    for (std::size_t field = 0; field < rowidField; ++field)
        columns.push_back({ recordColumnNames[field], field < 3 ? "TEXT" : "INTEGER" });
    return columns;
}

const KnownTable* knownTable(const std::string& name)
{
    for (const KnownTable& table : knownTables())
        if (strcasecmp(table.name, name.c_str()) == 0)
            return &table;
    return nullptr;
}

// Runs `sql` and hands every row to `onRow`; false when it cannot run to its end.
template<typename OnRow>
bool eachRow(sqlite3* db, const std::string& sql, OnRow onRow)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(statement);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

std::string text(sqlite3_stmt* row, int column)
{
    const unsigned char* value = sqlite3_column_text(row, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

// True when the statement that made a table holds the word CHECK outside its
// quoted names and literals: SQLite lists no other trace of such a constraint.
bool mentionsCheck(const std::string& sql)
{
    std::string bare;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            quote = c == '[' ? ']' : c;
            bare += ' ';
            continue;
        }
        bare += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = bare.find("CHECK"); at != std::string::npos; at = bare.find("CHECK", at + 1)) {
        const bool starts = at == 0 || !isWord(bare[at - 1]);
        const bool ends = at + 5 >= bare.size() || !isWord(bare[at + 5]);
        if (starts && ends)
            return true;
    }
    return false;
}

// How one of the app's tables was made, when that is not as the app makes it.
std::string tableMadeOtherwise(sqlite3* db, const std::string& name, const std::string& sql)
{
    std::string problem;
    eachRow(db, "select type, wr, strict from pragma_table_list where name='" + name + "' and schema='main'",
        [&](sqlite3_stmt* row) {
            if (text(row, 0) != "table")
                problem = name + " is a " + text(row, 0) + " table";
            else if (sqlite3_column_int(row, 1) != 0)
                problem = name + " is a WITHOUT ROWID table";
            else if (sqlite3_column_int(row, 2) != 0)
                problem = name + " is a STRICT table";
        });
    if (!problem.empty())
        return problem;
    const bool listed = eachRow(db, "select name, \"notnull\", pk, hidden from pragma_table_xinfo('" + name + "')",
        [&](sqlite3_stmt* row) {
            const char* what = sqlite3_column_int(row, 2) != 0 ? "a primary key"
                : sqlite3_column_int(row, 1) != 0              ? "NOT NULL"
                : sqlite3_column_int(row, 3) != 0              ? "generated"
                                                               : nullptr;
            if (what && problem.empty())
                problem = name + "." + text(row, 0) + " is " + what;
        });
    if (!listed)
        return name + " cannot be read: " + sqlite3_errmsg(db);
    if (problem.empty() && mentionsCheck(sql))
        problem = name + " has a CHECK constraint";
    return problem;
}
}

const std::vector<KnownTable>& knownTables()
{
    static const std::vector<KnownTable> tables = {
        { "zarvid", alarmColumns(), "", false },
        { "config", { { "character", "TEXT" }, { "tuto", "INTEGER" }, { "review", "INTEGER" } },
            "insert into config (character, tuto, review) values ('', 0, 0)", false },
        // The UIDs calendar files name the entries by (CalendarStore.h).
        { "calendarLink", { { "uid", "TEXT" }, { "entry", "INTEGER" } }, "", true },
    };
    return tables;
}

std::string foreignSchema(sqlite3* db)
{
    struct Object {
        std::string type, name, sql;
    };
    std::vector<Object> objects;
    if (!eachRow(db, "select type, name, sql from sqlite_master", [&](sqlite3_stmt* row) {
            objects.push_back({ text(row, 0), text(row, 1), text(row, 2) });
        }))
        return std::string("its schema cannot be read: ") + sqlite3_errmsg(db);
    for (const Object& object : objects) {
        // SQLite's own: the sequence and statistics tables, the indexes of constraints refused below.
        // It makes no trigger or view of that name; a file that has one was made by other means.
        if (strncasecmp(object.name.c_str(), "sqlite_", 7) == 0 && (object.type == "table" || object.type == "index"))
            continue;
        const KnownTable* known = knownTable(object.name);
        if (object.type == "table" && known) {
            if (std::string problem = tableMadeOtherwise(db, object.name, object.sql); !problem.empty())
                return problem;
            continue;
        }
        if (object.type == "view" && known)
            continue;
        return "a " + object.type + " " + object.name + " that the app did not make";
    }
    // UNIQUE and PRIMARY KEY constraints show as indexes of SQLite's own naming.
    for (const KnownTable& table : knownTables()) {
        std::string index;
        eachRow(db, std::string("select name from pragma_index_list('") + table.name + "')",
            [&](sqlite3_stmt* row) { index = text(row, 0); });
        if (!index.empty())
            return std::string(table.name) + " has a UNIQUE constraint (" + index + ")";
    }
    return {};
}

} // namespace store
