/*
 * Exports a database with 13 entries of every kind and imports the text again, either into a
 * second folder or back into the same database. The entries are then read from both sides and
 * compared, with the row numbers left out where two databases meet. UIDs tie the two directions
 * together: an export gives them to the entries, and an import finds its entry by them. Other
 * tests look into the exported text itself, or change it as another calendar would before
 * importing it.
 */
#include "CalendarFixture.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// Every field but the rowid, so that two databases compare entry for entry.
std::vector<store::AlarmRecord> recordsOf(const std::vector<store::CalendarEntry>& entries)
{
    std::vector<store::AlarmRecord> records;
    for (const store::CalendarEntry& entry : entries) {
        records.push_back(entry.record);
        records.back().rowid = 0;
    }
    return records;
}

// Keeps the order of the entries and also the empty UIDs, so that lists compare place by place and
// entries without a UID can be counted.
std::vector<std::string> uidsOf(const std::vector<store::CalendarEntry>& entries)
{
    std::vector<std::string> uids;
    for (const store::CalendarEntry& entry : entries)
        uids.push_back(entry.uid);
    return uids;
}

const char* const ownSounds[] = { "/sdcard/.tovilo_alarm/rec1.m4a", "/sdcard/Music/song.mp3" };

class CalendarRoundTripTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the rows below go into the database it prepares.
        CalendarFixture::SetUp();
        first = store::databasePath();
        exec(first, everyKindSql());
        for (const char* sound : ownSounds)
            writeBytes(phoneFile(sound), "sound");
    }

    // Kept as a path of its own because useFolder() moves a test on to another folder while this
    // database must still be read.
    std::string first;
};

TEST_F(CalendarRoundTripTest, EveryKindComesBackFieldForFieldWhenItsSoundFilesCameToo)
{
    const std::string text = exported(first);
    const std::string second = useFolder("second");
    // The sound files are written again after the move to the second folder and before the import
    // looks for them. The next test leaves out this step and gets the built-in sound instead.
    for (const char* sound : ownSounds)
        writeBytes(phoneFile(sound), "sound");
    const calendar::ImportResult result = imported(second, text);
    ASSERT_TRUE(result.ok) << result.error;
    const auto before = entriesOf(first);
    const auto after = entriesOf(second);
    ASSERT_EQ(before.size(), 13u);
    EXPECT_EQ(recordsOf(after), recordsOf(before));
    // The new database names its entries by the same UIDs, so its own export would update the first one's events.
    EXPECT_EQ(uidsOf(after), uidsOf(before));
    for (const calendar::ImportLine& line : result.plan.lines)
        EXPECT_EQ(line.outcome, calendar::ImportLine::Outcome::Added) << line.uid << ": " << line.detail;
}

TEST_F(CalendarRoundTripTest, AnEntryWhoseSoundFileStayedBehindRingsTheBuiltInSoundAndTheReportSaysSo)
{
    const std::string text = exported(first);
    const std::string second = useFolder("second");
    const calendar::ImportResult result = imported(second, text);
    ASSERT_TRUE(result.ok) << result.error;
    // The expectation is built from the first database, so apart from the sound's name and path
    // every field must still come through unchanged.
    auto expected = recordsOf(entriesOf(first));
    for (store::AlarmRecord& record : expected) {
        // A leading slash marks a file of the person's own; a built-in sound has a relative path
        // such as mp3/normal.ogg.
        if (record.filePath.front() == '/') {
            record.fileName = store::defaultSoundName;
            record.filePath = store::defaultSoundPath;
        }
    }
    EXPECT_EQ(recordsOf(entriesOf(second)), expected);
    const std::string report = calendar::reportOf(result.plan);
    for (const char* sound : ownSounds)
        EXPECT_NE(report.find(std::string("its sound ") + sound + " is not here"), std::string::npos) << report;
}

TEST_F(CalendarRoundTripTest, ASecondExportNamesEveryEntryByTheSameUid)
{
    const std::string once = exported(first);
    const auto uids = uidsOf(entriesOf(first));
    // No entry may lack a UID, and the set below, which drops duplicates, must stay as large as
    // the list: no two entries share one.
    EXPECT_EQ(std::count(uids.begin(), uids.end(), std::string()), 0);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    EXPECT_EQ(exported(first), once);
}

TEST_F(CalendarRoundTripTest, ImportingItsOwnExportUpdatesEveryEntryAndAddsNone)
{
    const std::string text = exported(first);
    // Read after the export, because that is what gives the entries their UIDs; read earlier, they
    // would not match the state the import finds.
    const auto before = entriesOf(first);
    const calendar::ImportResult result = imported(first, text);
    ASSERT_TRUE(result.ok) << result.error;
    for (const calendar::ImportLine& line : result.plan.lines)
        EXPECT_EQ(line.outcome, calendar::ImportLine::Outcome::Updated) << line.uid << ": " << line.detail;
    const auto after = entriesOf(first);
    EXPECT_EQ(after.size(), before.size());
    // The size check above does not stop the test, so the loop is bounded by both lists. The
    // records are compared with their rowid here, as an update must keep the row.
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        EXPECT_EQ(after[i].record, before[i].record);
        EXPECT_EQ(after[i].uid, before[i].uid);
    }
}

TEST_F(CalendarRoundTripTest, AnEventChangedInACalendarUpdatesItsEntry)
{
    std::string text = exported(first);
    const std::string summary = "SUMMARY:Gym";
    ASSERT_NE(text.find(summary), std::string::npos);
    text.replace(text.find(summary), summary.size(), "SUMMARY:Swimming");
    // The calendar moved the weekly event to Tuesdays and Thursdays at 20:00 and left the app's own fields as they were.
    const std::string rule = "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\n";
    const std::size_t at = text.find(rule);
    ASSERT_NE(at, std::string::npos);
    // Searching backwards from the rule finds the DTSTART of the same event; this relies on the
    // exporter writing DTSTART before RRULE.
    const std::size_t start = text.rfind("DTSTART:", at);
    // Everything from DTSTART up to the end of the rule's line is replaced. 3 March 2026 is a
    // Tuesday, so the new start agrees with BYDAY=TU,TH.
    text.replace(start, at + rule.size() - start, "DTSTART:20260303T200000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\n");
    const calendar::ImportResult result = imported(first, text);
    ASSERT_TRUE(result.ok) << result.error;
    const auto entries = entriesOf(first);
    ASSERT_EQ(entries.size(), 13u);
    // The Gym entry is the seventh that everyKindSql() inserts, and an update leaves it in that
    // place.
    const store::AlarmRecord& gym = entries[6].record;
    EXPECT_EQ(gym.memo, "Swimming");
    // The week starts on Sunday at index 0, so Tuesday is index 2 and Thursday index 4.
    EXPECT_EQ(gym.time.weekdays, (std::array<int, 7> { 0, 0, 1, 0, 1, 0, 0 }));
    EXPECT_EQ(gym.time.hour24, 20);
    // The hour is stored in both forms, and both must follow the change: 20 becomes 8 with ampm 1.
    EXPECT_EQ(gym.time.hour12, 8);
    EXPECT_EQ(gym.time.ampm, 1);
}

TEST_F(CalendarRoundTripTest, ASwitchedOffEntryCarriesNoAlarmForOtherCalendarsToRing)
{
    const std::string text = exported(first);
    for (const char* memo : { "SUMMARY:Nap", "SUMMARY:Pasta" }) {
        // The summary lies inside its event, so the search goes back to the nearest BEGIN and then
        // forward to the END. Without this cut, the alarms of other events would be found too.
        const std::size_t begin = text.rfind("BEGIN:VEVENT", text.find(memo));
        const std::size_t end = text.find("END:VEVENT", begin);
        const std::string event = text.substr(begin, end - begin);
        EXPECT_EQ(event.find("BEGIN:VALARM"), std::string::npos) << event;
        // With the alarm gone, this property is what carries the switched-off state to the next
        // import.
        EXPECT_NE(event.find("X-ZARVID-SWITCH:OFF"), std::string::npos) << event;
    }
    // One day, 2 hours, 3 minutes and 4 seconds, which is 93784 seconds left on the timer.
    EXPECT_NE(text.find("X-ZARVID-TIMER-LEFT:P1DT2H3M4S"), std::string::npos) << text;
}

TEST_F(CalendarRoundTripTest, OnlyASoundFileOfThePersonsOwnIsNamedByItsPath)
{
    const std::string text = exported(first);
    for (const char* sound : ownSounds)
        EXPECT_NE(text.find(std::string("X-ZARVID-SOUND-PATH:") + sound), std::string::npos) << sound;
    EXPECT_EQ(text.find(std::string("X-ZARVID-SOUND-PATH:") + store::defaultSoundPath), std::string::npos);
    // Another calendar plays the person's file itself.
    std::string unfolded = text;
    // A fold is CRLF and a space, three characters put in to break a long line, and it may split
    // the path. The search resumes at the same position, since the text has closed up there.
    for (std::size_t fold = unfolded.find("\r\n "); fold != std::string::npos; fold = unfolded.find("\r\n ", fold))
        unfolded.erase(fold, 3);
    EXPECT_NE(unfolded.find("ATTACH:file://" + phoneFile("/sdcard/Music/song.mp3")), std::string::npos) << text;
}

TEST_F(CalendarRoundTripTest, AnEntryThatNeverRingsIsLeftOutAndSaidSo)
{
    exec(first,
        "insert into zarvid values ('No day', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 2026, 3, 2, 8, 0, 0, 0, 8, 0, 0, 0, 0, 0, "
        "0, 0, 1, 0, 0, 0, 0)");
    // Calls the exporter directly because the test needs the event count and the notes, not just
    // the text.
    calendar::ExportResult result;
    std::string error;
    ASSERT_TRUE(calendar::exportDatabase(first, now, result, error)) << error;
    // The database now holds 14 entries; the count covers only those written.
    EXPECT_EQ(result.events, 13);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes.front().find("\"No day\" left out"), std::string::npos) << result.notes.front();
    EXPECT_EQ(result.text.find("No day"), std::string::npos);
}

} // namespace
