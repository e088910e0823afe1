#include "store/RowDictionary.h"

#include "store/SqliteRunner.h"

namespace store {

const std::array<const char*, 26> rowDictionaryKeys = {
    "memo", "file", "path", "altimer", "weekon", "year", "month", "day", "hour24", "minute", "second", "ampm", "hour12",
    "sun", "mon", "tue", "wed", "thu", "fri", "sat", "onoff", "offDay", "offHour", "offMinute", "offSecond", "rowid",
};

namespace {
// The integer fields of a record in column order 3 to 24.
std::array<int*, 22> integerFields(schedule::AlarmTime& t)
{
    return { &t.altimer, &t.weekOn, &t.year, &t.month, &t.day, &t.hour24, &t.minute, &t.second, &t.ampm, &t.hour12,
        &t.weekdays[0], &t.weekdays[1], &t.weekdays[2], &t.weekdays[3], &t.weekdays[4], &t.weekdays[5], &t.weekdays[6],
        &t.onoff, &t.offDay, &t.offHour, &t.offMinute, &t.offSecond };
}

// A fresh value object, so that nothing else holding the old one sees it change.
void setInteger(engine::Dictionary& dictionary, const char* key, int value)
{
    dictionary.setObject(engine::Integer::create(value), key);
}
}

bool isRecordingPath(const std::string& path)
{
    if (path.rfind(recordingMarker, 0) != 0)
        return false;
    return path.find("/../") == std::string::npos && (path.size() < 3 || path.compare(path.size() - 3, 3, "/..") != 0);
}

AlarmRecord recordFromRow(sqlite3_stmt* row)
{
    AlarmRecord record;
    record.memo = columnText(row, 0);
    record.fileName = columnText(row, 1);
    record.filePath = columnText(row, 2);
    auto fields = integerFields(record.time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = columnInt(row, static_cast<int>(i) + 3);
    record.rowid = columnInt(row, 25);
    return record;
}

engine::Dictionary* rowDictionaryFromRecord(const AlarmRecord& record)
{
    auto* dictionary = engine::Dictionary::create();
    dictionary->setObject(engine::String::create(record.memo), rowDictionaryKeys[0]);
    dictionary->setObject(engine::String::create(record.fileName), rowDictionaryKeys[1]);
    dictionary->setObject(engine::String::create(record.filePath), rowDictionaryKeys[2]);
    schedule::AlarmTime time = record.time;
    auto fields = integerFields(time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        dictionary->setObject(engine::Integer::create(*fields[i]), rowDictionaryKeys[i + 3]);
    dictionary->setObject(engine::Integer::create(record.rowid), rowDictionaryKeys[25]);
    return dictionary;
}

engine::Dictionary* rowDictionaryFromRow(sqlite3_stmt* row)
{
    return rowDictionaryFromRecord(recordFromRow(row));
}

AlarmRecord recordFromRowDictionary(const engine::Dictionary& dictionary)
{
    AlarmRecord record;
    record.memo = dictionary.stringForKey(rowDictionaryKeys[0]);
    record.fileName = dictionary.stringForKey(rowDictionaryKeys[1]);
    record.filePath = dictionary.stringForKey(rowDictionaryKeys[2]);
    auto fields = integerFields(record.time);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = dictionary.intForKey(rowDictionaryKeys[i + 3]);
    record.rowid = dictionary.intForKey(rowDictionaryKeys[25]);
    return record;
}

void writeTimeToRowDictionary(engine::Dictionary& dictionary, const schedule::AlarmTime& time)
{
    schedule::AlarmTime copy = time;
    auto fields = integerFields(copy);
    for (std::size_t i = 0; i < fields.size(); ++i)
        setInteger(dictionary, rowDictionaryKeys[i + 3], *fields[i]);
}

} // namespace store
