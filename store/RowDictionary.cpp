#include "store/RowDictionary.h"

#include "store/PooledValue.h"
#include "store/SqliteRunner.h"

#include <string>
#include <string_view>

namespace store {

const std::array<const char*, 26> rowDictionaryKeys = {
    "memo", "file", "path", "altimer", "weekon", "year", "month", "day", "hour24", "minute", "second", "ampm", "hour12",
    "sun", "mon", "tue", "wed", "thu", "fri", "sat", "onoff", "offDay", "offHour", "offMinute", "offSecond", "rowid",
};

namespace {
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
    return { &t.altimer, &t.weekOn, &t.year, &t.month, &t.day, &t.hour24, &t.minute, &t.second, &t.ampm, &t.hour12,
        &t.weekdays[0], &t.weekdays[1], &t.weekdays[2], &t.weekdays[3], &t.weekdays[4], &t.weekdays[5], &t.weekdays[6],
        &t.onoff, &t.offDay, &t.offHour, &t.offMinute, &t.offSecond };
}

// The dictionary holds the only reference, so no autorelease is needed for the value.
template<typename Value, typename Argument>
void put(engine::Dictionary& dictionary, std::size_t field, Argument argument)
{
    auto* value = new PooledValue<Value>(argument);
    dictionary.setObject(value, keyStrings()[field]);
    value->release();
}

std::string_view textView(sqlite3_stmt* row, int column)
{
    if (column < 0)
        return {};
    const unsigned char* value = sqlite3_column_text(row, column);
    if (!value)
        return {};
    return { reinterpret_cast<const char*>(value), static_cast<std::size_t>(sqlite3_column_bytes(row, column)) };
}

int integerAt(sqlite3_stmt* row, int column)
{
    return column < 0 ? 0 : sqlite3_column_int(row, column);
}

void readTime(sqlite3_stmt* row, const RowColumns& columns, schedule::AlarmTime& time)
{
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
    put<engine::String>(*dictionary, 0, std::string_view(record.memo));
    put<engine::String>(*dictionary, 1, std::string_view(record.fileName));
    put<engine::String>(*dictionary, 2, std::string_view(record.filePath));
    schedule::AlarmTime time = record.time;
    auto fields = integerFields(time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        put<engine::Integer>(*dictionary, i + textFields, *fields[i]);
    put<engine::Integer>(*dictionary, rowidField, record.rowid);
    return dictionary;
}

engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row, const RowColumns& columns, schedule::AlarmTime* time)
{
    engine::Dictionary* dictionary = new PooledValue<engine::Dictionary>;
    dictionary->autorelease();
    for (std::size_t field = 0; field < textFields; ++field)
        put<engine::String>(*dictionary, field, textView(row, columns.column(field)));
    schedule::AlarmTime read;
    readTime(row, columns, read);
    auto fields = integerFields(read);
    for (std::size_t i = 0; i < fields.size(); ++i)
        put<engine::Integer>(*dictionary, i + textFields, *fields[i]);
    put<engine::Integer>(*dictionary, rowidField, integerAt(row, columns.column(rowidField)));
    if (time)
        *time = read;
    return dictionary;
}

engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row)
{
    return rowDictionaryFromRow(row, RowColumns(row));
}

AlarmRecord recordFromRowDictionary(const engine::Dictionary& dictionary)
{
    AlarmRecord record;
    record.memo = dictionary.stringForKey(keyStrings()[0]);
    record.fileName = dictionary.stringForKey(keyStrings()[1]);
    record.filePath = dictionary.stringForKey(keyStrings()[2]);
    auto fields = integerFields(record.time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = dictionary.intForKey(keyStrings()[i + textFields]);
    record.rowid = dictionary.intForKey(keyStrings()[rowidField]);
    return record;
}

void writeTimeToRowDictionary(engine::Dictionary& dictionary, const schedule::AlarmTime& time)
{
    // Fresh value objects, so that nothing else holding the old ones sees them change.
    schedule::AlarmTime copy = time;
    auto fields = integerFields(copy);
    for (std::size_t i = 0; i < fields.size(); ++i)
        put<engine::Integer>(dictionary, i + textFields, *fields[i]);
}

} // namespace store
