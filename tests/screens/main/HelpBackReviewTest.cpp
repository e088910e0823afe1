// The help overlay's closing, the review prompt after saves, and the back key's cases.
#include "CommandsFixture.h"

#include "engine/app/Director.h"

using HelpBackReview = CommandsFixture;

namespace {
// The columns from altimer on: an alarm for 2026-03-03 07:45, switched on. The memo, sound name
// and path go in front of it.
const char* tomorrowAlarm = "1, 0, 2026, 3, 3, 7, 45, 0, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0";
}

TEST_F(HelpBackReview, TheOverlayFlipsTheModeButtonUntilClosedForGood)
{
    // Unlike openNew and openEntry, nothing sets tuto to 1 here, so the help overlay comes up.
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    engine::Node* overlay = s->content()->getChildByTag(alarmTitle::helpOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(mainscreen::labelText(overlay->getChildByTag(4)), text::catalogue().helpBubbles[1][3]);
    ButtonCustom* mode = s->soundModeButton();
    const bool first = mode->getCheck();
    // Reading a tenth of a second past each two-second flip keeps the check off the moment of the
    // flip itself.
    seconds(2.1f);
    EXPECT_NE(mode->getCheck(), first) << "flipped after 2 s";
    seconds(2);
    EXPECT_EQ(mode->getCheck(), first) << "and back after 2 more";

    s->cursorFunc(overlay->getChildByTag(5));
    EXPECT_EQ(s->content()->getChildByTag(alarmTitle::helpOverlayTag), nullptr);
    EXPECT_EQ(number("SELECT tuto FROM config"), 1);
    EXPECT_EQ(MainFakeBridge::requests(), 1);
    const bool last = mode->getCheck();
    seconds(4.5f);
    EXPECT_EQ(mode->getCheck(), last) << "the demonstration ended";

    // A newly built screen plays the part of a restart: it reads the stored tuto of 1.
    alarmTitle* again = build();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->content()->getChildByTag(alarmTitle::helpOverlayTag), nullptr) << "after a restart";
}

// The demonstration's flips are no choice of the person's: however many ran, closing the overlay puts back the
// mode the screen started in, and a first alarm saved at once is saved (not refused for want of a recording).
TEST_F(HelpBackReview, ClosingTheOverlayPutsBackTheModeTheDemonstrationFlipped)
{
    // The times give zero, one, two and three flips. After an odd number the button stands in the
    // wrong mode and closing must turn it back; after an even number closing must leave it alone.
    for (const float shown : { 1.0f, 2.1f, 4.1f, 6.1f }) {
        // Closing the overlay in the previous round stored tuto as 1, so it is cleared to show it
        // again. The emptied table makes a count of 1 mean that this round's alarm was saved.
        sql("UPDATE config SET tuto = 0; DELETE FROM zarvid;");
        alarmTitle* s = build();
        ASSERT_NE(s, nullptr);
        const bool before = s->soundModeButton()->getCheck();
        seconds(shown);
        s->cursorFunc(s->content()->getChildByTag(alarmTitle::helpOverlayTag)->getChildByTag(5));
        EXPECT_EQ(s->soundModeButton()->getCheck(), before) << "closed after " << shown << " s";

        s->goToPopup(1, 0);
        seconds(2);
        // Minutes start at item 2, so item 47 is minute 45.
        rest(406, 47); // a minute ahead of the clock's
        press(101);
        seconds(1);
        EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 1) << "saved after " << shown << " s";
    }
}

TEST_F(HelpBackReview, ThePromptFollowsTheSecondSaveUntilRated)
{
    sql("UPDATE config SET review = 0;");
    // Each call builds a new screen over the same database, so the entries add up while `s` and
    // its prompt must be fetched again after every save.
    auto saveOne = [this] {
        alarmTitle* s = openNew(1);
        rest(406, 47);
        press(101);
        seconds(1);
        return s;
    };
    alarmTitle* s = saveOne();
    EXPECT_EQ(s->content()->getChildByTag(alarmTitle::reviewPromptTag), nullptr) << "the first entry: no prompt";
    s = saveOne();
    engine::Node* prompt = s->content()->getChildByTag(alarmTitle::reviewPromptTag);
    ASSERT_NE(prompt, nullptr) << "the second";
    EXPECT_EQ(mainscreen::labelText(prompt->getChildByTag(1)->getChildByTag(3)), text::catalogue().reviewPrompt[1]);
    // Inside the prompt's panel, child 2 closes it and child 1 rates. Closing leaves review at 0,
    // which is why the next save asks again.
    s->cursorFunc(prompt->getChildByTag(1)->getChildByTag(2));
    seconds(1);
    EXPECT_EQ(s->content()->getChildByTag(alarmTitle::reviewPromptTag), nullptr) << "closed";
    EXPECT_EQ(number("SELECT review FROM config"), 0);

    s = saveOne();
    prompt = s->content()->getChildByTag(alarmTitle::reviewPromptTag);
    ASSERT_NE(prompt, nullptr) << "again after closing";
    // Forgets the commands recorded by the saves so far, so the list compared below holds the
    // rating's command alone.
    MainFakeBridge::reset();
    s->cursorFunc(prompt->getChildByTag(1)->getChildByTag(1));
    EXPECT_EQ(number("SELECT review FROM config"), 1);
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 0, 9 } }));
    seconds(1);
    s = saveOne();
    EXPECT_EQ(s->content()->getChildByTag(alarmTitle::reviewPromptTag), nullptr) << "never after rating";
}

TEST_F(HelpBackReview, BackInTheEditorClosesItOnceAndDeletesOnlyAnUnsavedRecording)
{
    const std::filesystem::path made = putOnPhone("/sdcard/.tovilo_alarm/rec 4.wav");
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    useRecordingMode();
    // Hands the editor a finished recording that no entry refers to yet.
    s->musicComplete("/sdcard/.tovilo_alarm/rec 4.wav", "rec 4");
    // No time is stepped before the checks: the file, the path and the list's return are settled
    // within the key press, while the popup is still animating out.
    s->keyBackClicked();
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(listOnScreen());
    EXPECT_EQ(values().soundPath, "");
    // A second press while the popup's "bust" still runs: the list container stays where it is, once.
    s->keyBackClicked();
    EXPECT_TRUE(editorOpen()) << "still leaving";
    EXPECT_FALSE(engine::Director::get().isEnded()) << "the app does not end";
    seconds(1);
    EXPECT_FALSE(editorOpen());
    // Counted by hand because getChildByTag returns a single node and would not reveal a container
    // added twice.
    int containers = 0;
    for (engine::Node* child : s->content()->getChildren())
        containers += child->getTag() == alarmTitle::listContainerTag ? 1 : 0;
    EXPECT_EQ(containers, 1);

    const std::filesystem::path kept = putOnPhone("/sdcard/.tovilo_alarm/rec 5.wav");
    // This recording already belongs to a stored entry, so leaving the editor must keep its file.
    alarmTitle* edited = openEntry(
        "INSERT INTO zarvid VALUES ('m', 'rec 5', '/sdcard/.tovilo_alarm/rec 5.wav', " + std::string(tomorrowAlarm) + ");", 1);
    ASSERT_NE(edited, nullptr);
    ASSERT_TRUE(values().editing);
    edited->keyBackClicked();
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(HelpBackReview, BackDoesNothingWhileASoundActionRuns)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    button(311)->setClicked(); // the sound lists
    s->keyBackClicked();
    EXPECT_TRUE(editorOpen());
    EXPECT_NE(editorChild(701), nullptr);
    // editorOpen() stays true while the popup is leaving, so the check right after the key press
    // cannot tell an ignored press from a slow close. After a second a closing editor would be
    // gone.
    seconds(1);
    EXPECT_TRUE(editorOpen());
}

TEST_F(HelpBackReview, BackOnTheListEndsTheApp)
{
    // Without the help overlay or an editor in front, the back key reaches the list itself.
    sql("UPDATE config SET tuto = 1;");
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    s->keyBackClicked();
    frames(1);
    EXPECT_TRUE(engine::Director::get().isEnded());
}
