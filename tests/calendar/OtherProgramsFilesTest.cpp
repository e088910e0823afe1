/*
 * Imports sample files as other calendar programs write them and checks, event by event, whether
 * each was added or skipped and what the report says about it. The added ones are then read back
 * from the database and described again, so the report and the stored entries must agree. Further
 * tests follow one event with a foreign time zone, first for the note about the move and then
 * under a different local zone.
 */
#include "CalendarFixture.h"

#include "calendar/EntryDescription.h"

namespace {

using Outcome = calendar::ImportLine::Outcome;

struct Expected {
    const char* uid;
    Outcome outcome;
    // For an added event this text does double duty: the description of the stored entry must also
    // start with it, so it has to begin with the rhythm or date.
    const char* detail; // what the report line must hold
};

struct FileCase {
    const char* file;
    // One for each event, skipped ones included, in the order of the file.
    std::vector<Expected> lines;
};

class OtherProgramsFilesTest : public CalendarFixture, public ::testing::WithParamInterface<FileCase> { };

TEST_P(OtherProgramsFilesTest, AddsWhatTheAppCanRingAndSaysWhyNotForTheRest)
{
    const FileCase& given = GetParam();
    const std::string database = store::databasePath();
    const calendar::ImportResult result = imported(database, fixture(given.file));
    ASSERT_TRUE(result.ok) << result.error;
    const std::string report = calendar::reportOf(result.plan);
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(result.plan.lines.size(), given.lines.size()) << report;
    std::vector<std::string> added;
    for (std::size_t i = 0; i < given.lines.size(); ++i) {
        const calendar::ImportLine& line = result.plan.lines[i];
        EXPECT_EQ(line.uid, given.lines[i].uid) << report;
        EXPECT_EQ(line.outcome, given.lines[i].outcome) << report;
        EXPECT_NE(line.detail.find(given.lines[i].detail), std::string::npos) << line.detail;
        // Collects the texts in file order; below they are matched by position, so the database
        // must return its entries in the order they were added.
        if (line.outcome == Outcome::Added)
            added.push_back(given.lines[i].detail);
    }
    // What the report says was added is what the database holds.
    const auto entries = entriesOf(database);
    ASSERT_EQ(entries.size(), added.size()) << report;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A result of 0 means that the description starts with the text, not merely that it
        // contains it.
        EXPECT_EQ(calendar::describeEntry(entries[i].record.time).find(added[i]), 0u) << added[i];
        // An imported entry is switched on and, as these files name no sound the app takes over,
        // rings the built-in one.
        EXPECT_EQ(entries[i].record.time.onoff, 1);
        EXPECT_EQ(entries[i].record.filePath, store::defaultSoundPath);
    }
}

// The times expected here are local times with TZ set to UTC. The flight at 06:00 is 07:00 in
// Paris, which is one hour ahead in March.
INSTANTIATE_TEST_SUITE_P(Files, OtherProgramsFilesTest,
    ::testing::Values(FileCase { "all_day.ics",
                          {
                              { "20260301-anniversary@example.com", Outcome::Added, "every year on 03-20 at 09:00" },
                              { "20260301-holiday@example.com", Outcome::Skipped, "all-day event without an alarm" },
                              // Its alarm, four hours before a Wednesday, rings on Tuesday evenings.
                              { "20260301-bins@example.com", Outcome::Added, "every Tue at 20:00" },
                          } },
        FileCase { "time_zone.ics",
            {
                { "flight-1@calendar.example", Outcome::Added, "once on 2026-03-10 06:00" },
                { "summer-1@calendar.example", Outcome::Added, "once on 2026-07-10 07:00" },
                { "mars-1@calendar.example", Outcome::Skipped, "time zone Mars/Olympus_Mons is neither in the file" },
            } },
        FileCase { "utc.ics",
            {
                { "call-42@mail.example", Outcome::Added, "once on 2026-03-10 11:50" },
                { "standup@mail.example", Outcome::Added, "every Mon,Tue,Wed,Thu,Fri at 09:15" },
            } },
        FileCase { "floating.ics",
            {
                { "pills@phone.example", Outcome::Added, "every day at 08:00" },
                { "rent@phone.example", Outcome::Added, "day 1 of every month at 09:00" },
                { "report@phone.example", Outcome::Added, "the last day of every month at 17:00" },
                { "old@phone.example", Outcome::Skipped, "once on 2026-02-15 10:00 has passed" },
            } },
        FileCase { "unsupported.ics",
            {
                { "fortnight@groupware.example", Outcome::Skipped, "every 2 weeks (INTERVAL)" },
                { "course@groupware.example", Outcome::Skipped, "ends after 8 times (COUNT)" },
                { "club@groupware.example", Outcome::Skipped, "weekdays of the month (BYDAY)" },
                { "season@groupware.example", Outcome::Skipped, "ends on a date (UNTIL)" },
                { "yoga@groupware.example", Outcome::Skipped, "(EXDATE, EXRULE)" },
                { "lunch@groupware.example", Outcome::Added, "every Thu at 12:30" },
            } }),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        // A test name may not hold a dot, so all_day.ics becomes all_day.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(CalendarFixture, AMovedTimeSaysFromWhichZone)
{
    const calendar::ImportResult result = imported(store::databasePath(), fixture("time_zone.ics"));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(result.plan.lines.front().detail.find("time moved from Europe/Paris to local time"), std::string::npos);
}

TEST_F(CalendarFixture, ATimeFromAnotherZoneFollowsTheLocalZone)
{
    // The same flight seen from New York, five hours behind Paris in March (before Europe's change, after America's).
    setenv("TZ", "America/New_York", 1);
    // Makes the C library take up the changed TZ; the import must run between this call and the
    // one that restores UTC.
    tzset();
    const calendar::ImportResult result = imported(store::databasePath(), fixture("time_zone.ics"));
    // Set back before the first assertion, because a failing ASSERT leaves the function at once
    // and later tests would run in New York time.
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_TRUE(result.ok) << result.error;
    // New York is already on summer time on 10 March, four hours behind UTC, so 06:00 becomes
    // 02:00.
    EXPECT_NE(result.plan.lines.front().detail.find("once on 2026-03-10 02:00"), std::string::npos)
        << result.plan.lines.front().detail;
}

} // namespace
