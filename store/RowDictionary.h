#pragma once
// The dictionary through which a list entry carries its alarm record.

#include "store/AlarmRecord.h"

#include "engine/base/Values.h"

#include <array>
#include <sqlite3.h>

namespace store {

// Keys in column order (the weekOn column is keyed "weekon"), then "rowid".
// The first three hold engine strings, all others engine integers.
extern const std::array<const char*, 26> rowDictionaryKeys;

// A record from a row of "select *,rowid": columns 0 to 25 by position.
AlarmRecord recordFromRow(sqlite3_stmt* row);

// Autoreleased; one value per key.
engine::Dictionary* rowDictionaryFromRecord(const AlarmRecord& record);
engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row);

// Back from a dictionary; a missing key reads as "" or 0.
AlarmRecord recordFromRowDictionary(const engine::Dictionary& dictionary);

// Mirrors changed time fields into the dictionary in place (switch, pause, resume).
void writeTimeToRowDictionary(engine::Dictionary& dictionary, const schedule::AlarmTime& time);

} // namespace store
