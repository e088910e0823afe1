/*
 * Runs import and export against a database whose UID table is missing or still names a deleted
 * entry. Raw SQL brings the database into that state, the importer or exporter then works on it,
 * and the entries are read back to see which UIDs they carry.
 */
#include "CalendarFixture.h"

#include "store/DatabaseCheck.h"

namespace {

TEST_F(CalendarFixture, ADatabaseWithoutTheUidTableOpensAsBeforeAndGetsItAtTheFirstExport)
{
    const std::string database = store::databasePath();
    exec(database, "drop table calendarLink");
    exec(database, everyKindSql());
    const store::DatabaseCheck check = store::checkDatabaseAtStart(store::databaseFolder(), store::databaseFileName);
    EXPECT_EQ(check.outcome, store::DatabaseCheck::Outcome::Sound) << check.problem;
    EXPECT_FALSE(std::filesystem::exists(database + store::backupSuffix));
    ASSERT_FALSE(entriesOf(database).empty());
    EXPECT_TRUE(entriesOf(database).front().uid.empty());
    const std::string first = exported(database);
    EXPECT_FALSE(entriesOf(database).front().uid.empty());
    // The same text comes out only if the first export stored its UIDs and the second one reuses
    // them.
    EXPECT_EQ(exported(database), first);
    EXPECT_EQ(store::checkDatabaseAtStart(store::databaseFolder(), store::databaseFileName).outcome,
        store::DatabaseCheck::Outcome::Sound);
}

TEST_F(CalendarFixture, AnImportIntoADatabaseWithoutTheUidTableMakesIt)
{
    const std::string database = store::databasePath();
    exec(database, "drop table calendarLink");
    const calendar::ImportResult result = imported(database, fixture("floating.ics"));
    ASSERT_TRUE(result.ok) << result.error;
    const auto entries = entriesOf(database);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.front().uid, "pills@phone.example");
}

TEST_F(CalendarFixture, AUidWhoseEntryWasDeletedAddsItAgainAndNamesOnlyTheNewOne)
{
    const std::string database = store::databasePath();
    ASSERT_TRUE(imported(database, fixture("floating.ics")).ok);
    // Row 1 is the pills entry, the first event of the file; its UID was recorded by the import
    // above.
    exec(database, "delete from zarvid where rowid=1");
    const calendar::ImportResult again = imported(database, fixture("floating.ics"));
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.plan.lines.front().outcome, calendar::ImportLine::Outcome::Added);
    const auto entries = entriesOf(database);
    ASSERT_EQ(entries.size(), 3u);
    // Counted over all entries, since the recorded UID and the newly added one must not end up on
    // two rows.
    int named = 0;
    for (const store::CalendarEntry& entry : entries)
        named += entry.uid == "pills@phone.example" ? 1 : 0;
    EXPECT_EQ(named, 1);
}

} // namespace
