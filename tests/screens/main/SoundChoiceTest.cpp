// The editor's sound choice: the sound lists and their filling, a listed sound chosen, the recording
// indicator and a finished recording.
#include "CommandsFixture.h"

#include "engine/audio/AudioEngine.h"

using SoundChoice = CommandsFixture;

namespace {
std::string labelOf(engine::Node* node)
{
    return mainscreen::labelText(node);
}
}

// The click starts the recorder, swaps the button for the indicator and blocks saving. The
// counting is then checked by calling the tick directly, which keeps the result independent of
// frame timing.
TEST_F(SoundChoice, TheRecordingIndicatorCountsSecondsAndCyclesItsDots)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    useRecordingMode();
    ButtonCustom* action = button(311);
    ASSERT_NE(action, nullptr);
    action->setClicked();
    // Long enough for the click to take effect, yet shorter than one 0.5 s tick, so the count is
    // still at zero afterwards.
    seconds(0.2f);
    EXPECT_EQ(SoundFakeBridge::recorderCalls(), 1) << "the recorder started";
    EXPECT_FALSE(action->isVisible());
    EXPECT_TRUE(editorChild(88)->isVisible());
    auto* save = dynamic_cast<engine::ControlButton*>(editorChild(101));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled()) << "no save while recording";

    // Ticks every 0.5 s, driven one by one: the label after ticks 1 to 5, the time after each.
    const char* dots[] = { "Recording", "Recording.", "Recording..", "Recording...", "Recording" };
    // Two ticks make a second and halves are dropped: the third tick is 1.5 s and still shows
    // 00:01. The dots repeat after four ticks.
    const char* times[] = { "00:00", "00:01", "00:01", "00:02", "00:02" };
    // The scheduled ticks have to stop, or they could add to the ones made by hand and shift the
    // expected texts.
    s->unschedule(engine::selectorFloat(&alarmTitle::recording));
    for (int tick = 0; tick < 5; ++tick) {
        s->recording(0.5f);
        EXPECT_EQ(labelOf(editorChild(89)), dots[tick]) << tick + 1;
        EXPECT_EQ(labelOf(editorChild(90)), times[tick]) << tick + 1;
    }
    struct Case {
        int ticks;
        const char* shows;
    };
    // At half a second a tick, 18 ticks are 9 s, 150 are 75 s or 01:15, and 1200 are 600 s or
    // 10:00. Each case also needs the count to start again from zero; carried over, the second
    // would show 01:24.
    for (const Case& c : { Case { 18, "00:09" }, Case { 150, "01:15" }, Case { 1200, "10:00" } }) {
        useRecordingMode();
        action->setNormal();
        action->setClicked();
        seconds(0.2f);
        // Each new recording schedules its ticks again, so they are stopped in every round.
        s->unschedule(engine::selectorFloat(&alarmTitle::recording));
        for (int tick = 0; tick < c.ticks; ++tick)
            s->recording(0.5f);
        EXPECT_EQ(labelOf(editorChild(90)), c.shows) << c.ticks;
    }
}

// A finished recording hands over its path and name, which become the entry's sound. Saving works
// again at once, but the button stays hidden until an empty item for list 3 arrives.
TEST_F(SoundChoice, AFinishedRecordingBecomesTheSound)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    useRecordingMode();
    button(311)->setClicked();
    seconds(0.2f);
    s->musicComplete("/sdcard/.tovilo_alarm/rec 9.wav", "rec 9");
    EXPECT_EQ(values().soundPath, "/sdcard/.tovilo_alarm/rec 9.wav");
    EXPECT_EQ(values().soundName, "rec 9");
    EXPECT_EQ(labelOf(editorChild(603)), "Tap here to preview recorded sound.");
    EXPECT_FALSE(editorChild(88)->isVisible());
    EXPECT_FALSE(button(311)->getCheck());
    EXPECT_FALSE(button(311)->isVisible()) << "until the Java part says so";
    auto* save = dynamic_cast<engine::ControlButton*>(editorChild(101));
    EXPECT_TRUE(save->isEnabled());
    // An empty name and path carry no sound; with kind 3 they bring the record button back.
    s->listAdd("", "", 3);
    EXPECT_TRUE(button(311)->isVisible());

    // A recording that ended with nothing kept.
    s->musicComplete("", "");
    EXPECT_EQ(labelOf(editorChild(603)), "Tap REC button to record sound.");
}

// The same course runs for an alarm (1) and a timer (2), which differ in the pickers that the
// lists cover. Opening the lists hides pickers, save and the button; closing them brings these
// back.
TEST_F(SoundChoice, TheListsFillInOrderAndEachEndIsSeen)
{
    for (int kind : { 1, 2 }) {
        alarmTitle* s = openNew(kind);
        ASSERT_NE(s, nullptr);
        const int firstPicker = kind == 1 ? 401 : 501;
        ButtonCustom* action = button(311);
        ASSERT_NE(action, nullptr);
        action->setClicked();
        EXPECT_EQ(SoundFakeBridge::listRequests(), 1);
        EXPECT_FALSE(editorChild(firstPicker)->isVisible()) << kind;
        if (kind == 2) {
            EXPECT_FALSE(editorChild(301)->isVisible()) << "the unit labels";
        }
        EXPECT_FALSE(editorChild(101)->isVisible());
        EXPECT_FALSE(action->isVisible());

        s->listAdd("Bell", "mp3/normal.ogg", 1);
        // An empty item marks the end of a list. The button waits for the end of the second list,
        // because the lists arrive one after the other.
        s->listAdd("", "", 1);
        EXPECT_FALSE(action->isVisible()) << "the end of the first list leaves the button hidden";
        s->listAdd("Song", "/home/me/Music/song.ogg", 2);
        s->listAdd("Other", "/home/me/Music/other.ogg", 2);
        s->listAdd("", "", 2);
        EXPECT_TRUE(action->isVisible()) << "the end of the second list shows it";
        // Kind 7 belongs to neither list, so the item is dropped and the counts below stay at 1
        // and 2. The end marks add no entry either.
        s->listAdd("Lost", "x.ogg", 7);
        EXPECT_EQ(picker(701)->getEntryCount(), 1);
        ASSERT_EQ(picker(702)->getEntryCount(), 2);
        // Nodes count from 1, so node 2 is the second song added.
        EXPECT_EQ(picker(702)->getNode(2)->getDict()->stringForKey("name"), "Other");

        // With the lists open, the second click closes them and removes the list node.
        action->setClicked();
        EXPECT_EQ(editorChild(701), nullptr);
        EXPECT_TRUE(editorChild(firstPicker)->isVisible()) << kind;
        EXPECT_TRUE(editorChild(101)->isVisible());
        EXPECT_EQ(editorChild(525), nullptr);
        press(102);
        seconds(1);
        // The counters are static, so without this the timer's round would find two list requests
        // instead of one.
        SoundFakeBridge::reset();
    }
}

// Picking an entry stores its path and name, shows the name and starts the sound without a loop.
TEST_F(SoundChoice, ChoosingAListedSoundPlaysItOnceAndNamesIt)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    button(311)->setClicked();
    s->listAdd("Bell", "mp3/tic.ogg", 1);
    s->listAdd("", "", 1);
    scrollParallax* list = picker(701);
    ASSERT_NE(list, nullptr);
    // Focus counts from 1, and 0 means no highlight. Setting it and calling touchFunction stands
    // in for a tap on the first entry.
    list->setFocusIndex(1);
    s->touchFunction(list);
    EXPECT_EQ(values().soundPath, "mp3/tic.ogg");
    EXPECT_EQ(values().soundName, "Bell");
    EXPECT_EQ(labelOf(editorChild(603)), "Bell");
    engine::AudioEngine& audio = engine::AudioEngine::get();
    EXPECT_EQ(audio.getBackgroundMusicPath(), "mp3/tic.ogg");
    EXPECT_FALSE(audio.isBackgroundMusicLooped());
    // Half a second is well past the 0.2 s after which the highlight is taken away.
    seconds(0.5f);
    EXPECT_EQ(list->getFocusIndex(), 0) << "the highlight goes after 0.2 s";
}
