// What the notice card shows: the clock on the 12-hour dial, the date in the phone's
// order, the memo and the timer's colour.

#include "RingingFixture.h"

#include "engine/scene/Node.h"

namespace {

// Adds nothing to the fixture; the separate name gives the card's tests a suite of their own.
class RingingCardTest : public RingingFixture { };

} // namespace

// The hours cover the edges of the 12-hour dial: 0 shows as 12 AM, 12 stays 12 PM and 23 becomes
// 11 PM. Each language also brings its own order of year, month, day and weekday.
TEST_F(RingingCardTest, ClockAndDateFollowTheLanguageAndItsDateOrder)
{
    struct Case {
        const char* locale;
        int hour;
        int minute;
        const char* amPm;
        const char* clock;
        const char* date;
    };
    // Monday 29 February 2016.
    const Case cases[] = {
        { "ko_KR.UTF-8", 14, 5, "오후", "02:05", "2016년 2월29일 월" },
        { "en_US.UTF-8", 0, 7, "AM", "12:07", "Mon Feb 29 2016" },
        { "ja_JP.UTF-8", 12, 0, "午後", "12:00", "2016年 2月29日 月" },
        // Any other language: English texts, weekday before the day.
        { "fr_FR.UTF-8", 23, 59, "PM", "11:59", "Mon 29 Feb 2016" },
        // Hungarian puts the year first with the English texts.
        { "hu_HU.UTF-8", 11, 59, "AM", "11:59", "2016 Feb29 Mon" },
    };
    for (const Case& c : cases) {
        // Language and clock are set before the screen is built, because the card takes its texts
        // at that moment and does not follow later changes.
        language(c.locale);
        engine::Clock::pinLocal(2016, 2, 29, c.hour, c.minute, 0);
        mainGame* ringing = show(0);
        ASSERT_NE(ringing, nullptr) << c.locale;
        EXPECT_EQ(cardText(ringing, mainGame::cardAmPmTag), c.amPm) << c.locale;
        EXPECT_EQ(cardText(ringing, mainGame::cardClockTag), c.clock) << c.locale;
        EXPECT_EQ(cardText(ringing, mainGame::cardDateTag), c.date) << c.locale;
    }
}

// The screen is built at the fixture's 14:05. The clock then moves to 14:06 and 120 frames, two
// seconds, go by, yet the card still reads 02:05.
TEST_F(RingingCardTest, TheClockShownIsTheBuildTime)
{
    mainGame* ringing = show(0);
    engine::Clock::pinLocal(2016, 2, 29, 14, 6, 0);
    frames(120);
    EXPECT_EQ(cardText(ringing, mainGame::cardClockTag), "02:05");
}

// A memo is shown as written, while an empty one is replaced by a text in the phone's language.
TEST_F(RingingCardTest, TheMemoOrNoMemo)
{
    struct Case {
        const char* locale;
        const char* memo;
        const char* shown;
    };
    const Case cases[] = {
        { "ko_KR.UTF-8", "약 먹기", "약 먹기" },
        { "ko_KR.UTF-8", "", "메모없음" },
        { "en_US.UTF-8", "", "No Memo" },
        { "ja_JP.UTF-8", "", "メモがありません。" },
    };
    for (const Case& c : cases) {
        language(c.locale);
        // Each case stores a new entry, so the rowid check below also proves that the screen took
        // this entry and not an earlier one.
        const int rowid = addEntry(1, c.memo, "mp3/normal.ogg");
        mainGame* ringing = show(rowid);
        ASSERT_NE(ringing, nullptr);
        EXPECT_EQ(ringing->getRingingRowid(), rowid);
        EXPECT_EQ(cardText(ringing, mainGame::cardMemoTag), c.shown) << c.locale << " memo \"" << c.memo << "\"";
    }
}

// The kind of the stored entry decides the tint: a timer gets the fixed colour, an alarm does not.
TEST_F(RingingCardTest, ATimerTintsTheCardAndAnAlarmKeepsTheSceneFilesColour)
{
    const int alarm = addEntry(1, "alarm", "mp3/normal.ogg");
    const int timer = addEntry(2, "timer", "mp3/normal.ogg");

    // The colour is copied out at once, since the next show resets the director and replaces this
    // screen.
    engine::Color3B alarmColour = show(alarm)->getCard()->getChildByTag(mainGame::cardBackgroundTag)->getColor();
    engine::Color3B timerColour = show(timer)->getCard()->getChildByTag(mainGame::cardBackgroundTag)->getColor();

    EXPECT_EQ(timerColour, (engine::Color3B { 208, 190, 238 }));
    EXPECT_NE(alarmColour, (engine::Color3B { 208, 190, 238 }));
    // The alarm's card keeps the colour its scene file gives it.
    EXPECT_EQ(show(0)->getCard()->getChildByTag(mainGame::cardBackgroundTag)->getColor(), alarmColour);
}

// The one stored entry is a timer under another rowid. Its memo, tint and sound must not turn up
// on the card for rowid 42, which falls back to the no-memo text and stays silent.
TEST_F(RingingCardTest, ARowidWithoutARecordStillShowsTheClockAndCanBeDismissed)
{
    addEntry(2, "someone else's timer", "mp3/normal.ogg");
    mainGame* ringing = show(42);
    ASSERT_NE(ringing, nullptr);
    EXPECT_EQ(cardText(ringing, mainGame::cardClockTag), "02:05");
    EXPECT_EQ(cardText(ringing, mainGame::cardDateTag), "2016년 2월29일 월");
    EXPECT_EQ(cardText(ringing, mainGame::cardMemoTag), "메모없음");
    EXPECT_NE(ringing->getCard()->getChildByTag(mainGame::cardBackgroundTag)->getColor(), (engine::Color3B { 208, 190, 238 }));
    EXPECT_EQ(ringing->getSoundPath(), "") << "nothing to ring for";
    EXPECT_FALSE(engine::AudioEngine::get().isBackgroundMusicPlaying());
    EXPECT_EQ(engine::AudioEngine::get().getBackgroundMusicPath(), "");

    // Building the screen has already logged calls, so the list is emptied to leave just those
    // made by the dismissal.
    FakeJavaPart::calls().clear();
    const engine::Vec2 done = doneButtonWorld(ringing);
    down(done);
    up(done);
    frames(1);
    // Without a record, dismissing restores the volume and nothing else: no register or request
    // call is expected.
    EXPECT_EQ(FakeJavaPart::calls(), (std::vector<std::string> { "setVolumeRestore" }));
    EXPECT_TRUE(engine::Director::get().isEnded());
}

// The memo is longer than two lines of the card, so what is shown must be a beginning of it
// followed by two dots.
TEST_F(RingingCardTest, ALongMemoIsCutToTheCardsTwoLinesAndEndsInDots)
{
    const std::string memo = "Pick up the dry cleaning on the way home, then call grandma about the weekend trip "
                             "and book the train tickets before they sell out";
    mainGame* ringing = show(addEntry(1, memo, "mp3/normal.ogg"));
    ASSERT_NE(ringing, nullptr);
    const std::string shown = cardText(ringing, mainGame::cardMemoTag);
    // More than 40 bytes also makes the substr calls below valid, as they take two off the length.
    ASSERT_GT(shown.size(), 40u) << "both lines are used: " << shown;
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text before the dots begins the memo.
    EXPECT_EQ(memo.rfind(shown.substr(0, shown.size() - 2), 0), 0u) << "whole characters from the start: " << shown;

    auto* label = dynamic_cast<engine::LabelTTF*>(ringing->getCard()->getChildByTag(mainGame::cardMemoTag));
    ASSERT_NE(label, nullptr);
    // The height is taken while the cut memo is still set. A single character then gives the
    // height of one line, and the memo must be exactly twice that.
    const float twoLines = label->getContentSize().height;
    label->setString("0");
    EXPECT_FLOAT_EQ(twoLines, 2 * label->getContentSize().height);
}
