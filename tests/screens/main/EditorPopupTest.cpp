// The editor popup: a new alarm or timer from the clock, an existing entry loaded, the sound mode, the memo field,
// the mode toggle and a timer's end moment.

#include "EditorFixture.h"

#include "engine/platform/Clock.h"

namespace {

// memo, altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12, sun..sat, onoff, offDay..offSecond
std::string row(const std::string& memo, const std::string& path, const std::string& fields)
{
    // The sound name is fixed as 'sound'; `fields` carries the remaining 22 numbers, from altimer
    // to offSecond. The texts are pasted between single quotes as they are, so memo and path must
    // not contain one.
    return "INSERT INTO zarvid VALUES ('" + memo + "', 'sound', '" + path + "', " + fields + ");";
}

class EditorPopup : public EditorFixture { };

TEST_F(EditorPopup, NewAlarmStartsAtTheClockInEnglishSlots)
{
    engine::Clock::pinLocal(2028, 2, 29, 23, 5, 0); // a leap day, late in the evening
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->getChildByTag(alarmTitle::editorPopupTag), nullptr);
    // The list is detached rather than hidden: its parent is null, yet listContainer() still hands
    // out the node.
    EXPECT_EQ(s->listContainer()->getParent(), nullptr) << "the list is off the screen while the editor shows";
    EXPECT_EQ(text(editorChild(103)), "ALARM");
    EXPECT_EQ(values().year, 2028);
    EXPECT_EQ(values().month, 2);
    EXPECT_EQ(values().day, 29);
    EXPECT_TRUE(values().pm);
    EXPECT_EQ(values().hour12, 11);
    EXPECT_EQ(values().minute, 5);
    EXPECT_EQ(values().hour24, 23);
    EXPECT_FALSE(values().editing);
    // A picker's first value rests at item 2, because an empty row precedes it. So year 2028,
    // first in its window, is at 2, month 2 at 3, PM at 3 (AM is 2), hour 11 at 12 and day 29 at
    // 30. Minutes count from 0, which puts minute 5 at 7.
    EXPECT_EQ(centred(401), 2);
    EXPECT_EQ(centred(402), 3);
    EXPECT_EQ(centred(404), 3);
    EXPECT_EQ(centred(405), 12);
    EXPECT_EQ(centred(406), 7);
    EXPECT_EQ(centred(409), 30) << "February of a leap year";
    EXPECT_TRUE(editorChild(409)->isVisible());
    for (int hidden : { 403, 407, 408, 410 })
        EXPECT_FALSE(editorChild(hidden)->isVisible()) << hidden;
    // English orders month, day, year.
    EXPECT_EQ(editorChild(402)->getPosition(), editorChild(201)->getPosition());
    EXPECT_EQ(editorChild(409)->getPosition(), editorChild(202)->getPosition());
    EXPECT_EQ(editorChild(401)->getPosition(), editorChild(203)->getPosition());
    for (int tag : { 411, 417, 602, 311, 606 })
        EXPECT_NE(editorChild(tag), nullptr) << tag;
}

TEST_F(EditorPopup, HalfPastMidnightIsTwelveOnTheDial)
{
    engine::Clock::pinLocal(2026, 3, 2, 0, 30, 0);
    ASSERT_NE(openNew(1), nullptr);
    // Hour 0 has no place on a 12-hour dial: it becomes 12 with AM, while hour24 stays 0. Hour 12
    // is the dial's last value, item 13, since hour 1 is at item 2.
    EXPECT_EQ(values().hour12, 12);
    EXPECT_FALSE(values().pm);
    EXPECT_EQ(values().hour24, 0);
    EXPECT_EQ(centred(405), 13);
    EXPECT_EQ(centred(404), 2);
}

TEST_F(EditorPopup, AnEveryYearEveryMonthAlarmCentresTheRepeatRows)
{
    // Year and month are stored as 99, which stands for "every". That choice follows the last real
    // value: the twelve months fill items 2 to 13, so "every month" is at 14. Day 15 is an
    // ordinary value at item 16.
    ASSERT_NE(openEntry(row("", "mp3/normal.ogg", "1, 0, 99, 99, 15, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 1, 0,0,0,0"), 1), nullptr);
    ASSERT_TRUE(values().editing);
    EXPECT_EQ(centred(401), 9);
    EXPECT_EQ(centred(402), 14);
    EXPECT_EQ(centred(410), 16) << "every month shows the every-month day picker";
    EXPECT_EQ(values().day, 15);
}

TEST_F(EditorPopup, AnOlderStoredYearStaysChoosable)
{
    ASSERT_NE(openEntry(row("", "mp3/normal.ogg", "1, 0, 2024, 5, 1, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 0, 0,0,0,0"), 1), nullptr);
    // The window reaches back to the entry's own year, so 2024 becomes the first value, at item 2.
    // The count of 12 is nine years, the "every year" row and two empty rows.
    EXPECT_EQ(screen()->yearWindow().first, 2024);
    EXPECT_EQ(centred(401), 2);
    EXPECT_EQ(values().year, 2024);
    EXPECT_EQ(picker(401)->getEntryCount(), 12) << "2024 … 2032, every year and the two empty rows";
}

TEST_F(EditorPopup, AnEntryIsLoadedIntoTheWorkingValues)
{
    // A stopped timer (onoff 0) takes its time left from the off columns: 123 days, 4 hours, 5
    // minutes, 6 seconds. The days are split into three digits, then hours and minutes take one
    // slot each; the seconds are kept apart in pausedSeconds.
    ASSERT_NE(
        openEntry(row("tea", "/sdcard/.tovilo_alarm/voice1.3gp", "2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,0,0, 0, 123, 4, 5, 6"),
            1),
        nullptr);
    EXPECT_EQ(values().kind, 2);
    EXPECT_TRUE(values().editing);
    EXPECT_EQ(values().memo, "tea");
    EXPECT_EQ(values().soundName, "sound");
    EXPECT_EQ(values().soundPath, "/sdcard/.tovilo_alarm/voice1.3gp");
    EXPECT_EQ(values().timerDigits, (std::array<int, 5> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(values().pausedSeconds, 6);
    EXPECT_EQ(values().rowid, 1);
    EXPECT_EQ(text(editorChild(103)), "TIMER");
    // These pickers count from 0, so value v rests at item v + 2: the slots 1, 2, 3, 4, 5 give
    // items 3 to 7.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(centred(501 + i), 3 + i) << 501 + i;
    // A recording: the sound-mode button went to recording mode without its click sound.
    EXPECT_FALSE(screen()->soundModeButton()->getCheck());
    // Switching silently while loading must not leave the click sound turned off for the person's
    // own taps.
    EXPECT_TRUE(screen()->clickSound());
    EXPECT_FALSE(button(606)->getCheck());
    EXPECT_EQ(text(editorChild(603)), "Tap REC button to record sound.");
    // The memo field starts empty; the entry's memo stays until the field changes.
    auto* memo = dynamic_cast<engine::EditBox*>(editorChild(602));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->getText(), "");
    memo->attachWithIME();
    memo->insertText("ab");
    EXPECT_EQ(values().memo, "ab");
    memo->deleteBackward();
    memo->deleteBackward();
    // Once the field has changed, emptying it gives the placeholder, not the loaded "tea".
    EXPECT_EQ(values().memo, "No Memo");
    // Eighteen characters go in; the ten digits and "abcde" fill the limit and the last three are
    // dropped.
    memo->insertText("0123456789abcdefgh");
    EXPECT_EQ(memo->getText(), "0123456789abcde") << "at most 15 characters";
}

TEST_F(EditorPopup, ARunningTimerStartsAtItsTimeLeft)
{
    // Now is 2026-03-02 07:30:00; the end 1 day 2 hours 3 minutes 30 seconds later.
    ASSERT_NE(openEntry(row("", "mp3/normal.ogg", "2, 0, 2026, 3, 3, 9, 33, 30, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0"), 1), nullptr);
    // The clock runs on while openEntry waits about 3.5 seconds, so the spare 30 seconds keep the
    // minutes at 3. Seconds have no slot among the digits.
    EXPECT_EQ(values().timerDigits, (std::array<int, 5> { 0, 0, 1, 2, 3 }));
    EXPECT_EQ(centred(503), 3);
    EXPECT_EQ(centred(504), 4);
    EXPECT_EQ(centred(505), 5);
    EXPECT_TRUE(screen()->soundModeButton()->getCheck()) << "a sound file keeps MP3 mode";
}

TEST_F(EditorPopup, APassedTimerShowsNothingLeft)
{
    ASSERT_NE(openEntry(row("", "mp3/normal.ogg", "2, 0, 2026, 3, 1, 9, 0, 0, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0"), 1), nullptr);
    // The end lies before the clock, so the time left stops at zero instead of going negative;
    // zero is item 2 in each of the five pickers.
    EXPECT_EQ(values().timerDigits, (std::array<int, 5> { 0, 0, 0, 0, 0 }));
    for (int tag = 501; tag <= 505; ++tag)
        EXPECT_EQ(centred(tag), 2) << tag;
}

TEST_F(EditorPopup, TheTimerEditorShowsItsEndEverySecond)
{
    ASSERT_NE(openNew(2), nullptr);
    // Hours count from 0 at item 2, so item 3 is one hour and the end falls just after 08:30.
    rest(504, 3); // one hour
    EXPECT_EQ(values().timerDigits[3], 1);
    engine::Node* end = editorChild(326);
    ASSERT_NE(end, nullptr);
    const std::string first = text(end);
    // Only the first 18 characters are compared, up to the hour, because the minutes and seconds
    // depend on how long the editor has been open.
    EXPECT_EQ(first.substr(0, 18), "Mon Mar 2 2026 08:");
    EXPECT_EQ(end->getColor(), (engine::Color3B { 58, 57, 88 }));
    EXPECT_EQ(values().hour24, 8);
    EXPECT_EQ(values().day, 2);
    const int secondBefore = values().second;
    seconds(2);
    EXPECT_NE(text(end), first) << "rewritten as the clock moves";
    // Adding 60 before the modulo covers a minute change between the two readings: from 59 to 1
    // gives (1 - 59 + 60) % 60 = 2.
    EXPECT_EQ((values().second - secondBefore + 60) % 60, 2);
    EXPECT_EQ(text(editorChild(301)), "days");
    EXPECT_EQ(text(editorChild(303)), "minutes");
}

TEST_F(EditorPopup, TheModeToggleSwitchesTheDefaultSoundInAndOut)
{
    sql("UPDATE config SET tuto = 1;"); // the help overlay's demonstration would click the sound-mode button too
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    s->soundModeButton()->setClicked(); // recording mode before the editor opens
    seconds(0.2f);
    // openNew would build another screen, so the editor is opened directly on the one whose button
    // was just clicked.
    s->goToPopup(1, 0);
    seconds(2);
    ButtonCustom* toggle = button(606);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->getCheck());
    EXPECT_EQ(text(editorChild(603)), "Tap REC button to record sound.");
    // Checked means MP3 mode. Each click has to move four things together: the toggle, the sound
    // path, the hint text and the screen's own button. Going back to recording empties the path,
    // so the default sound cannot be taken for a recording.
    toggle->setClicked();
    EXPECT_EQ(values().soundPath, "mp3/normal.ogg");
    EXPECT_EQ(text(editorChild(603)), "Tap MP3 button to choose beep sound.");
    EXPECT_TRUE(s->soundModeButton()->getCheck()) << "the screen's button follows";
    toggle->setClicked();
    EXPECT_EQ(values().soundPath, "");
    EXPECT_EQ(text(editorChild(603)), "Tap REC button to record sound.");
    EXPECT_FALSE(s->soundModeButton()->getCheck());
}

} // namespace
