#pragma once
// The dictionary through which a list entry carries its alarm record.

#include "store/AlarmRecord.h"
#include "store/RowColumns.h"
#include "store/RowValueCache.h"

#include "engine/base/Values.h"

#include <array>
#include <sqlite3.h>
#include <string_view>

namespace store {

// Keys in column order (the weekOn column is keyed "weekon"), then "rowid".
// The first three hold engine strings, all others engine integers.
extern const std::array<const char*, 26> rowDictionaryKeys;

// A record from a row, each field from the column of its name (`columns`,
// found once for the statement); a field the row lacks reads as "" or 0, so
// a table with added or dropped columns still reads right.
[[nodiscard]] AlarmRecord recordFromRow(sqlite3_stmt* row, const RowColumns& columns);
// The same, finding the columns for this one row.
[[nodiscard]] AlarmRecord recordFromRow(sqlite3_stmt* row);

// Autoreleased; one value per key.
[[nodiscard]] engine::Dictionary* rowDictionaryFromRecord(const AlarmRecord& record);
// Straight from the row, without an intermediate record: the list load's
// path. `time` receives the record's time fields, for the expiry rule. With
// `values`, the row shares value objects with the rows made before it.
[[nodiscard]] engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row, const RowColumns& columns,
    schedule::AlarmTime* time = nullptr, RowValueCache* values = nullptr);
[[nodiscard]] engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row);

// A record's fields by field number (RowColumns): the texts 0 to 2, the numbers 3 to 25 (0 to 2 unused).
struct RowFields {
    std::array<std::string_view, 3> texts;
    std::array<int, recordFieldCount> numbers {};
};
// The fields of a result row; the texts view the row's own, good until the statement steps on.
[[nodiscard]] RowFields fieldsFromRow(sqlite3_stmt* row, const RowColumns& columns);
[[nodiscard]] schedule::AlarmTime timeFromFields(const RowFields& fields);
// A new row dictionary with one reference for the caller (not autoreleased). With `values`, the
// row shares value objects with the rows made before it.
[[nodiscard]] engine::Dictionary* makeRowDictionary(const RowFields& fields, RowValueCache* values = nullptr);

// Back from a dictionary; a missing key reads as "" or 0.
[[nodiscard]] AlarmRecord recordFromRowDictionary(const engine::Dictionary& dictionary);

// Mirrors changed time fields into the dictionary in place (switch, pause, resume).
void writeTimeToRowDictionary(engine::Dictionary& dictionary, const schedule::AlarmTime& time);

} // namespace store
