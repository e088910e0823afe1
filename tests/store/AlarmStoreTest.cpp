/*
 * Exercises the alarm table and the settings row against a real SQLite file. Each test works on a
 * newly installed database or on a path where none exists, writes through the store's functions
 * and reads back through them or by direct SQL. The clock is pinned because loading the list
 * compares one-shot alarms with the present and writes the expired ones back as off. Defaults
 * passed to the readers are chosen to differ from the stored values, so a failed read can be told
 * from a real one.
 */
#include "store/AlarmStore.h"

#include "store/RowDictionary.h"
#include "store/SettingsStore.h"

#include "StoreFixture.h"

#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace store;

AlarmRecord oneShot(int year, int month, int day, int hour, int minute = 0)
{
    AlarmRecord r;
    r.memo = "memo";
    r.fileName = defaultSoundName;
    r.filePath = defaultSoundPath;
    r.time.altimer = 1;
    r.time.year = year;
    r.time.month = month;
    r.time.day = day;
    r.time.hour24 = hour;
    r.time.minute = minute;
    // Midnight and noon are both 12 on a twelve-hour clock: hour 0 gives 12 with ampm 0, hour 12
    // gives 12 with ampm 1, and hour 21 gives 21 % 12 = 9 with ampm 1.
    r.time.hour12 = hour % 12 == 0 ? 12 : hour % 12;
    r.time.ampm = hour >= 12 ? 1 : 0;
    return r;
}

// Every row as a record, through the list load.
std::vector<AlarmRecord> listed(const std::string& path)
{
    std::vector<AlarmRecord> records;
    loadAlarmList(path, [&](engine::Dictionary* row, int position) {
        EXPECT_EQ(position, static_cast<int>(records.size()) + 1);
        records.push_back(recordFromRowDictionary(*row));
    });
    return records;
}

class AlarmStore : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        path = installDatabase();
        // Against this moment, 1 March 2014 at 10:00, the alarms of 2 March are still to come and
        // those of February have passed.
        engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
    }
    std::string path;
};

TEST_F(AlarmStore, UserTextWithQuotesAndSqlIsStoredAndReadBackUnchanged)
{
    AlarmRecord record = oneShot(2014, 3, 2, 8);
    // Each part could break a statement put together from text: the quotes end a literal, -- hides
    // the rest, and %s and ? could be taken as placeholders. The three escaped bytes are one UTF-8
    // letter.
    record.memo = "it's \"Mum's\" day'); drop table zarvid; -- \xEA\xB0\x80 %s ?";
    record.fileName = "O'Neil \"live\".mp3";
    record.filePath = "/sdcard/Music/a'b;\".mp3";
    ASSERT_TRUE(insertAlarm(path, record));
    int rowid = selectLastRowid(path);
    EXPECT_EQ(rowid, 1);

    std::vector<AlarmRecord> rows = listed(path);
    ASSERT_EQ(rows.size(), 1u);
    // A new row comes back with its rowid and switched on, so both are set here before the whole
    // records are compared.
    record.rowid = rowid;
    record.time.onoff = 1;
    EXPECT_EQ(rows[0], record);

    std::string memo, filePath;
    int altimer = 0;
    selectRingingEntry(path, rowid, memo, filePath, altimer);
    EXPECT_EQ(memo, record.memo);
    EXPECT_EQ(filePath, record.filePath);
    EXPECT_EQ(altimer, 1);

    // Run as SQL, this memo would set review to 1. The 0 read below comes from the row, as the
    // default passed in is -1.
    record.memo = "second'; update config set review=1; --";
    ASSERT_TRUE(updateAlarm(path, rowid, record));
    EXPECT_EQ(listed(path).at(0).memo, record.memo);
    EXPECT_EQ(readReview(path, -1), 0);
}

TEST_F(AlarmStore, EmptyTableListsNothingAndWritesNothing)
{
    // Comparing the whole file also catches a write that leaves the rows as they were.
    std::vector<char> before = bytesOf(path);
    int calls = 0;
    EXPECT_EQ(loadAlarmList(path, [&](engine::Dictionary*, int) { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(selectLastRowid(path, -1), -1);
}

TEST_F(AlarmStore, ExpiredOneShotIsListedOffAndStaysOffAfterAReopen)
{
    AlarmRecord past = oneShot(2014, 2, 28, 8);
    AlarmRecord future = oneShot(2014, 3, 2, 8);
    AlarmRecord daily = oneShot(2013, 1, 99, 8); // a past year and month never expire a daily alarm
    AlarmRecord broken = oneShot(2014, 2, 31, 8); // a stored date the calendar rejects counts as passed
    for (const AlarmRecord& r : { past, future, daily, broken })
        ASSERT_TRUE(insertAlarm(path, r));

    std::vector<AlarmRecord> first = listed(path);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].time.onoff, 0);
    EXPECT_EQ(first[1].time.onoff, 1);
    EXPECT_EQ(first[2].time.onoff, 1);
    EXPECT_EQ(first[3].time.onoff, 0);
    // The writes happened after the read finished, so they took effect.
    EXPECT_EQ(query(path, "select onoff from zarvid order by rowid"), (std::vector<std::string> { "0", "1", "1", "0" }));

    std::vector<AlarmRecord> second = listed(path);
    EXPECT_EQ(second[0].time.onoff, 0);
    EXPECT_EQ(second[3].time.onoff, 0);
}

TEST_F(AlarmStore, SwitchPauseAndResumeAreWritten)
{
    AlarmRecord timer = oneShot(2014, 3, 2, 12, 3);
    timer.time.altimer = 2;
    timer.time.second = 30;
    ASSERT_TRUE(insertAlarm(path, timer));
    ASSERT_TRUE(insertAlarm(path, oneShot(2014, 3, 2, 8)));

    EXPECT_TRUE(updateOnOff(path, 2, false));
    EXPECT_EQ(query(path, "select onoff from zarvid where rowid=2"), std::vector<std::string> { "0" });
    EXPECT_TRUE(updateOnOff(path, 2, true));
    EXPECT_EQ(query(path, "select onoff from zarvid where rowid=2"), std::vector<std::string> { "1" });

    // The time left on the timer, 1 day 2:03:30, goes into the off fields. The eight zeros
    // expected below are the columns from year to hour12, cleared while the timer is paused.
    schedule::AlarmTime paused;
    paused.offDay = 1;
    paused.offHour = 2;
    paused.offMinute = 3;
    paused.offSecond = 30;
    EXPECT_TRUE(setTimerOff(path, 1, paused));
    EXPECT_EQ(query(path,
                  "select year||month||day||hour24||minute||second||ampm||hour12||'/'||offDay||','||offHour||','||"
                  "offMinute||','||offSecond from zarvid where rowid=1"),
        std::vector<std::string> { "00000000/1,2,3,30" });

    schedule::AlarmTime resumed;
    resumed.year = 2014;
    resumed.month = 3;
    resumed.day = 6;
    resumed.hour24 = 21;
    resumed.minute = 3;
    resumed.second = 30;
    resumed.ampm = 1;
    resumed.hour12 = 9;
    // Resuming writes the new end time and clears the four off columns, which are the 0000 after
    // the slash.
    EXPECT_TRUE(setTimerOn(path, 1, resumed));
    EXPECT_EQ(query(path,
                  "select year||'-'||month||'-'||day||' '||hour24||':'||minute||':'||second||' '||ampm||' '||hour12||"
                  "'/'||offDay||offHour||offMinute||offSecond from zarvid where rowid=1"),
        std::vector<std::string> { "2014-3-6 21:3:30 1 9/0000" });
    // The other row is untouched.
    EXPECT_EQ(query(path, "select day from zarvid where rowid=2"), std::vector<std::string> { "2" });
}

TEST_F(AlarmStore, DeleteRemovesOnlyTheAppsOwnRecordings)
{
    auto& files = engine::FileUtils::get();
    struct Case {
        const char* soundPath;
        bool removed;
    };
    const Case cases[] = {
        { "/sdcard/.tovilo_alarm/rec_1.3gp", true },
        { "/sdcard/Music/song.mp3", false },
        // A stored path must not lead out of the recording folder.
        { "/sdcard/.tovilo_alarm/../Music/keep.mp3", false },
    };
    for (const Case& c : cases) {
        // The device path is mapped to a real file, which must exist first or the check after the
        // delete would prove nothing.
        writeBytes(files.mapDevicePath(c.soundPath), "sound");
        AlarmRecord record = oneShot(2014, 3, 2, 8);
        record.filePath = c.soundPath;
        ASSERT_TRUE(insertAlarm(path, record));
        int rowid = selectLastRowid(path);
        EXPECT_TRUE(deleteAlarm(path, rowid)) << c.soundPath;
        EXPECT_EQ(fs::exists(files.mapDevicePath(c.soundPath)), !c.removed) << c.soundPath;
        EXPECT_EQ(query(path, "select count(*) from zarvid where rowid=" + std::to_string(rowid)),
            std::vector<std::string> { "0" });
    }
    // The built-in sound is a resource and is never touched.
    ASSERT_TRUE(insertAlarm(path, oneShot(2014, 3, 2, 8)));
    EXPECT_TRUE(deleteAlarm(path, selectLastRowid(path)));
    EXPECT_TRUE(files.isFileExist(packaged));
    // No row has this rowid, and a delete that finds nothing to remove reports false.
    EXPECT_FALSE(deleteAlarm(path, 999));
}

TEST_F(AlarmStore, RatingPromptIsDueFromTheSecondEntryUntilAccepted)
{
    // Asked with no, one and two alarms stored: only the second makes the prompt due. Accepting
    // sets review to 1, which ends it though both alarms are still there.
    EXPECT_FALSE(isRatingPromptDue(path));
    ASSERT_TRUE(insertAlarm(path, oneShot(2014, 3, 2, 8)));
    EXPECT_FALSE(isRatingPromptDue(path));
    ASSERT_TRUE(insertAlarm(path, oneShot(2014, 3, 3, 8)));
    EXPECT_TRUE(isRatingPromptDue(path));
    EXPECT_TRUE(acceptRatingPrompt(path));
    EXPECT_EQ(readReview(path), 1);
    EXPECT_FALSE(isRatingPromptDue(path));
}

TEST_F(AlarmStore, SettingsRow)
{
    EXPECT_EQ(readTuto(path, -1), 0);
    EXPECT_TRUE(dismissHelpOverlay(path));
    EXPECT_EQ(readTuto(path, -1), 1);
    // An existing row wins over the fallback even when its text is empty, and the NULL set below
    // reads as empty too.
    EXPECT_EQ(readCharacter(path, "fallback"), "");
    EXPECT_TRUE(saveCharacter(path, "Kim's \"cat\"'); --"));
    EXPECT_EQ(readCharacter(path), "Kim's \"cat\"'); --");
    exec(path, "update config set character=NULL");
    EXPECT_EQ(readCharacter(path, "fallback"), "");
    // A settings table without its row leaves the caller's values.
    exec(path, "delete from config");
    EXPECT_EQ(readTuto(path, 5), 5);
    EXPECT_FALSE(isRatingPromptDue(path));
}

TEST_F(AlarmStore, MissingDatabaseKeepsEveryDefault)
{
    const std::string missing = root + "/elsewhere/zarvid.sqlite";
    EXPECT_FALSE(insertAlarm(missing, oneShot(2014, 3, 2, 8)));
    EXPECT_EQ(selectLastRowid(missing, -3), -3);
    EXPECT_EQ(loadAlarmList(missing, [](engine::Dictionary*, int) { ADD_FAILURE(); }), 0);
    EXPECT_FALSE(updateOnOff(missing, 1, true));
    EXPECT_FALSE(deleteAlarm(missing, 1));
    EXPECT_EQ(readTuto(missing, 4), 4);
    EXPECT_EQ(readCharacter(missing, "c"), "c");
    EXPECT_FALSE(saveCharacter(missing, "x"));
    // selectRingingEntry writes through references, so these are filled beforehand: a failed read
    // must leave them alone, and joined they still give mp9.
    std::string memo = "m";
    std::string soundPath = "p";
    int kind = 9;
    selectRingingEntry(missing, 1, memo, soundPath, kind);
    EXPECT_EQ(memo + soundPath + std::to_string(kind), "mp9");
    // A failed call must not leave a new folder or an empty database behind.
    EXPECT_FALSE(fs::exists(root + "/elsewhere"));
}

} // namespace

namespace {

// Every reader of a rowid (the list, the command pair, the Java part) carries
// 32 bits: a save that SQLite would give the rowid 2^31 is refused, not cut short.
TEST_F(AlarmStore, ASaveThatWouldNeedARowidBeyond32BitsIsRefused)
{
    const std::string path = installDatabase();
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    AlarmRecord record;
    record.memo = "last";
    record.time.altimer = 1;
    exec(path, "insert into zarvid (rowid, memo, altimer) values (2147483646, 'before', 1)");
    // SQLite takes the largest rowid plus one: 2147483646 + 1 = 2^31 - 1 still fits a signed
    // 32-bit number, and the save after it would need 2^31.
    ASSERT_TRUE(insertAlarm(path, record));
    EXPECT_EQ(selectLastRowid(path), 2147483647);
    EXPECT_FALSE(insertAlarm(path, record));
    EXPECT_EQ(query(path, "select count(*) from zarvid"), std::vector<std::string> { "2" });
    // A rowid beyond them, made by another hand, is not passed on as another one.
    exec(path, "insert into zarvid (rowid, memo, altimer) values (4294967297, 'beyond', 1)");
    // 4294967297 is 2^32 + 1 and cut to 32 bits would read as rowid 1, the id of another row, so
    // the caller's default comes back instead.
    EXPECT_EQ(selectLastRowid(path, -1), -1);
    engine::setLogSink({});
}

} // namespace
