// The list's entries and their records: a row dictionary held only near the view, given back as
// the row leaves it and made again as it returns, and a long list read past its first part.
#include "MainScreenFixture.h"

#include "screens/main/MainScreenNodes.h"
#include "store/RowDictionary.h"
#include "widgets/ButtonCustom.h"

#include <string>
#include <vector>

using mainscreen::labelText;

namespace {

class ListRowsTest : public MainScreenFixture {
protected:
    // Far enough down that the first entry leaves the built window, and back.
    void scrollAway() { scrollTo(fillers); }
    void scrollHome() { scrollTo(1); }
    void scrollTo(int position)
    {
        screen()->list()->setPositionIndex(position);
        screen()->list()->runOnceSchedule(0);
    }
    // The texts the first row shows (time, AM/PM or days, memo, the date and weekday).
    std::vector<std::string> firstRowTexts() const
    {
        std::vector<std::string> texts;
        for (int tag : { 1, 2, 3, 4, 5, 6, 11 })
            texts.push_back(labelText(rowChild(1, tag)));
        return texts;
    }
    bool firstRowSwitchedOn() const
    {
        auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
        return toggle && toggle->getCheck();
    }
    static std::string fillerRecords()
    {
        std::string records;
        for (int i = 0; i < fillers; ++i)
            records += record("filler " + std::to_string(i), "1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0");
        return records;
    }
    static constexpr int fillers = 80;
};

// What the switch and a timer's pause and resume write into a row's dictionary is there again,
// and shows the same, once the row has left the view and come back.
TEST_F(ListRowsTest, ARowGivenBackAndAskedForAgainKeepsWhatTheSwitchWroteAndShowsTheSame)
{
    struct Case {
        const char* name;
        const char* fields;
        bool onAfter;
    } cases[] = {
        { "alarm once, switched off", "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0", false },
        { "alarm once, switched on", "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 0, 0,0,0,0", true },
        { "weekly alarm, switched off", "1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0", false },
        { "running timer, paused", "2, 0, 2026, 3, 2, 7, 42, 30, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0", false },
        { "paused timer, resumed", "2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,0,0, 0, 1,2,3,4", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM zarvid; UPDATE config SET tuto = 1;" + record(c.name, c.fields) + fillerRecords());
        alarmTitle* main = build();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(rowChild(1, 2), nullptr);
        dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag))->setClicked();
        const store::AlarmRecord written = store::recordFromRowDictionary(*entry(1)->getDict());
        ASSERT_EQ(written.time.onoff, c.onAfter ? 1 : 0);

        scrollAway();
        EXPECT_FALSE(entry(1)->holdsDict());
        EXPECT_EQ(rowChild(1, 2), nullptr) << "the row's content went with it";
        scrollHome();
        ASSERT_NE(rowChild(1, 2), nullptr);
        EXPECT_EQ(store::recordFromRowDictionary(*entry(1)->getDict()), written);
        EXPECT_EQ(firstRowSwitchedOn(), c.onAfter);
        const std::vector<std::string> shown = firstRowTexts();

        // A screen built afresh from the file shows the record as the rebuilt row does.
        build();
        EXPECT_EQ(store::recordFromRowDictionary(*entry(1)->getDict()), written);
        EXPECT_EQ(firstRowTexts(), shown);
        EXPECT_EQ(firstRowSwitchedOn(), c.onAfter);
    }
}

TEST_F(ListRowsTest, AnEditOfARowThatLeftTheViewStaysWithItsEntry)
{
    sql("UPDATE config SET tuto = 1;" + record("before", "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0")
        + fillerRecords());
    ASSERT_NE(build(), nullptr);
    engine::Dictionary* row = entry(1)->getDict();
    // As the editor's save mirrors an edited record into the entry's dictionary.
    row->setObject(engine::String::create("after"), "memo");
    row->setObject(engine::Integer::create(9), "minute");
    scrollAway();
    ASSERT_FALSE(entry(1)->holdsDict());
    scrollHome();
    EXPECT_EQ(entry(1)->getDict()->stringForKey("memo"), "after");
    EXPECT_EQ(entry(1)->getDict()->intForKey("minute"), 9);
    EXPECT_EQ(labelText(rowChild(1, 3)), "after");
    EXPECT_EQ(labelText(rowChild(1, 2)), "02:09");
}

TEST_F(ListRowsTest, AListLongerThanItsFirstPartHoldsEveryRecordInOrderAFewFramesLater)
{
    std::string records = "UPDATE config SET tuto = 1;";
    std::vector<int> timers;
    int position = 0;
    for (int i = 1; i <= 5000; ++i) {
        // Every 7th a timer, and one record of a kind the list does not show.
        const bool timer = i % 7 == 0;
        const char* fields = i == 2500 ? "3, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0"
            : timer                    ? "2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,0,0, 0, 1,2,3,4"
                                       : "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0";
        records += record("row " + std::to_string(i), fields);
        if (i == 2500)
            continue;
        ++position;
        if (timer)
            timers.push_back(position);
    }
    sql("BEGIN;" + records + "COMMIT;");
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(labelText(rowChild(1, 3)), "row 1") << "the first rows show with the first frame";
    EXPECT_LT(main->list()->getEntryCount(), 4999);
    frames(10);
    ASSERT_EQ(main->list()->getEntryCount(), 4999);
    EXPECT_EQ(main->timerPositions(), std::vector<std::int32_t>(timers.begin(), timers.end()));
    for (int k : { 1, 100, 101, 2499, 2500, 4999 })
        EXPECT_EQ(entry(k)->getDict()->stringForKey("memo"), "row " + std::to_string(k < 2500 ? k : k + 1)) << k;
}

// An entry the editor adds comes after every record of the file, however soon after the start it opens.
TEST_F(ListRowsTest, TheEditorOpeningForANewEntryHasTheListTakeTheRestFirst)
{
    std::string records = "UPDATE config SET tuto = 1;";
    for (int i = 1; i <= 6000; ++i)
        records += record("row " + std::to_string(i), "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0");
    sql("BEGIN;" + records + "COMMIT;");
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    ASSERT_LT(main->list()->getEntryCount(), 6000);
    main->goToPopup(schedule::kindAlarm, 0);
    EXPECT_EQ(main->list()->getEntryCount(), 6000);
    EXPECT_EQ(entry(6000)->getDict()->stringForKey("memo"), "row 6000");
}

} // namespace
