#pragma once
// Where each field of an alarm record sits in a result row, found once per statement by column name.

#include <array>
#include <cstddef>
#include <sqlite3.h>

namespace store {

// Column names in record order (memo to offSecond), then "rowid".
inline constexpr std::size_t recordFieldCount = 26;
extern const std::array<const char*, recordFieldCount> recordColumnNames;
inline constexpr std::size_t rowidField = 25;

class RowColumns {
public:
    // Reads the statement's column names (available once it is prepared).
    // Names compare without regard to case, as SQL does; the last column
    // called "rowid" counts, since "select *,rowid" puts the real one last.
    explicit RowColumns(sqlite3_stmt* statement);

    // The column of a field, or −1 when the row has none.
    int column(std::size_t field) const { return field < m_columns.size() ? m_columns[field] : -1; }
    // Fields the rows lack.
    std::size_t missing() const;

private:
    std::array<int, recordFieldCount> m_columns;
};

} // namespace store
