// The main screen by keyboard: the list's focus and the keys that act on its row, N and T, Enter on the
// help overlay, and the editor's focus, turns, digits, save and cancel, each through the way a finger takes.
#include "CommandsFixture.h"

#include "engine/input/KeyDispatcher.h"
#include "engine/scene/ColorLayer.h"
#include "screens/main/PickerField.h"

using Keys = CommandsFixture;
using screens::PickerDigits;

namespace {
// Monday 2026-03-02 07:30 in Seoul is pinned; one tomorrow at 07:45 lies ahead.
const char* tomorrowAlarm = "1, 0, 2026, 3, 3, 7, 45, 0, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0";

// Sends one key press straight to the Director's dispatcher and hands back dispatchKey's answer.
// The tests read true as the key having been taken and false as nothing having a use for it just
// then, as with Enter before a row is focused.
bool key(engine::Key which, bool shift = false)
{
    return engine::Director::get().getKeyDispatcher().dispatchKey({ .key = which, .shift = shift });
}
// The time `at` travels in the event itself, in seconds, apart from the frames a test runs. Two
// digits can so lie 0.2 seconds apart with no frame between them, as the saving test types its 4
// and 5.
bool digit(int d, double at)
{
    return engine::Director::get().getKeyDispatcher().dispatchKey({ .key = engine::Key::Digit, .digit = d, .seconds = at });
}
bool letter(char c)
{
    return engine::Director::get().getKeyDispatcher().dispatchKey({ .key = engine::Key::Letter, .letter = c });
}
}

TEST_F(Keys, UpAndDownMoveAnOutlinedFocusAndKeepItsRowInView)
{
    // With tuto at 1 the help overlay stays away; it would otherwise lie over the list and take
    // Enter for itself. The records go in before build(), and in the empty table they get the
    // rowids 1, 2 and so on in the order written.
    std::string records = "UPDATE config SET tuto = 1;";
    for (int i = 1; i <= 8; ++i)
        records += record("row " + std::to_string(i), tomorrowAlarm);
    sql(records);
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    EXPECT_EQ(s->listKeys().focused(), nullptr) << "no focus before a key";
    EXPECT_FALSE(key(engine::Key::Enter)) << "nothing to open";
    EXPECT_FALSE(editorOpen());

    EXPECT_TRUE(key(engine::Key::Down));
    EXPECT_EQ(s->listKeys().focused(), entry(1)) << "the top row in view";
    EXPECT_EQ(s->listKeys().outlined(), s->list()->getLayer(1));
    // Taken before any scrolling, as the window against which the rows' rectangles are held
    // further down.
    const engine::Rect view = LayerCustom::onoffTouch(s->listContainer(), 0);
    // The focus stands on row 1, so seven presses bring it to row 8 and the other two find no row
    // below.
    for (int i = 0; i < 9; ++i) // one more than there are rows: the last keeps it
        key(engine::Key::Down);
    // The list needs frames to scroll; the rectangles are read once it has come to rest.
    seconds(1);
    EXPECT_EQ(s->listKeys().focused(), entry(8));
    EXPECT_EQ(s->listKeys().outlined(), s->list()->getLayer(8));
    const engine::Rect last = s->list()->onoffTouch(entry(8), 0);
    EXPECT_GE(last.minY(), view.minY() - 0.5f) << "scrolled into view";
    EXPECT_LE(last.maxY(), view.maxY() + 0.5f);
    // The y axis points up, so a row whose lower edge lies above the view's upper edge is wholly
    // out at the top.
    EXPECT_GT(s->list()->onoffTouch(entry(1), 0).minY(), view.maxY()) << "the first row went out at the top";

    for (int i = 0; i < 7; ++i)
        key(engine::Key::Up);
    seconds(1);
    EXPECT_EQ(s->listKeys().focused(), entry(1));
    EXPECT_LE(s->list()->onoffTouch(entry(1), 0).maxY(), view.maxY() + 0.5f) << "back in view";
    EXPECT_GE(s->list()->onoffTouch(entry(1), 0).minY(), view.minY());
}

TEST_F(Keys, EnterOpensTheFocusedEntryAsATapOnItDoes)
{
    sql("UPDATE config SET tuto = 1;" + record("first", tomorrowAlarm) + record("second", tomorrowAlarm));
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    // With no focus yet the first Down picks row 1 and the second moves on to row 2, so the editor
    // has to come up with rowid 2.
    key(engine::Key::Down);
    key(engine::Key::Down);
    EXPECT_TRUE(key(engine::Key::Enter));
    seconds(2);
    ASSERT_TRUE(editorOpen());
    EXPECT_TRUE(values().editing);
    EXPECT_EQ(values().rowid, 2);
    EXPECT_EQ(values().memo, "second");

    // Keys faster than the editor opens: the entry on its way keeps it, as the list takes no tap meanwhile.
    engine::Director::get().getKeyDispatcher().dispatchBack();
    seconds(1.5f);
    ASSERT_FALSE(editorOpen());
    // No frame runs between these four keys, so the second Enter arrives while the first row's
    // editor is still on its way. Rowid 1 below shows that it neither replaced that entry nor
    // opened another after it.
    key(engine::Key::Up);
    key(engine::Key::Enter);
    key(engine::Key::Down);
    key(engine::Key::Enter);
    seconds(2);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(values().rowid, 1);
}

TEST_F(Keys, SpaceSwitchesTheFocusedRowThroughItsSwitch)
{
    sql("UPDATE config SET tuto = 1;" + record("first", tomorrowAlarm) + record("second", tomorrowAlarm));
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    EXPECT_FALSE(key(engine::Key::Space)) << "no row focused";
    key(engine::Key::Down);
    key(engine::Key::Down);
    // Clears what was recorded so far, so that the list compared below holds just what the Space
    // key caused: rowid 2 with code 0.
    MainFakeBridge::reset();
    EXPECT_TRUE(key(engine::Key::Space));
    EXPECT_EQ(number("SELECT onoff FROM zarvid WHERE rowid = 2"), 0);
    EXPECT_EQ(number("SELECT onoff FROM zarvid WHERE rowid = 1"), 1);
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 2, 0 } })) << "disarmed";
    EXPECT_TRUE(key(engine::Key::Space));
    EXPECT_EQ(number("SELECT onoff FROM zarvid WHERE rowid = 2"), 1);
    // The disarming is still in the list as its first item, so the arming is looked for at the
    // end.
    EXPECT_EQ(MainFakeBridge::commands().back(), (std::pair<int, int> { 2, 1 })) << "armed again";
}

TEST_F(Keys, DeleteArmsASecondDeletesAndMovingTheFocusDisarms)
{
    sql("UPDATE config SET tuto = 1;" + record("one", tomorrowAlarm) + record("two", tomorrowAlarm)
        + record("three", tomorrowAlarm));
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    // Looks the button up afresh on each call, by the row's place in the list and not by its
    // rowid. The two agree here until a row is deleted: afterwards the record with rowid 3 is the
    // second entry.
    auto removeOf = [&](int n) { return dynamic_cast<ButtonCustom*>(entry(n)->getChildByTag(alarmTitle::deleteTag)); };
    key(engine::Key::Down);
    EXPECT_TRUE(key(engine::Key::Delete));
    EXPECT_TRUE(removeOf(1)->getCheck()) << "armed";
    key(engine::Key::Down);
    EXPECT_FALSE(removeOf(1)->getCheck()) << "disarmed by the focus moving on";
    EXPECT_TRUE(key(engine::Key::Delete));
    EXPECT_TRUE(removeOf(2)->getCheck());
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 3) << "arming deletes nothing";

    // An arming by a tap on another row gives way to the focused row's.
    touch(worldOf(removeOf(3)));
    EXPECT_TRUE(removeOf(3)->getCheck());
    // One row is armed at a time. This press moves the arming from row 3 to the focused row 2 and
    // deletes nothing, so the deletion takes one more press below.
    key(engine::Key::Delete);
    EXPECT_FALSE(removeOf(3)->getCheck());
    EXPECT_TRUE(removeOf(2)->getCheck());

    MainFakeBridge::reset();
    EXPECT_TRUE(key(engine::Key::Delete));
    EXPECT_EQ(number("SELECT count(*) FROM zarvid WHERE rowid = 2"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 2);
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 2, 0 } }));
    EXPECT_EQ(s->lastEffect(), "mp3/mon_delete.ogg");
    // Checked before a frame runs, while the row after still goes by number 3. The entry count is
    // read a second later, when the list has closed up to two.
    EXPECT_EQ(s->listKeys().focused(), entry(3)) << "the row after takes the focus";
    seconds(1);
    EXPECT_EQ(s->list()->getEntryCount(), 2);
    key(engine::Key::Delete);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 2) << "the next row's first Delete only arms";
}

TEST_F(Keys, NAndTOpenANewAlarmOrTimerUnlessSomethingIsOver)
{
    // No record and no setting is written first, so the database is as the package brings it and
    // the overlay comes up.
    alarmTitle* s = build(); // the help overlay of a first start
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(letter('n')) << "the overlay is over the pictures";
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(key(engine::Key::Enter)) << "closes the overlay as its button does";
    EXPECT_EQ(s->content()->getChildByTag(alarmTitle::helpOverlayTag), nullptr);
    EXPECT_EQ(number("SELECT tuto FROM config"), 1);
    EXPECT_FALSE(letter('x'));
    // Each letter with the kind its editor must show: 1 for an alarm, 2 for a timer. The refused
    // 't' inside the loop would turn the first round's kind from 1 to 2 if it got through.
    for (const auto& [c, kind] : { std::pair { 'n', 1 }, std::pair { 't', 2 } }) {
        EXPECT_TRUE(letter(c)) << c;
        ASSERT_TRUE(editorOpen()) << c;
        EXPECT_EQ(values().kind, kind) << c;
        EXPECT_FALSE(letter('t')) << "an open editor takes no new one";
        EXPECT_EQ(values().kind, kind);
        // The editor is given time to finish opening before it is told to close, and time to close
        // before the next letter, which an open editor would refuse.
        seconds(2);
        engine::Director::get().getKeyDispatcher().dispatchBack(); // Escape: closed unsaved
        seconds(1.5f);
        EXPECT_FALSE(editorOpen()) << c;
    }
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 0);
}

TEST_F(Keys, TabAndShiftTabMoveAnOutlinedFocusOverTheShownPickersInReadingOrder)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    // 0 stands for no picker focused; the first Tab then lands on the first of the order below.
    EXPECT_EQ(s->focusedPicker(), 0);
    // The English editor reads month, day, year, then AM/PM, hour, minute.
    const int order[] = { 402, 403, 401, 404, 405, 406 };
    for (int tag : order) {
        EXPECT_TRUE(key(engine::Key::Tab));
        EXPECT_EQ(s->focusedPicker(), tag);
        ASSERT_NE(editorChild(tag)->getChildByTag(screens::FocusFrame::tag), nullptr) << tag << " outlined";
    }
    // The loop ended on 406, the last of the six, so this seventh Tab wraps round to 402 and
    // Shift+Tab wraps back to 406.
    key(engine::Key::Tab);
    EXPECT_EQ(s->focusedPicker(), 402) << "round again";
    key(engine::Key::Tab, true);
    EXPECT_EQ(s->focusedPicker(), 406) << "Shift+Tab goes back";
    EXPECT_EQ(editorChild(402)->getChildByTag(screens::FocusFrame::tag), nullptr) << "one outline";

    // Every hour hides the AM/PM and date pickers: the focus skips them.
    rest(405, 14);
    ASSERT_FALSE(listShown(404));
    ASSERT_FALSE(listShown(401));
    // The hour and the minute are all that is left in the round. Going back from 406 gives 405,
    // the next step back passes over the hidden pickers and comes round to 406, and a step forward
    // from there is 405 again.
    key(engine::Key::Tab, true);
    EXPECT_EQ(s->focusedPicker(), 405);
    key(engine::Key::Tab, true);
    EXPECT_EQ(s->focusedPicker(), 406);
    key(engine::Key::Tab);
    EXPECT_EQ(s->focusedPicker(), 405);
}

TEST_F(Keys, UpAndDownTurnTheFocusedPickerAnEntryAsTheWheelDoes)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(key(engine::Key::Down)) << "the editor's, even with no picker focused";
    seconds(1);
    EXPECT_EQ(values().minute, 30) << "nothing turned";
    // The minute is sixth in the reading order, so six Tabs from no focus end on 406.
    for (int i = 0; i < 6; ++i)
        key(engine::Key::Tab);
    ASSERT_EQ(s->focusedPicker(), 406);
    key(engine::Key::Down);
    key(engine::Key::Down);
    seconds(1);
    EXPECT_EQ(values().minute, 32);
    key(engine::Key::Up);
    seconds(1);
    EXPECT_EQ(values().minute, 31);
    // The minute picker's items run two ahead of their values, 0 being item 2, so minute 31 rests
    // on item 33.
    EXPECT_EQ(centred(406), 33);
}

TEST_F(Keys, DigitsSetTheHourAndMinutePickersTwoWithinASecondMakingOneValue)
{
    // Keys typed into one picker of a new alarm, and the hour and minute the editor must hold
    // afterwards. A new editor starts at 7:30 from the pinned clock, so 7 or 30 in a case means
    // that part was left alone.
    struct Case {
        const char* what;
        int picker;
        std::vector<std::pair<int, double>> typed; // digit, when (s)
        int hour12; // afterwards
        int minute;
    };
    // Two digits join when their times differ by at most a second and the result is in the
    // picker's range. 1 at 0 and 2 at 1.0 give 12; with the 2 at 1.2 it starts a value of its own
    // and the hour is 2. Where the joined value is out of range, as 15 on the dial, the first
    // digit's value stays.
    const Case cases[] = {
        { "one digit", 405, { { 9, 0 } }, 9, 30 },
        { "two within a second", 405, { { 1, 0 }, { 1, 0.9 } }, 11, 30 },
        { "a second apart joins still", 405, { { 1, 0 }, { 2, 1.0 } }, 12, 30 },
        { "more than a second apart: two values", 405, { { 1, 0 }, { 2, 1.2 } }, 2, 30 },
        { "15 is no hour on the dial: the 1 stays", 405, { { 1, 0 }, { 5, 0.3 } }, 1, 30 },
        { "0 alone is no hour", 405, { { 0, 0 } }, 7, 30 },
        { "0 then 8", 405, { { 0, 0 }, { 8, 0.4 } }, 8, 30 },
        { "a third digit starts anew", 405, { { 1, 0 }, { 0, 0.2 }, { 4, 0.4 } }, 4, 30 },
        { "minutes", 406, { { 4, 0 }, { 5, 0.5 } }, 7, 45 },
        { "60 is no minute: the 6 stays", 406, { { 6, 0 }, { 0, 0.5 } }, 7, 6 },
        { "a zero minute", 406, { { 0, 0 } }, 7, 0 },
        { "the month picker takes no digits", 402, { { 5, 0 } }, 7, 30 },
    };
    for (const Case& c : cases) {
        alarmTitle* s = openNew(1);
        ASSERT_NE(s, nullptr);
        // Ends because each picker named in the cases is shown in a new alarm's editor and so
        // comes up in the round of Tab.
        while (s->focusedPicker() != c.picker)
            key(engine::Key::Tab);
        double before = 0;
        for (const auto& [d, at] : c.typed) {
            seconds(static_cast<float>(at - before)); // the frames between the keys
            before = at;
            // The same 100 is added to each time, so the gaps are those of the case. The key
            // counts as taken even where it changes nothing, as on the month picker or for a lone
            // 0 on the hour.
            EXPECT_TRUE(digit(d, 100 + at)) << c.what;
        }
        seconds(1);
        EXPECT_EQ(values().hour12, c.hour12) << c.what;
        EXPECT_EQ(values().minute, c.minute) << c.what;
        // March throughout: digits meant for the hour or minute do not reach the date, and a 5
        // typed on the month picker does not make it May.
        EXPECT_EQ(values().month, 3) << c.what;
    }
}

TEST_F(Keys, ATimersPickersTakeTheFocusInTheirOrderAndDigitsUpToTheirLargest)
{
    alarmTitle* s = openNew(2);
    ASSERT_NE(s, nullptr);
    for (int tag : { 501, 502, 503, 504 }) {
        key(engine::Key::Tab);
        EXPECT_EQ(s->focusedPicker(), tag);
    }
    // The focus is on 504, the hours, where 2 and 3 make 23, the largest it takes.
    digit(2, 0);
    digit(3, 0.3);
    seconds(1);
    key(engine::Key::Tab);
    EXPECT_EQ(s->focusedPicker(), 505);
    digit(9, 2);
    digit(0, 2.3); // 90 minutes: no item of the picker
    seconds(1);
    // The values stand in the order of the pickers 501 to 505. The first three were only passed
    // through and stay 0; in the last, 90 is beyond 59 and the 9 typed first remains.
    EXPECT_EQ(values().timerDigits, (std::array<int, 5> { 0, 0, 0, 23, 9 }));
}

TEST_F(Keys, EnterSavesAsTheSaveButtonDoesAndEscapeCancels)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    while (s->focusedPicker() != 406)
        key(engine::Key::Tab);
    digit(4, 0);
    digit(5, 0.2);
    seconds(1);
    MainFakeBridge::reset();
    EXPECT_TRUE(key(engine::Key::Enter));
    EXPECT_EQ(textOf("SELECT hour24 || ':' || minute || '|' || onoff FROM zarvid"), "7:45|1");
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    // From 07:30:00 to 07:45 would be 15 minutes, but the pinned clock moves with the frames. At
    // least one second has gone by since the editor opened, and the remaining 14 minutes and some
    // seconds are told in whole minutes.
    EXPECT_EQ(MainFakeBridge::toasts(), (std::vector<std::string> { "Alarm set for 0days 0hours 14minutes from now" }));
    seconds(1.5f);
    EXPECT_FALSE(editorOpen());

    // A refused save keeps the editor, and a second Enter is refused the same way.
    EXPECT_TRUE(letter('n'));
    seconds(2);
    while (s->focusedPicker() != 406)
        key(engine::Key::Tab);
    digit(1, 0);
    digit(5, 0.1); // 07:15 has passed
    seconds(1);
    // Drops the first save's announcement, so that the two refusals stand alone in the list.
    MainFakeBridge::reset();
    key(engine::Key::Enter);
    key(engine::Key::Enter);
    EXPECT_EQ(MainFakeBridge::toasts(), (std::vector<std::string> { "Set the later time.", "Set the later time." }));
    EXPECT_TRUE(editorOpen());
    engine::Director::get().getKeyDispatcher().dispatchBack();
    seconds(1.5f);
    EXPECT_FALSE(editorOpen());
    // The one record is the 7:45 alarm saved above; neither the refusals nor the cancel added
    // another.
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 1);
}

TEST(PickerDigits, ItemsShowTheValuesInRangeAndNoOthers)
{
    // Which item of a picker shows a value. On the hour dial 405 it is the value plus one, 12
    // being item 13. The minutes and the timer's pickers begin with 0 at item 2, so 59 is item 61.
    struct Case {
        int picker;
        int value;
        int item; // 0: out of range
    };
    const Case cases[] = {
        { 405, 1, 2 }, { 405, 12, 13 }, { 405, 0, 0 }, { 405, 13, 0 }, // the 12-hour dial
        { 406, 0, 2 }, { 406, 59, 61 }, { 406, 60, 0 }, { 406, -1, 0 }, { 504, 23, 25 }, { 504, 24, 0 }, // a timer's hours
        { 505, 59, 61 }, { 501, 9, 11 }, { 501, 10, 0 }, { 402, 3, 0 }, { 401, 2026, 0 }, { 404, 1, 0 }, // pickers without digits
    };
    const screens::YearWindow years = screens::YearWindow::around(2026, 2026);
    for (const Case& c : cases) {
        EXPECT_EQ(PickerDigits::itemOf(c.picker, c.value), c.item) << c.picker << " " << c.value;
        // Reading the item back must give the value it was found for. Item 0 means there is none,
        // so those cases have nothing to read back.
        if (c.item != 0) {
            EXPECT_EQ(screens::pickerValue(c.picker, c.item, years), c.value) << "the picker shows it there";
        }
    }
}
