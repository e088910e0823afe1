// The main screen's list: rows from the records, their texts and buttons, the countdown, the slide-in.
#include "MainScreenFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "screens/main/MainScreenNodes.h"
#include "widgets/ButtonCustom.h"

using engine::Node;
using mainscreen::labelText;

namespace {
// Field lists for MainScreenFixture::record.
constexpr const char* onceAlarm = "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0"; // Thu 5 March 14:30
// Switched off, so there is no end moment; the last four fields hold the time left, 1 day
// 02:03:04.
constexpr const char* pausedTimer = "2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,0,0, 0, 1,2,3,4";
// Switched on: the date and time are the end, and the time-left fields stay 0.
constexpr const char* runningTimer = "2, 0, 2026, 3, 2, 7, 42, 30, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0"; // 12:30 left
}

// The checks fall 0.18 s, 0.23 s, 0.43 s and 1.63 s after build. They straddle the fourth row's
// delays of 0.2 s for the entry and 0.4 s for its layer, which slide in as separate nodes from 600
// to the left.
TEST_F(MainScreenFixture, TheFirstFourRowsSlideInOneAfterAnother)
{
    // With tuto at 1 the help overlay stays away, which would otherwise cover the list.
    std::string records = "UPDATE config SET tuto = 1;";
    for (int i = 1; i <= 20; ++i)
        records += record("row " + std::to_string(i), onceAlarm);
    sql(records);
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->list()->getEntryCount(), 20);
    // Rows are centred in the 385-wide view: home x 192.5, cut to 192 for the row node.
    EXPECT_FLOAT_EQ(entry(4)->getPositionX(), 192.5f - 600);
    EXPECT_FLOAT_EQ(main->list()->getLayer(4)->getPositionX(), 192.5f - 600);
    // Rows from the fifth on take no part and stand at home from the start.
    for (int i = 5; i <= 20; ++i)
        EXPECT_FLOAT_EQ(entry(i)->getPositionX(), 192.5f) << i;
    seconds(0.18f);
    EXPECT_FLOAT_EQ(entry(4)->getPositionX(), 192.5f - 600) << "entry 4 waits 0.2 s";
    seconds(0.05f);
    EXPECT_GT(entry(4)->getPositionX(), 192.5f - 600);
    EXPECT_FLOAT_EQ(main->list()->getLayer(4)->getPositionX(), 192.5f - 600) << "its layer waits 0.4 s";
    seconds(0.2f);
    EXPECT_GT(main->list()->getLayer(4)->getPositionX(), 192.5f - 600);
    seconds(1.2f);
    EXPECT_FLOAT_EQ(entry(1)->getPositionX(), 192);
    EXPECT_FLOAT_EQ(entry(4)->getPositionX(), 192);
    EXPECT_FLOAT_EQ(main->list()->getLayer(4)->getPositionX(), 192.5f);
}

TEST_F(MainScreenFixture, ASwitchedOffRowIsFadedAndASwitchedOnOneIsNot)
{
    // The two field lists differ only in the eighteenth field, the on/off state.
    sql("UPDATE config SET tuto = 1;" + record("on", onceAlarm)
        + record("off", "1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 0, 0,0,0,0"));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    seconds(1);
    EXPECT_EQ(main->list()->getLayer(1)->getOpacity(), 255);
    EXPECT_EQ(main->list()->getLayer(2)->getOpacity(), 70);
    EXPECT_TRUE(dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag))->getCheck());
    EXPECT_FALSE(dynamic_cast<ButtonCustom*>(entry(2)->getChildByTag(alarmTitle::switchTag))->getCheck());
}

TEST_F(MainScreenFixture, TimerRowsCountDownOnlyWhileRunning)
{
    sql("UPDATE config SET tuto = 1;" + record("paused", pausedTimer) + record("running", runningTimer));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    // Row numbers count from 1, and the paused timer is listed as well; that its text stands still
    // below is therefore not for want of being in the list.
    EXPECT_EQ(main->timerPositions(), (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(labelText(rowChild(1, 1)), "1 Days");
    EXPECT_EQ(labelText(rowChild(1, 2)), "02:03:04");
    EXPECT_EQ(labelText(rowChild(2, 1)), "0 Days");
    EXPECT_EQ(labelText(rowChild(2, 2)), "00:12:30");
    // Three whole seconds and a little slack for the third tick: 12:30 becomes 12:27.
    seconds(3.02f);
    EXPECT_EQ(labelText(rowChild(1, 1)), "1 Days");
    EXPECT_EQ(labelText(rowChild(1, 2)), "02:03:04");
    EXPECT_EQ(labelText(rowChild(2, 2)), "00:12:27");
}

TEST_F(MainScreenFixture, AlarmRowsShowTheirRepeat)
{
    // In the date and hour fields 99 means "every", and day 98 means the last day of the month.
    // The weekday entry has its second field at 1 and flags Monday and Friday, counted from
    // Sunday.
    sql("UPDATE config SET tuto = 1;" + record("hourly", "1, 0, 99, 99, 99, 99, 5, 0, 0, 99, 0,0,0,0,0,0,0, 1, 0,0,0,0")
        + record("weekdays", "1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0")
        + record("last day", "1, 0, 99, 99, 98, 17, 0, 0, 1, 5, 0,0,0,0,0,0,0, 1, 0,0,0,0")
        + record("daily", "1, 0, 99, 99, 99, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 1, 0,0,0,0"));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);

    // Hourly at minute 5: no hour, no AM/PM, the hourly word.
    EXPECT_EQ(labelText(rowChild(1, 2)), "   :05");
    EXPECT_EQ(labelText(rowChild(1, 1)), "");
    // Child 4 shows the year in a dated row; here the repeat word takes its place, as it takes
    // child 5 in monthly rows and child 6 in daily ones.
    EXPECT_EQ(labelText(rowChild(1, 4)), "Hourly");
    EXPECT_FALSE(rowChild(1, 10)->isVisible());

    // Monday and Friday: state 1 for those two marks (English pictures end in "1"), 2 for the others; no dates.
    Node* marks = rowChild(2, 10);
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->isVisible());
    const char* expected[7] = { "arm_sun_21.png", "arm_mon_11.png", "arm_tue_21.png", "arm_wed_21.png", "arm_thu_21.png",
        "arm_fri_11.png", "arm_sat_21.png" };
    for (int day = 0; day < 7; ++day) {
        // The marks carry the tags 1 to 7, one above the day index.
        auto* mark = dynamic_cast<engine::Sprite*>(marks->getChildByTag(day + 1));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isFrameDisplayed(engine::SpriteFrameCache::get().spriteFrameByName(expected[day]))) << expected[day];
    }
    // The year, month, day and weekday labels exist in a weekday row too, only without text.
    for (int tag : { 4, 5, 6, 11 })
        EXPECT_EQ(labelText(rowChild(2, tag)), "") << tag;
    EXPECT_EQ(labelText(rowChild(2, 1)), "AM");

    // Monthly on the last day: no year, the monthly word, the last-day word.
    EXPECT_FALSE(rowChild(3, 4)->isVisible());
    EXPECT_EQ(labelText(rowChild(3, 5)), "Monthly");
    EXPECT_EQ(labelText(rowChild(3, 6)), "Last\nday");
    // 17:00 is shown as PM with 05:00.
    EXPECT_EQ(labelText(rowChild(3, 1)), "PM");
    EXPECT_EQ(labelText(rowChild(3, 2)), "05:00");

    // Daily: only the daily word.
    EXPECT_FALSE(rowChild(4, 4)->isVisible());
    EXPECT_FALSE(rowChild(4, 5)->isVisible());
    EXPECT_EQ(labelText(rowChild(4, 6)), "Daily");
}

// y grows upwards, so 63 is the top line and each next one lies 15 lower. Between the two
// languages only year and weekday trade places; month and day stay at 48 and 33.
TEST_F(MainScreenFixture, AOneShotAlarmStacksItsDateInTheLanguagesOrder)
{
    struct Case {
        const char* locale;
        float year, month, day, weekday; // y of children 4, 5, 6, 11
        const char* weekdayText;
    } cases[] = {
        { "en_US.UTF-8", 18, 48, 33, 63, "Thu" }, // weekday, month, day, year from the top
        { "ko_KR.UTF-8", 63, 48, 33, 18, "목" }, // year, month, day, weekday
    };
    sql("UPDATE config SET tuto = 1;" + record("once", onceAlarm));
    for (const Case& c : cases) {
        // The locale is set before build, and each round builds a new screen from the same record.
        language.use(c.locale);
        alarmTitle* main = build();
        ASSERT_NE(main, nullptr);
        EXPECT_FLOAT_EQ(rowChild(1, 4)->getPositionY(), c.year) << c.locale;
        EXPECT_FLOAT_EQ(rowChild(1, 5)->getPositionY(), c.month) << c.locale;
        EXPECT_FLOAT_EQ(rowChild(1, 6)->getPositionY(), c.day) << c.locale;
        EXPECT_FLOAT_EQ(rowChild(1, 11)->getPositionY(), c.weekday) << c.locale;
        EXPECT_EQ(labelText(rowChild(1, 11)), c.weekdayText) << c.locale;
        EXPECT_FALSE(rowChild(1, 10)->isVisible()) << c.locale;
    }
}

TEST_F(MainScreenFixture, ARunningTimerThatEndedWhileTheAppWasClosedIsSwitchedOff)
{
    // Ended at 07:00 today, half an hour before the app opens.
    sql("UPDATE config SET tuto = 1;" + record("ended", "2, 0, 2026, 3, 2, 7, 0, 0, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0"));
    // build itself has to notice the passed end: no tap and no passing second comes before the
    // checks.
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
    EXPECT_FALSE(toggle->getCheck());
    // Both copies of the record, the row's dictionary and the database, have to show the timer as
    // stopped.
    engine::Dictionary* row = entry(1)->getDict();
    EXPECT_EQ(row->intForKey("onoff"), 0);
    EXPECT_EQ(row->intForKey("year"), 0);
    EXPECT_EQ(row->intForKey("offHour") + row->intForKey("offMinute") + row->intForKey("offSecond"), 0);
    EXPECT_EQ(number("select onoff from zarvid where rowid=1"), 0);
    EXPECT_EQ(number("select year from zarvid where rowid=1"), 0);
    // Pairs of rowid and on/off state: entry 1 is disarmed.
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    EXPECT_TRUE(main->timerPositions().empty());
    EXPECT_TRUE(main->clickSound()) << "the flag is set again after the silent click";
}

TEST_F(MainScreenFixture, ASecondPreviewStopsTheFirst)
{
    sql("UPDATE config SET tuto = 1;" + record("first", onceAlarm) + record("second", onceAlarm));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    auto* first = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::previewTag));
    auto* second = dynamic_cast<ButtonCustom*>(entry(2)->getChildByTag(alarmTitle::previewTag));
    // setClicked acts like a tap: it flips the check and runs what hangs on it.
    first->setClicked();
    EXPECT_TRUE(first->getCheck());
    second->setClicked();
    EXPECT_FALSE(first->getCheck());
    EXPECT_TRUE(second->getCheck());
    EXPECT_EQ(main->list()->getCheckedIndex(), std::vector<int> { 2 });
}

// The kind 3 record takes rowid 1 but no row, so row numbers and rowids differ: "month 13" is
// rowid 2 in row 1, the timer rowid 3 in row 2. The countdown has to go by row number.
TEST_F(MainScreenFixture, RecordsOfAnUnknownKindGetNoRowAndOddValuesShowWhatTheyCan)
{
    sql("UPDATE config SET tuto = 1;" + record("kind 3", "3, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0")
        + record("month 13", "1, 0, 2026, 13, 40, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0") + record("timer", pausedTimer));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->list()->getEntryCount(), 2);
    EXPECT_EQ(entry(1)->getDict()->stringForKey("memo"), "month 13");
    // Month 13 and day 40 do not spoil the rest: 14:30 still reads 02:30, and the year is shown.
    EXPECT_EQ(labelText(rowChild(1, 2)), "02:30");
    EXPECT_EQ(labelText(rowChild(1, 4)), "2026");
    // The timer is the second row, and the countdown finds it there.
    EXPECT_EQ(main->timerPositions(), std::vector<std::int32_t> { 2 });
    EXPECT_EQ(labelText(rowChild(2, 2)), "02:03:04");
    EXPECT_EQ(number("select count(*) from zarvid"), 3) << "the unknown record stays in the file";
}

// No seconds() call comes between build and the tap, so the clock still stands at 07:30 and 12 min
// 30 s are left until 07:42:30.
TEST_F(MainScreenFixture, SwitchingARunningTimerOffKeepsItsTimeLeft)
{
    sql("UPDATE config SET tuto = 1;" + record("running", runningTimer));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
    ASSERT_TRUE(toggle->getCheck());
    toggle->setClicked();
    engine::Dictionary* row = entry(1)->getDict();
    EXPECT_EQ(row->intForKey("offMinute"), 12);
    EXPECT_EQ(row->intForKey("offSecond"), 30);
    // The end moment is cleared; a paused timer has only its time left.
    EXPECT_EQ(row->intForKey("year"), 0);
    // 12 * 100 + 30, both columns in one number.
    EXPECT_EQ(number("select offMinute*100 + offSecond from zarvid where rowid=1"), 1230);
    EXPECT_EQ(number("select onoff from zarvid where rowid=1"), 0);
    EXPECT_TRUE(main->timerPositions().empty());
    EXPECT_EQ(MainFakeBridge::commands().back(), (std::pair<int, int> { 1, 0 }));
    // The row is given 0.6 s to dim before its opacity is read.
    seconds(0.6f);
    EXPECT_EQ(main->list()->getLayer(1)->getOpacity(), 70);
}

TEST_F(MainScreenFixture, APassedOneShotAlarmCannotBeSwitchedOn)
{
    // Sunday 1 March 2026 at 09:00, the day before the pinned clock; stored switched off.
    sql("UPDATE config SET tuto = 1;" + record("yesterday", "1, 0, 2026, 3, 1, 9, 0, 0, 0, 9, 0,0,0,0,0,0,0, 0, 0,0,0,0"));
    alarmTitle* main = build();
    ASSERT_NE(main, nullptr);
    auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
    ASSERT_FALSE(toggle->getCheck());
    // The tap flips the switch on, the entry is found to lie in the past, and the switch goes back
    // with one toast.
    toggle->setClicked();
    EXPECT_FALSE(toggle->getCheck());
    EXPECT_EQ(MainFakeBridge::toasts(), std::vector<std::string> { "Set the later time." });
    // Disarmed once, not once for the click back and again for the refusal.
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    EXPECT_EQ(number("select onoff from zarvid where rowid=1"), 0);
    EXPECT_EQ(entry(1)->getDict()->intForKey("onoff"), 0);
}
