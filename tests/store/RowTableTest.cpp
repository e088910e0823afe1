// The list's compact records: a load whole or in parts, the expiry rule, the dictionaries made
// from a row and what a given-back dictionary leaves in it, and the packed texts.
#include "store/RowTable.h"

#include "store/AlarmStore.h"

#include "StoreFixture.h"

#include <string>
#include <vector>

namespace {

using namespace store;

// Fills a real database file and reads it back by plain SQL, so that what a RowTable holds can be
// checked against the file itself.
class RowTableTest : public StoreFixture {
protected:
    // Seven records, the third deleted again so that the rowids have a gap: 1 2 4 5 6 7.
    std::string sevenRecords()
    {
        const std::string path = installDatabase();
        // Before every entry's moment, so that the load writes nothing.
        engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
        // The memo and offSecond carry the row's number, so two rows read in the wrong order
        // cannot compare equal.
        for (int i = 1; i <= 7; ++i)
            exec(path,
                "insert into zarvid values ('row " + std::to_string(i) + "', 'f', 'p', " + std::to_string(i % 2 + 1)
                    + ", 0, 2015, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, " + std::to_string(i) + ")");
        // Rowids do not move up after a delete, so from here on a row's index and its rowid
        // differ: index 2 has rowid 4.
        exec(path, "delete from zarvid where rowid = 3");
        return path;
    }
    // The first column of the first row of `query`, as text.
    static std::string scalar(const std::string& path, const std::string& query)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        // Stays empty when the statement fails, gives no row or gives NULL. The text is copied
        // here before the statement is finalized, since SQLite's pointer is not valid after that.
        std::string value;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(statement, 0))
                value = reinterpret_cast<const char*>(text);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }
    static std::vector<int> rowids(const RowTable& table)
    {
        std::vector<int> found;
        for (std::size_t row = 0; row < table.size(); ++row)
            found.push_back(table.number(row, rowidField));
        return found;
    }
};

TEST_F(RowTableTest, APartedLoadReadsEveryRecordOnceInRowidOrderAsAWholeOneDoes)
{
    const std::string path = sevenRecords();
    RowTable whole;
    EXPECT_EQ(whole.load(path), 6);
    EXPECT_TRUE(whole.complete());
    ASSERT_EQ(rowids(whole), (std::vector<int> { 1, 2, 4, 5, 6, 7 }));
    // The sizes cover parts that divide six evenly, one that leaves a remainder and one larger
    // than the whole list.
    for (int part : { 1, 2, 5, 6, 100 }) {
        RowTable parted;
        int read = 0;
        int calls = 0;
        // The limit on calls keeps a load that never completes from hanging the test; the largest
        // expected number is 7.
        while (!parted.complete() && calls < 20) {
            read += parted.loadPart(path, part);
            ++calls;
        }
        EXPECT_EQ(read, 6) << part;
        // Parts of 2 read 2, 2, 2 and 0, which is four calls. Parts of 5 read 5 and 1, which is
        // two. A full part cannot tell that it was the last, hence the extra call when the size
        // divides evenly.
        EXPECT_EQ(calls, 6 / part + 1) << "the part that comes short ends the load; parts of " << part;
        ASSERT_EQ(rowids(parted), rowids(whole)) << part;
        for (std::size_t row = 0; row < whole.size(); ++row)
            EXPECT_EQ(parted.record(row), whole.record(row)) << part << " row " << row;
    }
}

TEST_F(RowTableTest, ARecordAddedBetweenThePartsIsLeftToWhoeverAddedIt)
{
    const std::string path = sevenRecords();
    RowTable table;
    // Reads rowids 1, 2, 4 and 5, leaving 6 and 7 for later.
    EXPECT_EQ(table.loadPart(path, 4), 4);
    // The new record gets rowid 8, past every record present when the load began, and the
    // remaining parts do not pick it up.
    exec(path,
        "insert into zarvid values ('new', 'f', 'p', 1, 0, 2015, 3, 5, 15, 4, 5, 1, 3, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0)");
    exec(path, "delete from zarvid where rowid = 6");
    while (!table.complete())
        table.loadPart(path, 4);
    EXPECT_EQ(rowids(table), (std::vector<int> { 1, 2, 4, 5, 7 })) << "a record deleted meanwhile is not read either";
}

TEST_F(RowTableTest, AnExpiredOneShotAlarmIsSwitchedOffInTheRowAndInTheFileInWhicheverPartItComes)
{
    const std::string path = installDatabase();
    engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    // Rowids 1 and 2 lie ahead, 3 passed yesterday, 4 is a weekly repeat and stays on.
    exec(path, "insert into zarvid values ('a', 'f', 'p', 1, 0, 2015, 3, 5, 15, 4, 5, 1, 3, 0,0,0,0,0,0,0, 1, 0, 0, 0, 0)");
    exec(path, "insert into zarvid values ('b', 'f', 'p', 1, 0, 2015, 3, 5, 15, 4, 5, 1, 3, 0,0,0,0,0,0,0, 1, 0, 0, 0, 0)");
    exec(path, "insert into zarvid values ('c', 'f', 'p', 1, 0, 2014, 2, 28, 9, 0, 0, 0, 9, 0,0,0,0,0,0,0, 1, 0, 0, 0, 0)");
    // Its date is as old as the one before, but weekOn is 1 and all seven days are set, so the
    // date does not expire it.
    exec(path, "insert into zarvid values ('d', 'f', 'p', 1, 1, 2014, 2, 28, 9, 0, 0, 0, 9, 1,1,1,1,1,1,1, 1, 0, 0, 0, 0)");
    RowTable table;
    // Parts of two put the expired record into the second part, so the rule has to hold beyond the
    // first call.
    while (!table.complete())
        table.loadPart(path, 2);
    ASSERT_EQ(table.size(), 4u);
    const int onoff[] = { 1, 1, 0, 1 };
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_EQ(table.record(row).time.onoff, onoff[row]) << row;
    // Joins the flags in rowid order: the third is 0 in the file too, not just in the loaded row.
    EXPECT_EQ(scalar(path, "select group_concat(onoff, '') from (select onoff from zarvid order by rowid)"), "1101");
}

TEST_F(RowTableTest, AnUnreadableFileGivesNoRowsAndEndsTheLoad)
{
    RowTable table;
    // A failed read counts as the end of the load. Otherwise a caller looping until complete()
    // would never stop.
    EXPECT_EQ(table.loadPart(root + "/nothing/here.sqlite", 10), 0);
    EXPECT_TRUE(table.complete());
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.dictionary(0), nullptr);
}

TEST_F(RowTableTest, AGivenBackDictionaryLeavesWhatWasWrittenAndAKeyItLacksKeepsTheRowsValue)
{
    const std::string path = sevenRecords();
    RowTable table;
    table.load(path);
    const AlarmRecord before = table.record(1);
    // adopt takes over the reference that comes with the new dictionary instead of adding a second
    // one.
    engine::RefPtr<engine::Dictionary> made = engine::RefPtr<engine::Dictionary>::adopt(table.dictionary(1));
    ASSERT_TRUE(made);
    EXPECT_EQ(recordFromRowDictionary(*made), before);

    schedule::AlarmTime paused = before.time;
    paused.year = 0;
    paused.offHour = 5;
    writeTimeToRowDictionary(*made, paused);
    // Must follow writeTimeToRowDictionary, which writes onoff as well and would put the 1 from
    // paused back.
    made->setObject(engine::Integer::create(0), "onoff");
    // Much longer than "row 2", so the new memo cannot simply overwrite the old one's place.
    made->setObject(engine::String::create("a memo written later, longer than any kept so far"), "memo");
    // A key that is gone means no change: the row keeps "p" and does not fall back to an empty
    // path.
    made->removeObjectForKey("path");
    table.takeBack(1, *made);

    AlarmRecord expected = before;
    expected.time = paused;
    expected.time.onoff = 0;
    expected.memo = "a memo written later, longer than any kept so far";
    EXPECT_EQ(table.record(1), expected);
    EXPECT_EQ(table.record(1).filePath, "p");
    // A second dictionary made from the row shows that the changes reached the row and do not live
    // only in the first dictionary.
    engine::RefPtr<engine::Dictionary> again = engine::RefPtr<engine::Dictionary>::adopt(table.dictionary(1));
    EXPECT_EQ(recordFromRowDictionary(*again), expected);
    EXPECT_EQ(table.record(0), [&] {
        RowTable fresh;
        fresh.load(path);
        return fresh.record(0);
    }()) << "the other rows keep theirs";
}

TEST(RowTexts, ATextMetAgainInItsFieldIsKeptOnceAndEveryTextReadsBackWhole)
{
    RowTexts texts;
    const std::string huge(std::size_t { 200 } * 1024, 'x');
    struct Case {
        std::size_t field;
        std::string text;
    };
    // At 200 and 70 KiB the two long texts exceed what a 16-bit length can express, and short
    // texts follow each of them. The empty text is a valid entry as well.
    const std::vector<Case> cases = { { 1, "normal.ogg" }, { 0, "" }, { 0, "memo" }, { 0, huge }, { 0, "after the long one" },
        { 2, std::string(std::size_t { 70 } * 1024, 'y') }, { 2, "mp3/normal.ogg" } };
    std::vector<RowTexts::Id> ids;
    for (const Case& c : cases)
        ids.push_back(texts.add(c.field, c.text));
    // Reading starts only after the last add, so growth of the store must leave the earlier ids
    // valid.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(texts.text(ids[i]), cases[i].text) << i;
    const std::size_t count = texts.count();
    EXPECT_EQ(texts.add(1, "normal.ogg"), ids[0]) << "the texts of the other fields came between";
    EXPECT_EQ(texts.add(2, "mp3/normal.ogg"), ids.back());
    const RowTexts::Id memo = texts.add(0, "a memo");
    EXPECT_EQ(texts.add(0, "a memo"), memo);
    // Of the four adds since the count was taken, only the first "a memo" was new.
    EXPECT_EQ(texts.count(), count + 1);
    EXPECT_NE(texts.add(2, "normal.ogg"), ids[0]) << "each field keeps its own";
    // An id that was never handed out reads as an empty text.
    EXPECT_EQ(texts.text(ids.back() + 100), "");
}

} // namespace
