/*
 * Checks how a zarvid row becomes a dictionary of strings and integers and how that dictionary
 * turns back into an AlarmRecord. Rows are written with SQL and loaded through loadAlarmList,
 * whose callback receives one dictionary per row. The clock is pinned before each load, because
 * loading compares alarms with the present moment and switches off those that have passed. A row
 * has the same 26 keys whatever its table lacks, and rows of one load may share value objects, so
 * a change has to replace an object and never alter it.
 */
#include "store/RowDictionary.h"

#include "store/AlarmStore.h"
#include "store/RowColumns.h"

#include "StoreFixture.h"

#include <optional>

namespace {

using namespace store;

class RowDictionary : public StoreFixture { };

TEST_F(RowDictionary, ListRowCarriesEveryColumnUnderItsKey)
{
    const std::string path = installDatabase();
    // Before the entry's moment, so that the list load does not switch it off.
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    // The values follow the table's column order. The moment is 15:04:05, stored both as hour24 15
    // and as ampm 1 with hour12 3. The weekdays alternate from Sunday on, so a shift by one column
    // would show.
    exec(path,
        "insert into zarvid values ('m', 'f', 'p', 1, 0, 2014, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 7, 8, 9, 10)");
    // The callback gets a plain pointer; the RefPtr keeps the row alive for the checks after the
    // load has returned.
    engine::RefPtr<engine::Dictionary> row;
    loadAlarmList(path, [&](engine::Dictionary* dictionary, int) { row = dictionary; });
    ASSERT_TRUE(row);
    // The table's 25 columns plus the rowid.
    EXPECT_EQ(row->count(), 26u);
    // The first three keys hold texts and the other 23 hold numbers, with rowid last. The typed
    // get also checks the kind of object, not just that the key is present.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(row->get<engine::String>(rowDictionaryKeys[i]), nullptr) << rowDictionaryKeys[i];
    for (int i = 3; i < 26; ++i)
        EXPECT_NE(row->get<engine::Integer>(rowDictionaryKeys[i]), nullptr) << rowDictionaryKeys[i];
    // Some keys differ from the column names: fileName is found under "file", filePath under
    // "path" and weekOn under "weekon".
    EXPECT_EQ(row->stringForKey("memo"), "m");
    EXPECT_EQ(row->stringForKey("file"), "f");
    EXPECT_EQ(row->stringForKey("path"), "p");
    const char* keys[] = { "altimer", "weekon", "year", "month", "day", "hour24", "minute", "second", "ampm", "hour12", "sun",
        "mon", "tue", "wed", "thu", "fri", "sat", "onoff", "offDay", "offHour", "offMinute", "offSecond", "rowid" };
    const int values[] = { 1, 0, 2014, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 7, 8, 9, 10, 1 };
    // The default of -1 is none of the expected values, so a missing key cannot pass for a stored
    // 0.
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
    // Sunday comes first, so this sets Sunday, Wednesday and Saturday; index 3 is the one read
    // back below as "wed".
    record.time.weekdays = { 1, 0, 0, 1, 0, 0, 1 };
    record.time.onoff = 1;
    record.rowid = 42;
    engine::Dictionary* dictionary = rowDictionaryFromRecord(record);
    EXPECT_EQ(dictionary->intForKey("wed"), 1);
    EXPECT_EQ(dictionary->intForKey("rowid"), 42);
    // Comparing whole records also covers the fields left at their defaults, so a field dropped in
    // either direction fails here.
    EXPECT_EQ(recordFromRowDictionary(*dictionary), record);

    schedule::AlarmTime paused = record.time;
    paused.year = 0;
    paused.onoff = 0;
    paused.offDay = 3;
    // Writes the time fields alone. The memo stays, and the count remains 26 because values are
    // replaced under existing keys and no key is added.
    writeTimeToRowDictionary(*dictionary, paused);
    EXPECT_EQ(dictionary->intForKey("year", -1), 0);
    EXPECT_EQ(dictionary->intForKey("offDay"), 3);
    EXPECT_EQ(dictionary->intForKey("onoff", -1), 0);
    EXPECT_EQ(dictionary->stringForKey("memo"), "memo");
    EXPECT_EQ(dictionary->count(), 26u);
}

// Tables of an older or newer schema: every field is read from the column of its name.
TEST_F(RowDictionary, ColumnsAreReadByNameWhateverTheirPlaceOrCount)
{
    // Each case pairs a table layout with an insert that names its columns, so the values land
    // correctly in any layout. The explicit rowids 7, 3 and 5 show that the rowid is read from the
    // row and not counted up.
    struct Case {
        const char* name;
        const char* table;
        const char* insert;
        int expectedYear;
        int expectedOffSecond; // the field a shorter table lacks reads as 0
        int expectedRowid;
    } cases[] = {
        { "an extra column in the middle",
            "create table zarvid (memo, extra, fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, "
            "second, ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute, offSecond)",
            "insert into zarvid (rowid, memo, extra, fileName, filePath, altimer, year, month, day, hour24, offSecond) "
            "values (7, 'm', 'x', 'f', 'p', 1, 2015, 6, 15, 8, 9)",
            2015, 9, 7 },
        { "columns in another order, upper case",
            "create table zarvid (YEAR, OffSecond, memo, filepath, FILENAME, altimer, weekOn, month, day, hour24, minute, "
            "second, ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute)",
            "insert into zarvid (rowid, year, offSecond, memo, fileName, filePath, altimer, month, day, hour24) "
            "values (3, 2016, 4, 'm', 'f', 'p', 1, 6, 15, 8)",
            2016, 4, 3 },
        { "the last column missing",
            "create table zarvid (memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, second, "
            "ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute)",
            "insert into zarvid (rowid, memo, fileName, filePath, altimer, year, month, day, hour24) "
            "values (5, 'm', 'f', 'p', 1, 2017, 6, 15, 8)",
            2017, 0, 5 },
    };
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference gives the case's index, so the files are 0.sqlite, 1.sqlite and
        // 2.sqlite. This needs c to be a reference into the array; a copy would have an unrelated
        // address.
        const std::string path = root + "/" + std::to_string(&c - cases) + ".sqlite";
        sqlite3* db = nullptr;
        // sqlite3_open creates a missing file, and no table is in it until the case's own create
        // statement runs.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_close(db);
        exec(path, c.table);
        exec(path, c.insert);
        std::vector<AlarmRecord> rows;
        // Each row is turned into a record inside the callback, so the later checks do not depend
        // on how long the dictionary lives.
        loadAlarmList(path, [&](engine::Dictionary* row, int) { rows.push_back(recordFromRowDictionary(*row)); });
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].memo, "m");
        EXPECT_EQ(rows[0].fileName, "f");
        EXPECT_EQ(rows[0].filePath, "p");
        EXPECT_EQ(rows[0].time.altimer, 1);
        EXPECT_EQ(rows[0].time.year, c.expectedYear);
        EXPECT_EQ(rows[0].time.month, 6);
        EXPECT_EQ(rows[0].time.day, 15);
        EXPECT_EQ(rows[0].time.hour24, 8);
        EXPECT_EQ(rows[0].time.offSecond, c.expectedOffSecond);
        EXPECT_EQ(rows[0].rowid, c.expectedRowid);
    }
}

// Rows of one load share the objects of repeated values; a change to one row puts a fresh
// object under its key, so no other row sees it.
TEST_F(RowDictionary, RowsOfALoadShareRepeatedValuesButChangeAlone)
{
    const std::string path = installDatabase();
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    // This row and the next differ only in memo and altimer, and in the rowid SQLite gives them.
    // The other values repeat and are candidates for sharing.
    exec(path, "insert into zarvid values ('a', 'f', 'p', 1, 0, 2015, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0)");
    exec(path, "insert into zarvid values ('b', 'f', 'p', 2, 0, 2015, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0)");
    std::vector<engine::RefPtr<engine::Dictionary>> rows;
    loadAlarmList(path, [&](engine::Dictionary* dictionary, int) { rows.emplace_back(dictionary); });
    ASSERT_EQ(rows.size(), 2u);
    engine::Dictionary& first = *rows[0];
    engine::Dictionary& second = *rows[1];
    // These compare object addresses, not contents: equal means the same object sits in both rows.
    EXPECT_EQ(first.objectForKey("path"), second.objectForKey("path"));
    EXPECT_EQ(first.objectForKey("year"), second.objectForKey("year"));
    EXPECT_NE(first.objectForKey("memo"), second.objectForKey("memo"));
    EXPECT_EQ(first.intForKey("altimer"), 1);
    EXPECT_EQ(second.intForKey("altimer"), 2);
    EXPECT_EQ(first.intForKey("rowid"), 1);
    EXPECT_EQ(second.intForKey("rowid"), 2);

    schedule::AlarmTime paused = recordFromRowDictionary(first).time;
    paused.year = 0;
    // Writes every time field, although only the year differs. Had it altered the shared integer
    // in place, the second row's year would read 0 as well.
    writeTimeToRowDictionary(first, paused);
    first.setObject(engine::String::create("elsewhere"), "path");
    EXPECT_EQ(first.intForKey("year", -1), 0);
    EXPECT_EQ(second.intForKey("year"), 2015);
    EXPECT_EQ(second.stringForKey("path"), "p");
    EXPECT_EQ(second.intForKey("month"), 3);
}

TEST(RowValueCache, HandsOutOneObjectPerRepeatedValue)
{
    // The cache keeps an object for a number until another number needs its slot, and for a text
    // until its field gets a different text.
    store::RowValueCache cache;
    const engine::RefPtr<engine::Ref> zero = cache.integer(0);
    // 64 and -64 take zero's slot in turn; each still reads its own number.
    for (int number : { 64, -64, 2015, 0, 64 })
        EXPECT_EQ(dynamic_cast<engine::Integer*>(cache.integer(number).get())->value(), number);
    const engine::RefPtr<engine::Ref> year = cache.integer(2015);
    EXPECT_EQ(cache.integer(2015), year);
    // The loop ended with 64, which displaced 0. The RefPtr still holds the first zero, so its
    // memory cannot be reused and a new object cannot match it by accident.
    EXPECT_NE(cache.integer(0), zero) << "made again once another number took its slot";

    const engine::RefPtr<engine::Ref> path = cache.text(2, "mp3/normal.ogg");
    EXPECT_EQ(cache.text(2, "mp3/normal.ogg"), path);
    // The key is the field together with the text, so the same text under field 1 is a separate
    // object.
    EXPECT_NE(cache.text(1, "mp3/normal.ogg"), path) << "each text field keeps its own";
    EXPECT_EQ(dynamic_cast<engine::String*>(cache.text(2, "other").get())->text(), "other");
    // The request for "other" replaced what field 2 held, so the earlier text is made anew
    // although the old object is still alive in path.
    EXPECT_NE(cache.text(2, "mp3/normal.ogg"), path);
    // The text fields are 0 to 2. An index past them still yields a proper string.
    EXPECT_EQ(dynamic_cast<engine::String*>(cache.text(7, "beyond").get())->text(), "beyond");
}

TEST_F(RowDictionary, MissingTextAndNullsReadAsEmptyValues)
{
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    const std::string path = root + "/short.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_close(db);
    // Only three of the 25 columns exist, so the other 22 fields have nothing to be read from.
    exec(path, "create table zarvid (altimer, year, memo)");
    exec(path, "insert into zarvid values (2, NULL, NULL)");
    engine::RefPtr<engine::Dictionary> row;
    loadAlarmList(path, [&](engine::Dictionary* dictionary, int) { row = dictionary; });
    ASSERT_TRUE(row);
    // Every key is there, with its type, so a screen never meets a missing value.
    EXPECT_EQ(row->count(), 26u);
    EXPECT_EQ(row->get<engine::String>("memo")->text(), "");
    // memo has a column holding NULL while path has no column at all; both give an empty string
    // object and not a null pointer.
    EXPECT_EQ(row->get<engine::String>("path")->text(), "");
    EXPECT_EQ(row->get<engine::Integer>("year")->value(), 0);
    EXPECT_EQ(row->get<engine::Integer>("altimer")->value(), 2);
    // The table declares no such column, but SQLite gives the first row of an ordinary table rowid
    // 1.
    EXPECT_EQ(row->get<engine::Integer>("rowid")->value(), 1);
}

} // namespace

namespace {

// SQLite's own 32-bit read keeps the low half: 2^32 + 8 would read as 8, a
// moment of its own making. Beyond int a number reads as a NULL does.
TEST_F(RowDictionary, NumbersBeyondIntReadAsANullInTheirColumnDoes)
{
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    const std::string path = installDatabase();
    struct Case {
        const char* value;
        std::optional<int> reads; // none: as a NULL does
    };
    // The first two would read as 8 and 1 if only their low 32 bits were kept. The next two lie
    // one step outside the int range, 9.5e18 exceeds even 64 bits, and the quoted number is
    // inserted as text. The last three fit, two of them exactly at the limits.
    const Case cases[] = {
        { "4294967304", {} },
        { "-4294967295", {} },
        { "2147483648", {} },
        { "-2147483649", {} },
        { "9.5e18", {} },
        { "'4294967304'", {} },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "7", 7 },
    };
    // Covers the number columns only: fields 0 to 2 are texts, and a rowid is never NULL, so the
    // loop stops before it.
    for (std::size_t field = 3; field < rowidField; ++field) {
        const char* column = recordColumnNames[field];
        SCOPED_TRACE(column);
        // The table is emptied for each column, and its first row then holds NULL there as the
        // yardstick for the rows after it.
        std::string insert = std::string("delete from zarvid; insert into zarvid (memo, ") + column + ") values ('null', NULL)";
        // The memo repeats the value so that a row can be found by it later. The quoted case uses
        // "text" instead, because its own quotes would break the statement.
        for (const Case& c : cases)
            insert += std::string(", ('") + (c.value[0] == '\'' ? "text" : c.value) + "', " + c.value + ")";
        exec(path, insert);
        std::vector<int> read;
        std::vector<int> rowids;
        loadAlarmList(path, [&](engine::Dictionary* row, int) {
            read.push_back(row->intForKey(rowDictionaryKeys[field], -99));
            rowids.push_back(row->intForKey("rowid"));
        });
        ASSERT_EQ(read.size(), std::size(cases) + 1);
        // Row 0 is the NULL row, so case i is found at i + 1. An unfit number is compared with
        // what that row gave rather than with a fixed 0.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(read[i + 1], cases[i].reads.value_or(read[0])) << cases[i].value;
        // Still a record of its own: deleting it takes it and nothing else.
        EXPECT_TRUE(deleteAlarm(path, rowids[1]));
        // rowids[1] belongs to the first case, so its memo must be gone.
        EXPECT_EQ(query(path, "select count(*) from zarvid where memo = '" + std::string(cases[0].value) + "'"),
            std::vector<std::string> { "0" });
        // Ten rows were inserted, the NULL row and nine cases, and one was deleted, so nine
        // remain.
        EXPECT_EQ(query(path, "select count(*) from zarvid"), std::vector<std::string> { std::to_string(std::size(cases)) });
    }
}

} // namespace
