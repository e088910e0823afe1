/*
 * Runs store::isFileToWrite against real folders under the fixture's root and compares the files
 * it leaves byte for byte with the packaged database. The last argument decides the path taken:
 * false leaves whatever already stands at the target, true replaces it and keeps the old file and
 * its journal under .bak names. Tests that change the resource root or the log sink do so before
 * the call they check, because both are process-wide state which that call reads.
 */
#include "store/PackagedDatabase.h"

#include "StoreFixture.h"

#include "engine/platform/Log.h"
#include "store/SqliteRunner.h"

namespace {

namespace fs = std::filesystem;

class PackagedDatabase : public StoreFixture { };

TEST_F(PackagedDatabase, FirstStartCopiesTheEmptyDatabase)
{
    // Nothing of the data folder exists yet, not even the writable folder.
    ASSERT_FALSE(fs::exists(root + "/files"));
    std::string path = installDatabase();
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(bytesOf(path), bytesOf(packaged));

    // cid is the column's position, so ordering by it checks the order of the 25 columns as well
    // as their names. An insert that lists no columns relies on this order.
    std::vector<std::string> columns = query(path, "select name from pragma_table_info('zarvid') order by cid");
    EXPECT_EQ(columns,
        (std::vector<std::string> { "memo", "fileName", "filePath", "altimer", "weekOn", "year", "month", "day", "hour24",
            "minute", "second", "ampm", "hour12", "sun", "mon", "tue", "wed", "thu", "fri", "sat", "onoff", "offDay", "offHour",
            "offMinute", "offSecond" }));
    EXPECT_EQ(query(path, "select count(*) from zarvid"), std::vector<std::string> { "0" });
    // quote() shows an empty text as '' and a NULL as the word NULL, so the two cannot be mixed
    // up. A NULL in tuto or review would turn the whole joined text into NULL.
    EXPECT_EQ(query(path, "select quote(character) || ',' || tuto || ',' || review from config"),
        std::vector<std::string> { "'',0,0" });
}

TEST_F(PackagedDatabase, ExistingFileIsLeftByteForByte)
{
    std::string path = installDatabase();
    exec(path, "insert into zarvid (memo, altimer) values ('keep me', 1)");
    // Taken after the insert, when the file no longer equals the packaged one, so an unwanted copy
    // would show as a difference.
    std::vector<char> before = bytesOf(path);
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(query(path, "select memo from zarvid"), std::vector<std::string> { "keep me" });
}

TEST_F(PackagedDatabase, OverwriteReplacesWithThePackagedCopyAndDropsItsJournal)
{
    std::string path = installDatabase();
    exec(path, "insert into zarvid (memo, altimer) values ('old', 1)");
    // A journal of the old content must not be rolled back into the new file.
    writeBytes(path + "-journal", "stale journal of the old file");
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
    EXPECT_EQ(bytesOf(path), bytesOf(packaged));
    EXPECT_FALSE(fs::exists(path + "-journal"));
    EXPECT_EQ(query(path, "select count(*) from zarvid"), std::vector<std::string> { "0" });
}

TEST_F(PackagedDatabase, UnreadablePackageWritesNothingAndSaysSo)
{
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogPriority, const std::string&, const std::string& message) { lines.push_back(message); });
    // The lookup now points at a folder that was never created, so reading the source fails while
    // the target folder stays usable.
    engine::FileUtils::get().setResourceRoot(root + "/no-resources/");

    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
    EXPECT_FALSE(fs::exists(store::databasePath()));
    // An assert rather than an expect, because the next check indexes the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ccb/zarvid.sqlite"), std::string::npos) << lines[0];

    // A good database already in place survives an overwrite that cannot read its source.
    writeBytes(store::databasePath(), "a good database");
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
    EXPECT_EQ(bytesOf(store::databasePath()),
        (std::vector<char> { 'a', ' ', 'g', 'o', 'o', 'd', ' ', 'd', 'a', 't', 'a', 'b', 'a', 's', 'e' }));
    // The sink pushes into the local vector by reference, so it must not outlive this test.
    engine::setLogSink({});
}

TEST_F(PackagedDatabase, EmptyPackagedFileCountsAsUnreadable)
{
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    // The source exists but has no bytes. SQLite would accept such a file as a database without
    // tables, so installing it would pass unnoticed until the first query.
    writeBytes(root + "/empty-resources/ccb/zarvid.sqlite", "");
    engine::FileUtils::get().setResourceRoot(root + "/empty-resources/");
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
    EXPECT_FALSE(fs::exists(store::databasePath()));
    engine::setLogSink({});
}

// The phone's files folder may not exist while the databases folder does:
// ".../files/../databases/zarvid.sqlite" then names no file, yet the database is there.
TEST_F(PackagedDatabase, ExistingDatabaseCountsAsPresentWithoutTheFilesFolder)
{
    const std::string realPath = root + "/databases/zarvid.sqlite";
    writeBytes(realPath, "the person's own database");
    ASSERT_FALSE(fs::exists(root + "/files"));
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
    const std::vector<char> kept = bytesOf(realPath);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the person's own database");
    // A backup appears only when a file is replaced, so its absence shows that the replacing path
    // was not taken.
    EXPECT_FALSE(fs::exists(realPath + ".bak"));

    // The runner reaches the same file through the same un-normalised path.
    fs::remove(realPath);
    // The text written above is no database, so a real one has to stand here before a query can
    // run.
    fs::copy_file(packaged, realPath);
    // The call above may have made this folder. Without it the ".." in the path has nothing to
    // step back from, which is the situation under test.
    fs::remove_all(root + "/files");
    bool ran = false;
    // The handler runs only after the file was opened and the statement prepared, so the flag
    // alone proves that the path was resolved.
    store::runSqlite("select tuto from config", store::databasePath(), false, "test",
        [&](sqlite3*, sqlite3_stmt*) { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(PackagedDatabase, ReplacementKeepsTheOldFileAndItsJournalAsBackup)
{
    std::string path = installDatabase();
    exec(path, "insert into zarvid (memo, altimer) values ('old', 1)");
    writeBytes(path + "-journal", "journal of the old file");
    const std::vector<char> before = bytesOf(path);
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, true);
    EXPECT_EQ(bytesOf(path), bytesOf(packaged));
    EXPECT_EQ(bytesOf(path + ".bak"), before);
    // SQLite looks for a journal under the database's name plus "-journal", so the backup's
    // journal must be named after the .bak file to stay paired with it.
    std::vector<char> journal = bytesOf(path + ".bak-journal");
    EXPECT_EQ(std::string(journal.begin(), journal.end()), "journal of the old file");
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST_F(PackagedDatabase, FolderAtTheDatabasesPlaceIsNeverOverwrittenUnasked)
{
    // The inner folder makes the one in the database's place non-empty, and its survival shows
    // that the tree was left whole.
    fs::create_directories(root + "/databases/zarvid.sqlite/inside");
    store::isFileToWrite(store::databaseFolder(), store::databaseFileName, false);
    EXPECT_TRUE(fs::is_directory(root + "/databases/zarvid.sqlite/inside"));
}

TEST_F(PackagedDatabase, LeavesNoTemporaryFileBehind)
{
    installDatabase();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(store::databaseFolder()))
        names.push_back(entry.path().filename().string());
    // Comparing the full listing catches a leftover under whatever name. The iterator's order is
    // unspecified, which does not matter with a single entry.
    EXPECT_EQ(names, std::vector<std::string> { "zarvid.sqlite" });
}

} // namespace
