// The editor opens on the date it is given, whatever months its month picker passes through on the way there:
// every day 28 to 31 of every month, a leap February included, in each language's picker order.

#include "EditorFixture.h"

#include "engine/platform/Clock.h"
#include "schedule/RepeatRule.h"

#include <vector>

namespace {

struct MonthEnd {
    int year;
    int month;
    int day;
};

// Every day from the 28th to the month's last, of every month of 2027 and of a leap February.
std::vector<MonthEnd> monthEnds()
{
    std::vector<MonthEnd> ends;
    for (int month = 1; month <= 12; ++month)
        for (int day = 28; day <= schedule::daysInMonth(2027, month); ++day)
            ends.push_back({ 2027, month, day });
    ends.push_back({ 2028, 2, 28 });
    ends.push_back({ 2028, 2, 29 });
    return ends;
}

std::string dated(const MonthEnd& d)
{
    // altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12, sun..sat, onoff, offDay..offSecond
    return "INSERT INTO zarvid VALUES ('end', 'normal.ogg', 'mp3/normal.ogg', 1, 0, " + std::to_string(d.year) + ", "
        + std::to_string(d.month) + ", " + std::to_string(d.day) + ", 8, 15, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);";
}

class EditorMonthEnd : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        language.use(GetParam());
    }
    std::string storedDate() { return std::to_string(number("SELECT year * 10000 + month * 100 + day FROM zarvid")); }
    static std::string dateOf(const MonthEnd& d) { return std::to_string(d.year * 10000 + d.month * 100 + d.day); }
};

TEST_P(EditorMonthEnd, AnEntrySavedUntouchedKeepsItsDate)
{
    for (const MonthEnd& d : monthEnds()) {
        sql("DELETE FROM zarvid;");
        alarmTitle* s = openEntry(dated(d), 1);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(editorChild(101), nullptr) << dateOf(d) << ": the editor is open";
        seconds(1); // the pickers' opening moves end
        EXPECT_EQ(values().day, d.day) << dateOf(d);
        s->cursorFunc(editorChild(101));
        seconds(1);
        EXPECT_EQ(storedDate(), dateOf(d)) << "saved untouched";
    }
}

TEST_P(EditorMonthEnd, ANewAlarmStartsOnToday)
{
    for (const MonthEnd& d : monthEnds()) {
        engine::Clock::pinLocal(d.year, d.month, d.day, 8, 15, 0);
        alarmTitle* s = openNew(1);
        ASSERT_NE(s, nullptr);
        seconds(1);
        EXPECT_EQ(values().year * 10000 + values().month * 100 + values().day, d.year * 10000 + d.month * 100 + d.day);
    }
}

// A person who turns the month to one without the day sees its last day, and the day comes back with a longer
// month: the clamp follows what is centred, not what was passed.
TEST_P(EditorMonthEnd, AChosenShorterMonthClampsAndALongerOneGivesTheDayBack)
{
    alarmTitle* s = openEntry(dated({ 2027, 3, 31 }), 1);
    ASSERT_NE(s, nullptr);
    seconds(1);
    rest(402, 5); // April
    EXPECT_EQ(values().day, 30);
    rest(402, 6); // May
    EXPECT_EQ(values().day, 31);
    rest(402, 3); // February
    EXPECT_EQ(values().day, 28);
    s->cursorFunc(editorChild(101));
    seconds(1);
    EXPECT_EQ(storedDate(), "20270228");
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorMonthEnd, ::testing::Values("ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param).substr(0, 2); });

} // namespace
