/*
 * Matches a statement's result columns to the record's fields by name, so that reading a row
 * afterwards takes only an array lookup. The constructor fills the map and leaves -1 for a field
 * without a column; missing() counts those gaps.
 */
#include "store/RowColumns.h"

#include <strings.h>

namespace store {

// The position is the field number: "rowid" must stay at rowidField (25), and alarmColumns()
// declares the first three as TEXT and the others before "rowid" as INTEGER.
const std::array<const char*, recordFieldCount> recordColumnNames = {
    "memo",
    "fileName",
    "filePath",
    "altimer",
    "weekOn",
    "year",
    "month",
    "day",
    "hour24",
    "minute",
    "second",
    "ampm",
    "hour12",
    "sun",
    "mon",
    "tue",
    "wed",
    "thu",
    "fri",
    "sat",
    "onoff",
    "offDay",
    "offHour",
    "offMinute",
    "offSecond",
    "rowid",
};

RowColumns::RowColumns(sqlite3_stmt* statement)
{
    m_columns.fill(-1);
    // A null statement counts as having no columns, so every field stays at -1.
    const int count = statement ? sqlite3_column_count(statement) : 0;
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(statement, column);
        if (!name)
            continue;
        for (std::size_t field = 0; field < recordFieldCount; ++field) {
            if (strcasecmp(name, recordColumnNames[field]) != 0)
                continue;
            // A table's own column of a field's name comes before "rowid"; keep the first of the others.
            if (m_columns[field] < 0 || field == rowidField)
                m_columns[field] = column;
            break;
        }
    }
}

std::size_t RowColumns::missing() const
{
    std::size_t count = 0;
    for (int column : m_columns)
        count += column < 0 ? 1 : 0;
    return count;
}

} // namespace store
