/*
 * Converts an alarm record between a result row, an AlarmRecord and the dictionary a list entry
 * carries. One field number (0 to 25) ties the three together: it indexes the column map, the key
 * names and the arrays of values. On the list's path a row is first read into RowFields, whose
 * texts only view SQLite's memory, so the dictionary has to be made before the statement steps on.
 * fill() then lays the values out in sorted key order, taking them from a RowValueCache when one
 * is given and making new ones otherwise. The key tables are built on first use and kept.
 */
#include "store/RowDictionary.h"

#include "store/PooledValue.h"
#include "store/RowValueCache.h"
#include "store/SqliteRunner.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Same order as recordColumnNames, so one number finds both the column and the key. The names
// differ at three places: "fileName" is keyed "file", "filePath" is "path" and "weekOn" is
// "weekon".
const std::array<const char*, 26> rowDictionaryKeys = {
    "memo",
    "file",
    "path",
    "altimer",
    "weekon",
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

namespace {
// Also the distance from a position in integerFields() to its field number: position 0 (altimer)
// is field 3 and position 21 (offSecond) is field 24, just before rowidField.
constexpr std::size_t textFields = 3;
constexpr std::size_t integerFieldCount = 22; // altimer to offSecond

// Built once: the dictionary takes its keys as strings, and making 26 of
// them for every row of a long list is a good part of its cost.
const std::array<std::string, 26>& keyStrings()
{
    static const std::array<std::string, 26> keys = [] {
        std::array<std::string, 26> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = rowDictionaryKeys[i];
        return made;
    }();
    return keys;
}

// The integer fields of a record in column order 3 to 24.
std::array<int*, integerFieldCount> integerFields(schedule::AlarmTime& t)
{
    // The pointers lead into `t`, so they hold only while it lives. Reading and writing both go
    // through this list, and a changed order here would put values under the wrong columns and
    // keys.
    return { &t.altimer, &t.weekOn, &t.year, &t.month, &t.day, &t.hour24, &t.minute, &t.second, &t.ampm, &t.hour12,
        &t.weekdays[0], &t.weekdays[1], &t.weekdays[2], &t.weekdays[3], &t.weekdays[4], &t.weekdays[5], &t.weekdays[6], &t.onoff,
        &t.offDay, &t.offHour, &t.offMinute, &t.offSecond };
}

// The dictionary holds the only reference, so no autorelease is needed for the value.
template<typename Value, typename Argument>
void put(engine::Dictionary& dictionary, std::size_t field, Argument argument)
{
    auto* value = new PooledValue<Value>(argument);
    dictionary.setObject(value, keyStrings()[field]);
    // The object was made with a reference of its own and the dictionary has taken another;
    // without this release the value would never be freed.
    value->release();
}

std::string_view textView(sqlite3_stmt* row, int column)
{
    if (column < 0)
        return {};
    // The text is asked for before its length: sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then gives the length in UTF-8 bytes of the converted form.
    const unsigned char* value = sqlite3_column_text(row, column);
    // SQL NULL comes back as a null pointer and reads as an empty text, as a missing column does.
    if (!value)
        return {};
    return { reinterpret_cast<const char*>(value), static_cast<std::size_t>(sqlite3_column_bytes(row, column)) };
}

int integerAt(sqlite3_stmt* row, int column)
{
    // Read as 64 bits because sqlite3_column_int would keep just the low 32 bits of a larger
    // number; intOrZero() then decides what becomes of it.
    return column < 0 ? 0 : intOrZero(sqlite3_column_int64(row, column));
}

// The keys sorted once, and the field under each of them: a row's
// dictionary is then filled in one block, without a search and a shift for
// every key.
const engine::Dictionary::KeyOrder& keyOrder()
{
    static const engine::Dictionary::KeyOrder order(std::vector<std::string>(keyStrings().begin(), keyStrings().end()));
    return order;
}

// Maps a position in the sorted keys to its field number. With the keys in alphabetical order,
// position 0 is "altimer", field 3, and position 1 is "ampm", field 11.
const std::array<std::uint8_t, 26>& fieldsInKeyOrder()
{
    static const std::array<std::uint8_t, 26> fields = [] {
        std::array<std::uint8_t, 26> made {};
        const std::vector<std::string>& sorted = keyOrder().keys();
        for (std::size_t position = 0; position < sorted.size(); ++position) {
            // The search always finds its key, since the sorted list was made from these same
            // strings.
            const auto field = std::find(keyStrings().begin(), keyStrings().end(), sorted[position]) - keyStrings().begin();
            made[position] = static_cast<std::uint8_t>(field);
        }
        return made;
    }();
    return fields;
}

// The integer fields by field number (the first three, the texts, unused).
std::array<int, 26> numbersOf(schedule::AlarmTime time, int rowid)
{
    // `time` is taken by value because integerFields() needs an object it may hand out writable
    // pointers to.
    std::array<int, 26> numbers {};
    auto fields = integerFields(time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        numbers[i + textFields] = *fields[i];
    numbers[rowidField] = rowid;
    return numbers;
}

engine::RefPtr<engine::Ref> textValue(RowValueCache* cache, std::size_t field, std::string_view text)
{
    if (cache)
        return cache->text(field, text);
    // adopt() takes over the reference that `new` made, so the value goes away with its last
    // holder.
    return engine::RefPtr<engine::Ref>::adopt(new PooledValue<engine::String>(text));
}

engine::RefPtr<engine::Ref> integerValue(RowValueCache* cache, std::size_t field, int number)
{
    // Every row has a rowid of its own: nothing to share.
    if (cache && field != rowidField)
        return cache->integer(number);
    return engine::RefPtr<engine::Ref>::adopt(new PooledValue<engine::Integer>(number));
}

void fill(engine::Dictionary& dictionary, const std::array<std::string_view, textFields>& texts,
    const std::array<int, 26>& numbers, RowValueCache* cache = nullptr)
{
    // Values stand by key position, not by field number, because setObjects() pairs them with
    // keyOrder() by position; filling them in field order would store them under the wrong keys.
    std::array<engine::RefPtr<engine::Ref>, 26> values;
    const std::array<std::uint8_t, 26>& fields = fieldsInKeyOrder();
    for (std::size_t position = 0; position < values.size(); ++position) {
        const std::size_t field = fields[position];
        values[position] = field < textFields ? textValue(cache, field, texts[field])
                                              : integerValue(cache, field, numbers[field]);
    }
    dictionary.setObjects(keyOrder(), values);
}

void readTime(sqlite3_stmt* row, const RowColumns& columns, schedule::AlarmTime& time)
{
    // Writes straight into the caller's record through the pointers; a field without a column is
    // set to 0.
    auto fields = integerFields(time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = integerAt(row, columns.column(i + textFields));
}
}

AlarmRecord recordFromRow(sqlite3_stmt* row, const RowColumns& columns)
{
    AlarmRecord record;
    record.memo = textView(row, columns.column(0));
    record.fileName = textView(row, columns.column(1));
    record.filePath = textView(row, columns.column(2));
    readTime(row, columns, record.time);
    record.rowid = integerAt(row, columns.column(rowidField));
    return record;
}

AlarmRecord recordFromRow(sqlite3_stmt* row)
{
    return recordFromRow(row, RowColumns(row));
}

engine::Dictionary* rowDictionaryFromRecord(const AlarmRecord& record)
{
    auto* dictionary = engine::Dictionary::create();
    // The texts are views into `record`, which outlives the call. No cache is passed, so this
    // dictionary's values are its own.
    fill(*dictionary, { record.memo, record.fileName, record.filePath }, numbersOf(record.time, record.rowid));
    return dictionary;
}

engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row, const RowColumns& columns, schedule::AlarmTime* time,
    RowValueCache* values)
{
    // The row is read once, and both the dictionary and the time come from these fields.
    const RowFields fields = fieldsFromRow(row, columns);
    engine::Dictionary* dictionary = makeRowDictionary(fields, values);
    // makeRowDictionary() returned one reference for us; this hands it to the autorelease pool, so
    // a caller who wants to keep the dictionary must retain it.
    dictionary->autorelease();
    if (time)
        *time = timeFromFields(fields);
    return dictionary;
}

engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row)
{
    return rowDictionaryFromRow(row, RowColumns(row));
}

RowFields fieldsFromRow(sqlite3_stmt* row, const RowColumns& columns)
{
    RowFields fields;
    for (std::size_t field = 0; field < textFields; ++field)
        fields.texts[field] = textView(row, columns.column(field));
    // Runs to the end of the fields, so the rowid (25) is read along with the time numbers.
    for (std::size_t field = textFields; field < recordFieldCount; ++field)
        fields.numbers[field] = integerAt(row, columns.column(field));
    return fields;
}

// The reverse of numbersOf(), except that the rowid is left out because AlarmTime's field list has
// no place for it.
schedule::AlarmTime timeFromFields(const RowFields& fields)
{
    schedule::AlarmTime time;
    auto numbers = integerFields(time);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        *numbers[i] = fields.numbers[i + textFields];
    return time;
}

engine::Dictionary* makeRowDictionary(const RowFields& fields, RowValueCache* values)
{
    // The dictionary itself comes from a free list too, like its values. The views in
    // `fields.texts` must still be good here, so call this before the statement steps on.
    engine::Dictionary* dictionary = new PooledValue<engine::Dictionary>;
    fill(*dictionary, fields.texts, fields.numbers, values);
    return dictionary;
}

AlarmRecord recordFromRowDictionary(const engine::Dictionary& dictionary)
{
    AlarmRecord record;
    record.memo = dictionary.stringForKey(keyStrings()[0]);
    record.fileName = dictionary.stringForKey(keyStrings()[1]);
    record.filePath = dictionary.stringForKey(keyStrings()[2]);
    auto fields = integerFields(record.time);
    // Goes by key, not by position, with the same offset of 3 as when filling: i = 1 reads
    // "weekon", field 4, into weekOn.
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = dictionary.intForKey(keyStrings()[i + textFields]);
    record.rowid = dictionary.intForKey(keyStrings()[rowidField]);
    return record;
}

void writeTimeToRowDictionary(engine::Dictionary& dictionary, const schedule::AlarmTime& time)
{
    // Fresh value objects, so that nothing else holding the old ones sees them change.
    schedule::AlarmTime copy = time;
    // Just the 22 time keys are replaced; the texts and the rowid stay. Rows loaded with a
    // RowValueCache may share one integer object, so changing it in place could alter other
    // entries.
    auto fields = integerFields(copy);
    for (std::size_t i = 0; i < fields.size(); ++i)
        put<engine::Integer>(dictionary, i + textFields, *fields[i]);
}

} // namespace store
