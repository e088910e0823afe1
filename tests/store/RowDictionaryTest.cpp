#include "store/RowDictionary.h"

#include "store/AlarmStore.h"

#include "StoreFixture.h"

namespace {

using namespace store;

class RowDictionary : public StoreFixture { };

TEST_F(RowDictionary, ListRowCarriesEveryColumnUnderItsKey)
{
    const std::string path = installDatabase();
    // Before the entry's moment, so that the list load does not switch it off.
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    exec(path, "insert into zarvid values ('m', 'f', 'p', 1, 0, 2014, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 7, 8, 9, 10)");
    engine::RefPtr<engine::Dictionary> row;
    loadAlarmList(path, [&](engine::Dictionary* dictionary, int) { row = dictionary; });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->count(), 26u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(row->get<engine::String>(rowDictionaryKeys[i]), nullptr) << rowDictionaryKeys[i];
    for (int i = 3; i < 26; ++i)
        EXPECT_NE(row->get<engine::Integer>(rowDictionaryKeys[i]), nullptr) << rowDictionaryKeys[i];
    EXPECT_EQ(row->stringForKey("memo"), "m");
    EXPECT_EQ(row->stringForKey("file"), "f");
    EXPECT_EQ(row->stringForKey("path"), "p");
    const char* keys[] = { "altimer", "weekon", "year", "month", "day", "hour24", "minute", "second", "ampm", "hour12", "sun",
        "mon", "tue", "wed", "thu", "fri", "sat", "onoff", "offDay", "offHour", "offMinute", "offSecond", "rowid" };
    const int values[] = { 1, 0, 2014, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 7, 8, 9, 10, 1 };
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(row->intForKey(keys[i], -1), values[i]) << keys[i];
}

TEST_F(RowDictionary, BuiltFromWorkingValuesAndBack)
{
    AlarmRecord record;
    record.memo = "memo";
    record.fileName = "normal.ogg";
    record.filePath = "mp3/normal.ogg";
    record.time.altimer = 2;
    record.time.year = 2014;
    record.time.weekdays = { 1, 0, 0, 1, 0, 0, 1 };
    record.time.onoff = 1;
    record.rowid = 42;
    engine::Dictionary* dictionary = rowDictionaryFromRecord(record);
    EXPECT_EQ(dictionary->intForKey("wed"), 1);
    EXPECT_EQ(dictionary->intForKey("rowid"), 42);
    EXPECT_EQ(recordFromRowDictionary(*dictionary), record);

    schedule::AlarmTime paused = record.time;
    paused.year = 0;
    paused.onoff = 0;
    paused.offDay = 3;
    writeTimeToRowDictionary(*dictionary, paused);
    EXPECT_EQ(dictionary->intForKey("year", -1), 0);
    EXPECT_EQ(dictionary->intForKey("offDay"), 3);
    EXPECT_EQ(dictionary->intForKey("onoff", -1), 0);
    EXPECT_EQ(dictionary->stringForKey("memo"), "memo");
    EXPECT_EQ(dictionary->count(), 26u);
}

} // namespace
