// The main screen's commands: drag-to-add, touches under the editor, save, cancel, preview, delete,
// pausing and resuming timers, and writes the database refuses.
#include "CommandsFixture.h"

#include "engine/audio/AudioEngine.h"

using Commands = CommandsFixture;

namespace {
// Monday 2026-03-02 07:30 in Seoul is pinned; one tomorrow at 07:45 lies ahead.
const char* tomorrowAlarm = "1, 0, 2026, 3, 3, 7, 45, 0, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0";
}

TEST_F(Commands, DraggingTheModeButtonOpensByItsThresholds)
{
    // In the drag holder the timer picture is at x 46, the markers at 98 and 287, the alarm picture
    // at 339, the button at 192.5; the holder's left edge lies at x 115 of the screen.
    struct Case {
        float by;
        int opens; // 0 nothing, 1 alarm, 2 timer
        // Compared only for the cases that open nothing; there the button has slid back.
        float restsAt; // the button's x in the holder afterwards
    };
    const Case cases[] = {
        { 35, 1, 339 }, // 227.5: within 60 of the right marker
        { 34, 0, 192.5f }, // 226.5: in between, slides back
        { -35, 2, 46 }, // 157.5: within 60 of the left marker
        { -34, 0, 192.5f }, { 1000, 1, 339 }, // no further than the alarm picture
    };
    for (const Case& c : cases) {
        sql("UPDATE config SET tuto = 1;");
        // Each case gets a new screen, since an editor opened by the case before would otherwise
        // stay over the button.
        alarmTitle* s = build();
        ASSERT_NE(s, nullptr);
        ButtonCustom* mode = s->soundModeButton();
        const float y = mode->getPositionY();
        touch(worldOf(mode), { c.by, 0 });
        seconds(0.5f);
        EXPECT_EQ(editorOpen(), c.opens != 0) << c.by;
        if (c.opens != 0) {
            EXPECT_EQ(s->editorValues().kind, c.opens) << c.by;
        } else {
            EXPECT_FLOAT_EQ(mode->getPositionX(), c.restsAt) << c.by;
        }
        EXPECT_FLOAT_EQ(mode->getPositionY(), y) << c.by;
    }
}

TEST_F(Commands, ADragMovesOnlyAcrossAndStopsAtThePictures)
{
    sql("UPDATE config SET tuto = 1;");
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    ButtonCustom* mode = s->soundModeButton();
    const engine::Vec2 start = worldOf(mode);
    // Drives the dispatcher directly instead of through touch(), because the position is read
    // while the finger is still down.
    engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
    touches.touchDown(0, start);
    // 192.5 - 500 would be far left of the holder, so the button stops at 46; the 120 across the
    // other axis is ignored.
    touches.touchMove(0, start + engine::Vec2(-500, 120));
    EXPECT_FLOAT_EQ(mode->getPositionX(), 46) << "the timer picture";
    EXPECT_FLOAT_EQ(mode->getPositionY(), 56) << "no vertical move";
    // The finger comes back by 100 and the button moves 100 from where it stopped, 46 + 100 = 146.
    // Measured from the start of the drag it would be 192.5 - 400 and still sit at 46.
    touches.touchMove(0, start + engine::Vec2(-400, 120));
    EXPECT_FLOAT_EQ(mode->getPositionX(), 146);
    touches.touchUp(0, start + engine::Vec2(-400, 120));
    seconds(0.5f);
    EXPECT_TRUE(editorOpen()) << "146 is within 60 of the left marker at 98";
}

TEST_F(Commands, ATapOnAPictureOpensItsEditorUnlessSomethingIsOver)
{
    enum class On { Alarm, Timer, BesideAlarm };
    enum class Over { Nothing, Editor, Overlay, Prompt };
    struct Case {
        const char* what;
        On on;
        // With { 2, -2 } the finger gets as far as (4, -4) and still taps; with { 0, 8 } it gets
        // 16 away, which is no tap although it lifts only 4 from the start.
        engine::Vec2 by; // how far the finger goes before it lifts
        Over over;
        int opens; // the editor kind afterwards, 0 when none is open
    };
    const Case cases[] = {
        { "alarm picture", On::Alarm, {}, Over::Nothing, 1 },
        { "timer picture", On::Timer, {}, Over::Nothing, 2 },
        { "a finger that trembles a little", On::Alarm, { 2, -2 }, Over::Nothing, 1 },
        { "a finger that wanders off and lifts on the picture", On::Timer, { 0, 8 }, Over::Nothing, 0 },
        { "just right of the alarm picture", On::BesideAlarm, {}, Over::Nothing, 0 },
        { "under the timer's editor", On::Alarm, {}, Over::Editor, 2 },
        { "under the help overlay", On::Alarm, {}, Over::Overlay, 0 },
        { "under the review prompt", On::Timer, {}, Over::Prompt, 0 },
    };
    for (const Case& c : cases) {
        sql(std::string("UPDATE config SET tuto = ") + (c.over == Over::Overlay ? "0" : "1") + ", review = 0;");
        alarmTitle* s = build();
        ASSERT_NE(s, nullptr);
        // The timer's editor is open while the alarm picture is tapped, so a tap that got through
        // would show as kind 1 instead of 2.
        if (c.over == Over::Editor)
            s->goToPopup(2, 0);
        if (c.over == Over::Prompt)
            s->showReviewPrompt();
        seconds(1);
        // Null when no editor is open; otherwise kept to show that the tap did not put a new one
        // in its place.
        const engine::Node* popup = screen()->getChildByTag(alarmTitle::editorPopupTag);
        const engine::Rect alarm = LayerCustom::onoffTouch(s->alarmPicture(), 0);
        const engine::Rect timer = LayerCustom::onoffTouch(s->timerPicture(), 0);
        // If the two areas overlapped, one tap could mean either picture and the cases would prove
        // nothing.
        ASSERT_FALSE(alarm.intersectsRect(timer));
        const engine::Rect& picture = c.on == On::Timer ? timer : alarm;
        // Two units past the right edge, at the same height, to show where the touch area ends.
        const engine::Vec2 at { c.on == On::BesideAlarm ? alarm.maxX() + 2 : picture.midX(), picture.midY() };
        // The finger goes twice `by` and comes back to lift half-way: a tap only if it never went far.
        engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
        touches.touchDown(0, at);
        touches.touchMove(0, at + c.by);
        touches.touchMove(0, at + c.by * 2);
        touches.touchUp(0, at + c.by * 0.5f);
        seconds(0.5f);
        EXPECT_EQ(editorOpen(), c.opens != 0) << c.what;
        EXPECT_EQ(s->editorValues().kind, c.opens) << c.what;
        if (c.over == Over::Editor) {
            EXPECT_EQ(screen()->getChildByTag(alarmTitle::editorPopupTag), popup) << "the same editor stays";
        }
        EXPECT_FLOAT_EQ(s->soundModeButton()->getPositionX(), 192.5f) << c.what << ": the button stays in the middle";
    }
}

TEST_F(Commands, TouchesUnderTheEditorTheOverlayAndThePromptDoNothing)
{
    enum class Over { Editor, Overlay, Prompt };
    for (Over over : { Over::Editor, Over::Overlay, Over::Prompt }) {
        // Two entries give the list rows to tap; without them the row tap below would prove
        // nothing.
        sql(std::string("UPDATE config SET tuto = ") + (over == Over::Overlay ? "0" : "1") + ", review = 0;"
            + record("one", tomorrowAlarm) + record("two", tomorrowAlarm));
        alarmTitle* s = build();
        ASSERT_NE(s, nullptr);
        // The rows slide in first, so that they stand at their places when touched.
        seconds(1.5f);
        if (over == Over::Editor)
            s->goToPopup(1, 0);
        if (over == Over::Prompt)
            s->showReviewPrompt();
        seconds(1);
        const float x = s->soundModeButton()->getPositionX();
        engine::Node* prompt = s->content()->getChildByTag(alarmTitle::characterPromptTag);
        touch(worldOf(prompt));
        // 192.5 + 200 would be far beyond the right-hand limit, so a drag that got through would
        // open the alarm editor.
        touch(worldOf(s->soundModeButton()), { 200, 0 });
        // Under the editor this tap would tell nothing, as an editor is open already.
        if (over != Over::Editor) {
            NodeCustom* row = entry(1);
            ASSERT_NE(row, nullptr);
            touch(row->convertToWorldSpace({ 60, row->getContentSize().height / 2 }));
        }
        seconds(0.5f);
        EXPECT_FALSE(s->dragging());
        EXPECT_FLOAT_EQ(s->soundModeButton()->getPositionX(), x);
        EXPECT_TRUE(MainFakeBridge::commands().empty()) << "no character offered";
        if (over != Over::Editor) {
            EXPECT_FALSE(editorOpen()) << "the list's rows take no tap under the overlay or prompt";
        }
        // The next round starts with no commands noted and no rows but its own two.
        MainFakeBridge::reset();
        sql("DELETE FROM zarvid;");
    }
}

TEST_F(Commands, SavingInRecordingModeWithoutARecordingIsRefused)
{
    ASSERT_NE(openNew(1), nullptr);
    useRecordingMode();
    // The second argument is the minute plus 2: 47 for 45, 17 for 15, 52 for 50. With a time still
    // ahead, the missing recording is the only reason left to refuse.
    rest(406, 47); // 07:45
    // Drops what opening the editor may have sent, so that only the save is judged.
    MainFakeBridge::reset();
    // Button 101 saves, 102 cancels and 604 previews.
    press(101);
    EXPECT_EQ(MainFakeBridge::toasts(), std::vector<std::string> { "No recorded sound. Tap REC button to record sound." });
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 0);
    auto* save = dynamic_cast<engine::ControlButton*>(editorChild(101));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isEnabled()) << "usable again";
}

TEST_F(Commands, SavingANewAlarmWritesItAndThenTellsOfIt)
{
    alarmTitle* s = openNew(1);
    ASSERT_NE(s, nullptr);
    rest(406, 47);
    ASSERT_EQ(values().minute, 45);
    MainFakeBridge::reset();
    press(101);
    // SQLite joins the four columns into one text, so one comparison covers the stored sound,
    // minute and state.
    EXPECT_EQ(textOf("SELECT filePath || '|' || fileName || '|' || minute || '|' || onoff FROM zarvid"),
        "mp3/normal.ogg|normal.ogg|45|1")
        << "MP3 mode with nothing chosen takes the default sound";
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    ASSERT_EQ(MainFakeBridge::toasts().size(), 1u);
    // 14 rather than 15 minutes: the clock has run on a little past 07:30:00 while the editor
    // opened, and leftover seconds are dropped.
    EXPECT_EQ(MainFakeBridge::toasts()[0], "Alarm set for 0days 0hours 14minutes from now");
    EXPECT_EQ(s->lastEffect(), "mp3/done.ogg");
    // The list is back at once, while the editor is only required to be gone after the 1.5 s.
    EXPECT_TRUE(listOnScreen());
    seconds(1.5f);
    EXPECT_FALSE(editorOpen());
    ASSERT_EQ(s->list()->getEntryCount(), 1);
    EXPECT_EQ(entry(1)->getDict()->intForKey("rowid"), 1);
    EXPECT_EQ(entry(1)->getDict()->stringForKey("path"), "mp3/normal.ogg");
}

TEST_F(Commands, APassedOneShotIsRefusedAndNothingIsWritten)
{
    ASSERT_NE(openNew(1), nullptr);
    rest(406, 17); // 07:15 today
    MainFakeBridge::reset();
    press(101);
    EXPECT_EQ(MainFakeBridge::toasts(), std::vector<std::string> { "Set the later time." });
    // Nothing was stored, so there is nothing to disarm, unlike a stored entry switched on too
    // late, which does get a disarm command.
    EXPECT_TRUE(MainFakeBridge::commands().empty());
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 0);
    EXPECT_TRUE(editorOpen());
}

TEST_F(Commands, SavingAnEditedEntryRewritesItAndFlipsItsRow)
{
    alarmTitle* s = openEntry(record("old", tomorrowAlarm) + record("other", tomorrowAlarm), 2);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(values().editing);
    rest(406, 52); // 07:50
    MainFakeBridge::reset();
    press(101);
    // Only the opened entry may change: no row is added, and the neighbour with the same fields
    // keeps 45.
    EXPECT_EQ(number("SELECT minute FROM zarvid WHERE rowid = 2"), 50);
    EXPECT_EQ(number("SELECT minute FROM zarvid WHERE rowid = 1"), 45);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 2);
    // A changed entry has its own sound, different from done.ogg for a new one.
    EXPECT_EQ(s->lastEffect(), "mp3/changed.ogg");
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 2, 1 } }));
    seconds(1.5f);
    EXPECT_EQ(s->list()->getEntryCount(), 2);
    EXPECT_EQ(entry(2)->getDict()->intForKey("minute"), 50);
}

TEST_F(Commands, ARefusedWriteKeepsTheEditorTheListAndTheDatabase)
{
    // A database that takes no writes: another process holds it locked, or it is full.
    const char* faults[] = { "BEGIN EXCLUSIVE;",
        "CREATE TRIGGER full BEFORE INSERT ON zarvid BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;" };
    for (const char* fault : faults) {
        alarmTitle* s = openNew(1);
        ASSERT_NE(s, nullptr);
        rest(406, 47);
        // A second connection sets the fault once the editor is open, so loading is not disturbed
        // and only the save meets it.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(store::databasePath().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, fault, nullptr, nullptr, nullptr), SQLITE_OK);
        MainFakeBridge::reset();
        press(101);
        sqlite3_exec(holder, "ROLLBACK; DROP TRIGGER IF EXISTS full;", nullptr, nullptr, nullptr);
        // With the holder closed its lock is gone; the checks below read through other
        // connections, which an exclusive lock could turn away.
        sqlite3_close(holder);
        EXPECT_EQ(MainFakeBridge::toasts(), std::vector<std::string> { "Could not save the change. Please try again." }) << fault;
        // The write comes before the arming, so a failed write must leave the bridge untouched.
        EXPECT_TRUE(MainFakeBridge::commands().empty()) << "nothing armed";
        EXPECT_TRUE(editorOpen());
        EXPECT_EQ(s->list()->getEntryCount(), 0);
        EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 0);
        EXPECT_EQ(textOf("PRAGMA integrity_check"), "ok");
        auto* save = dynamic_cast<engine::ControlButton*>(editorChild(101));
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->isEnabled()) << "the save can be tried again";
    }
}

TEST_F(Commands, CancelDeletesOnlyARecordingMadeForANewEntry)
{
    const std::filesystem::path made = putOnPhone("/sdcard/.tovilo_alarm/rec 1.wav");
    ASSERT_NE(openNew(1), nullptr);
    useRecordingMode();
    // Takes the recorder's part and reports a finished recording, with its path and its name.
    screen()->musicComplete("/sdcard/.tovilo_alarm/rec 1.wav", "rec 1");
    press(102);
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(listOnScreen());
    EXPECT_EQ(values().soundPath, "") << "the working values are reset";

    const std::filesystem::path kept = putOnPhone("/sdcard/.tovilo_alarm/rec 2.wav");
    // Inserted by hand because the record has to name this file as its sound; the remaining fields
    // are those of tomorrowAlarm.
    sql("INSERT INTO zarvid VALUES ('memo', 'rec 2', '/sdcard/.tovilo_alarm/rec 2.wav', " + std::string(tomorrowAlarm) + ");");
    build();
    seconds(1.5f);
    NodeCustom* row = entry(1);
    ASSERT_NE(row, nullptr);
    // A tap on the left part of the row, at mid-height, opens the entry for editing.
    touch(row->convertToWorldSpace({ 60, row->getContentSize().height / 2 }));
    seconds(2);
    ASSERT_TRUE(values().editing);
    press(102);
    EXPECT_TRUE(std::filesystem::exists(kept)) << "an edited entry keeps its recording";
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 1);
}

TEST_F(Commands, ThePreviewPlaysOnceAndASecondTapStopsIt)
{
    ASSERT_NE(openNew(1), nullptr);
    engine::AudioEngine& audio = engine::AudioEngine::get();
    ASSERT_TRUE(audio.isAvailable()) << "the tests run with SDL's dummy sound device";
    // Nothing has been chosen, so the default sound plays.
    press(604);
    EXPECT_EQ(audio.getBackgroundMusicPath(), "mp3/normal.ogg");
    EXPECT_FALSE(audio.isBackgroundMusicLooped());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    press(604);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    auto* preview = dynamic_cast<engine::ControlButton*>(editorChild(604));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isEnabled());
}

TEST_F(Commands, ATimerPausedAndResumedKeepsItsTimeLeft)
{
    // Ends 1 d 2 h 3 min 4 s after the pinned 07:30:00: Tuesday 09:33:04.
    sql("UPDATE config SET tuto = 1;" + record("tea", "2, 0, 2026, 3, 3, 9, 33, 4, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0"));
    engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->getCheck());
    // The 1.5 s of sliding moved the clock, so it is pinned again; otherwise the time left would
    // come out short of 1 d 2 h 3 min 4 s.
    engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
    toggle->setClicked();
    // The four time-left columns, then year, month, day and onoff run together: all 0, as a paused
    // timer has no end.
    EXPECT_EQ(textOf("SELECT offDay || ' ' || offHour || ' ' || offMinute || ' ' || offSecond || ' ' || year || month || day || "
                     "onoff FROM zarvid"),
        "1 2 3 4 0000");
    EXPECT_EQ(MainFakeBridge::commands().back(), std::make_pair(1, 0));

    // Ten minutes of pause push the end back by ten minutes, from 09:33:04 to 09:43:04. The
    // numbers come out unpadded, hence 9:43:4, and the closing 00001 is four zeros of time left
    // and the entry switched on.
    engine::Clock::pinLocal(2026, 3, 2, 7, 40, 0);
    toggle->setClicked();
    // 07:40:00 + 1 d 2 h 3 min 4 s.
    EXPECT_EQ(textOf("SELECT year || '-' || month || '-' || day || ' ' || hour24 || ':' || minute || ':' || second || ' ' || "
                     "offDay || offHour || offMinute || offSecond || onoff FROM zarvid"),
        "2026-3-3 9:43:4 00001");
    EXPECT_EQ(MainFakeBridge::commands().back(), std::make_pair(1, 1));
    EXPECT_EQ(s->timerPositions(), std::vector<std::int32_t> { 1 });
}

TEST_F(Commands, ASwitchTheDatabaseRefusesGoesBack)
{
    // The trigger makes updates of the entries fail, while reading them and writing the config
    // table go on working.
    sql("UPDATE config SET tuto = 1;" + record("one", tomorrowAlarm)
        + "CREATE TRIGGER refuse BEFORE UPDATE ON zarvid BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
    ASSERT_NE(build(), nullptr);
    seconds(1.5f);
    auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
    ASSERT_NE(toggle, nullptr);
    MainFakeBridge::reset();
    // Switching off fails at the write, so the switch goes back on and no disarm command is sent;
    // the alarm stays as the database has it.
    toggle->setClicked();
    EXPECT_TRUE(toggle->getCheck()) << "shows what the database holds";
    EXPECT_EQ(entry(1)->getDict()->intForKey("onoff"), 1);
    EXPECT_TRUE(MainFakeBridge::commands().empty());
    EXPECT_EQ(MainFakeBridge::toasts(), std::vector<std::string> { "Could not save the change. Please try again." });
}

TEST_F(Commands, DeletingTakesTwoTapsInARow)
{
    const std::filesystem::path recording = putOnPhone("/sdcard/.tovilo_alarm/rec 3.wav");
    sql("UPDATE config SET tuto = 1;" + record("one", tomorrowAlarm)
        + "INSERT INTO zarvid VALUES ('two', 'rec 3', '/sdcard/.tovilo_alarm/rec 3.wav', " + tomorrowAlarm + ");");
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    auto* remove = dynamic_cast<ButtonCustom*>(entry(2)->getChildByTag(alarmTitle::deleteTag));
    ASSERT_NE(remove, nullptr);
    // The point is taken once and reused, so the three taps hit the very same spot.
    const engine::Vec2 onDelete = worldOf(remove);

    touch(onDelete);
    EXPECT_TRUE(remove->getCheck()) << "armed";
    touch(worldOf(s->content()->getChildByTag(alarmTitle::listFrameTag)) + engine::Vec2(0, 300)); // above the list
    EXPECT_FALSE(remove->getCheck()) << "disarmed by a touch elsewhere";
    touch(onDelete);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 2) << "the first tap after the disarming only arms";
    EXPECT_TRUE(MainFakeBridge::commands().empty());

    touch(onDelete);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid WHERE rowid = 2"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 1);
    EXPECT_EQ(MainFakeBridge::commands(), (std::vector<std::pair<int, int>> { { 2, 0 } }));
    // With the record gone its recording is deleted as well.
    EXPECT_FALSE(std::filesystem::exists(recording));
    EXPECT_EQ(s->lastEffect(), "mp3/mon_delete.ogg");
    seconds(1);
    EXPECT_EQ(s->list()->getEntryCount(), 1);
}

TEST_F(Commands, SwitchingOnAOneShotChecksItsMomentAsAWhole)
{
    struct Case {
        const char* fields; // switched off
        bool staysOn;
        std::vector<std::pair<int, int>> commands;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        // Exactly 15 minutes ahead: no seconds left over, still ahead.
        { "1, 0, 2026, 3, 2, 7, 45, 0, 0, 7, 0,0,0,0,0,0,0, 0, 0,0,0,0", true, { { 1, 1 } },
            { "Alarm set for 0days 0hours 15minutes from now" } },
        { "1, 0, 2026, 3, 2, 7, 15, 0, 0, 7, 0,0,0,0,0,0,0, 0, 0,0,0,0", false, { { 1, 0 } }, { "Set the later time." } },
    };
    for (const Case& c : cases) {
        // The emptied table hands out rowid 1 again, the rowid that both cases expect in their
        // commands.
        sql("DELETE FROM zarvid; UPDATE config SET tuto = 1;" + record("one", c.fields));
        engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
        ASSERT_NE(build(), nullptr);
        seconds(1.5f);
        // Pinned a second time because the wait above moved the clock; the sentence then says
        // exactly 15 minutes, with nothing dropped.
        engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
        auto* toggle = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::switchTag));
        ASSERT_NE(toggle, nullptr);
        ASSERT_FALSE(toggle->getCheck());
        MainFakeBridge::reset();
        toggle->setClicked();
        EXPECT_EQ(toggle->getCheck(), c.staysOn) << c.fields;
        EXPECT_EQ(number("SELECT onoff FROM zarvid"), c.staysOn ? 1 : 0) << c.fields;
        EXPECT_EQ(MainFakeBridge::commands(), c.commands) << c.fields;
        EXPECT_EQ(MainFakeBridge::toasts(), c.toasts) << c.fields;
    }
}

TEST_F(Commands, ADeletionTheDatabaseRefusesKeepsTheRowAndItsRecording)
{
    const std::filesystem::path recording = putOnPhone("/sdcard/.tovilo_alarm/rec 6.wav");
    sql("UPDATE config SET tuto = 1; INSERT INTO zarvid VALUES ('one', 'rec 6', '/sdcard/.tovilo_alarm/rec 6.wav', "
        + std::string(tomorrowAlarm) + ");"
        + "CREATE TRIGGER refuse BEFORE DELETE ON zarvid BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
    alarmTitle* s = build();
    ASSERT_NE(s, nullptr);
    seconds(1.5f);
    auto* remove = dynamic_cast<ButtonCustom*>(entry(1)->getChildByTag(alarmTitle::deleteTag));
    ASSERT_NE(remove, nullptr);
    // The first tap arms the button, the second asks for the deletion, which the trigger aborts.
    touch(worldOf(remove));
    touch(worldOf(remove));
    seconds(1);
    EXPECT_EQ(number("SELECT count(*) FROM zarvid"), 1);
    // The file must outlive a failed deletion, since the record that names it is still there.
    EXPECT_TRUE(std::filesystem::exists(recording));
    EXPECT_TRUE(MainFakeBridge::commands().empty()) << "not disarmed";
    EXPECT_EQ(MainFakeBridge::toasts(), std::vector<std::string> { "Could not save the change. Please try again." });
    EXPECT_EQ(s->list()->getEntryCount(), 1);
}
