// The alarm editor's pickers on the screen: what a resting item sets, the day picker's form,
// the hidden pickers, the weekday toggles, the highlight and the lock.

#include "EditorFixture.h"

#include "engine/platform/Clock.h"

namespace {

// Starts from the last day of a 31-day month, so that a change to any shorter month has a day to
// clamp.
class EditorPickers : public EditorFixture {
protected:
    // The date is pinned after the base set-up, which pins its own, and before the editor opens,
    // since the editor takes its first values from the clock.
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Saturday 2026-01-31 08:15 in Seoul.
        engine::Clock::pinLocal(2026, 1, 31, 8, 15, 0);
        ASSERT_NE(openNew(1), nullptr);
        ASSERT_EQ(values().day, 31);
    }
    engine::Node* weekday() const { return editorChild(202)->getChildByTag(310); } // English: the day slot
};

// Each month length has its own day picker: 403 for 31 days, 407 for 30, 408 for 28 and 409 for
// 29. Month and day items are the value plus 1, so item 5 is April and day 30 rests on item 31.
TEST_F(EditorPickers, AShorterMonthClampsTheDay)
{
    EXPECT_EQ(text(weekday()), "Sat");
    rest(402, 5); // April
    EXPECT_EQ(values().month, 4);
    EXPECT_EQ(values().day, 30);
    EXPECT_TRUE(editorChild(407)->isVisible());
    EXPECT_FALSE(editorChild(403)->isVisible());
    EXPECT_EQ(centred(407), 31);
    EXPECT_EQ(text(weekday()), "Thu") << "30 April 2026";
}

// The day shrinks in two steps, 31 to 29 in leap year 2028 and then to 28 in 2027. The second step
// changes just the year, so the year picker must also swap the day picker.
TEST_F(EditorPickers, FebruaryFollowsTheYear)
{
    rest(401, 4); // 2028
    rest(402, 3); // February
    EXPECT_TRUE(editorChild(409)->isVisible());
    EXPECT_EQ(values().day, 29);
    rest(401, 3); // 2027
    EXPECT_TRUE(editorChild(408)->isVisible());
    EXPECT_FALSE(editorChild(409)->isVisible());
    EXPECT_EQ(values().day, 28);
    EXPECT_EQ(centred(408), 29);
}

// Item 14 follows December's 13 and is stored as month 99. Picker 410 then offers two rows after
// the 31st on item 32: item 33 is the last day, stored as 98, and item 34 is every day, stored as
// 99.
TEST_F(EditorPickers, EveryMonthOffersTheLastDayAndEveryDay)
{
    rest(402, 14);
    EXPECT_EQ(values().month, 99);
    EXPECT_TRUE(editorChild(410)->isVisible());
    EXPECT_FALSE(listShown(401)) << "every month needs no year";
    EXPECT_TRUE(listShown(402));
    rest(410, 33);
    EXPECT_EQ(values().day, 98);
    EXPECT_EQ(centred(403), 32) << "the last day sits on the 31st of the fixed pickers";
    rest(410, 34);
    EXPECT_EQ(values().day, 99);
    EXPECT_FALSE(listShown(402)) << "every day needs no month";
    EXPECT_FALSE(weekday()->isVisible());
}

TEST_F(EditorPickers, TheHourDialAndEveryHour)
{
    // Item 13 is 12 on the dial. The editor opened at 08:15, so it is still morning and 12 becomes
    // hour 0; switching to pm turns it into hour 12.
    rest(405, 13);
    EXPECT_EQ(values().hour12, 12);
    EXPECT_EQ(values().hour24, 0);
    rest(404, 3);
    EXPECT_TRUE(values().pm);
    EXPECT_EQ(values().hour24, 12);
    // Every hour is stored as 99 in both hour fields. Date, am/pm and weekdays then have no
    // meaning and are hidden, until an ordinary hour brings them back.
    rest(405, 14);
    EXPECT_EQ(values().hour12, 99);
    EXPECT_EQ(values().hour24, 99);
    for (int tag : { 401, 402, 403, 404, 407, 408, 409, 410 })
        EXPECT_FALSE(listShown(tag)) << tag;
    EXPECT_TRUE(listShown(405));
    EXPECT_TRUE(listShown(406));
    EXPECT_FALSE(weekday()->isVisible());
    EXPECT_FALSE(editorChild(411)->isVisible());
    rest(405, 8);
    EXPECT_TRUE(listShown(401));
    EXPECT_TRUE(editorChild(417)->isVisible());
}

TEST_F(EditorPickers, TheTopRowCountsAsTheFirstValueAndOnlyTheCentredLabelIsHighlighted)
{
    rest(406, 1);
    EXPECT_EQ(values().minute, 0);
    // Moving to minute 3 in between shows that the 0 expected next is newly set and not left over
    // from item 1.
    rest(406, 5);
    EXPECT_EQ(values().minute, 3);
    rest(406, 2);
    EXPECT_EQ(values().minute, 0);
    // The highlight changes over a short time, so scale and colour are read once it has finished.
    seconds(0.5f);
    engine::Node* centredLabel = picker(406)->getNode(2)->getChildByTag(1);
    engine::Node* neighbour = picker(406)->getNode(3)->getChildByTag(1);
    ASSERT_NE(centredLabel, nullptr);
    ASSERT_NE(neighbour, nullptr);
    EXPECT_FLOAT_EQ(centredLabel->getScale(), 0.6f);
    EXPECT_EQ(centredLabel->getColor(), (engine::Color3B { 0, 0, 0 }));
    EXPECT_FLOAT_EQ(neighbour->getScale(), 0.5f);
    EXPECT_EQ(neighbour->getColor(), (engine::Color3B { 166, 166, 166 }));
}

// The toggles run from 411 for Sunday, so 412 is Monday and fills index 1. Once it is unchecked,
// 403 alone of the day pickers returns, since the date is still in January.
TEST_F(EditorPickers, AWeekdayHidesTheDateUntilNoneIsChecked)
{
    ButtonCustom* monday = button(412);
    ASSERT_NE(monday, nullptr);
    monday->setClicked();
    EXPECT_TRUE(values().weekdayMode);
    EXPECT_EQ(values().weekdays, (std::array<int, 7> { 0, 1, 0, 0, 0, 0, 0 }));
    for (int tag : { 401, 402, 403, 407, 408, 409, 410 })
        EXPECT_FALSE(listShown(tag)) << tag;
    EXPECT_TRUE(listShown(404));
    monday->setClicked();
    EXPECT_FALSE(values().weekdayMode);
    for (int tag : { 401, 402, 403 })
        EXPECT_TRUE(listShown(tag)) << tag;
}

// The lock works by taking the touch registration from the other date pickers, hidden ones
// included. The picker in motion keeps its own, or the finger could no longer steer it.
TEST_F(EditorPickers, ADatePickerInMotionLocksTheOtherDatePickers)
{
    screen()->listLockFunc(false, 402);
    for (int tag : { 401, 403, 407, 408, 409, 410 })
        EXPECT_FALSE(picker(tag)->isTouchRegistered()) << tag;
    for (int tag : { 402, 404, 405, 406 })
        EXPECT_TRUE(picker(tag)->isTouchRegistered()) << tag;
    screen()->listLockFunc(true, 402);
    for (int tag : { 401, 403, 407, 408, 409, 410 })
        EXPECT_TRUE(picker(tag)->isTouchRegistered()) << tag;
    screen()->listLockFunc(false, 405);
    EXPECT_TRUE(picker(401)->isTouchRegistered()) << "the time pickers lock nothing";
}

// Kept apart from EditorPickers because it needs the base date, 2 March, and must open a stored
// entry instead of a new one.
class EditorWeekdays : public EditorFixture { };

TEST_F(EditorWeekdays, AStoredWeekdayAlarmComesUpWithItsDaysChecked)
{
    // memo, file, path, altimer, weekOn, date and time, sun..sat = Monday and Friday, onoff, offDay..offSecond
    // Kept without a date, as weekday alarms may be.
    sql("INSERT INTO zarvid VALUES ('gym', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 0, 0, 0, 6, 45, 0, 0, 6,"
        " 0,1,0,0,0,1,0, 1, 0,0,0,0);");
    // The records are empty because the row has already been inserted above.
    alarmTitle* s = openEntry("", 1);
    ASSERT_NE(s, nullptr);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(button(411 + d)->getCheck(), d == 1 || d == 5) << d;
    EXPECT_TRUE(values().weekdayMode);
    EXPECT_FALSE(listShown(401));
    EXPECT_TRUE(s->clickSound());
    // Without its weekdays the alarm shows today's date, not the pickers' empty rows.
    button(412)->setClicked();
    button(416)->setClicked();
    seconds(0.2f);
    EXPECT_FALSE(values().weekdayMode);
    EXPECT_TRUE(listShown(402));
    EXPECT_EQ(values().year, 2026);
    EXPECT_EQ(values().month, 3);
    EXPECT_EQ(values().day, 2);
    // March rests on item 4 and the 2nd on item 3, so the pickers themselves have moved to today
    // and not just the values.
    EXPECT_EQ(centred(402), 4);
    EXPECT_EQ(centred(403), 3);
}

} // namespace
