// A process killed while it saves: what the next start finds.

#include "store/AlarmStore.h"
#include "store/DatabaseCheck.h"
#include "store/SettingsStore.h"

#include "StoreFixture.h"

#include "engine/platform/Log.h"

#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace store;

AlarmRecord dailyAlarm(const std::string& memo)
{
    AlarmRecord r;
    r.memo = memo;
    r.fileName = defaultSoundName;
    r.filePath = defaultSoundPath;
    r.time.altimer = 1;
    r.time.year = 2014;
    r.time.month = 3;
    r.time.day = 99;
    r.time.hour24 = 8;
    r.time.hour12 = 8;
    return r;
}

class CrashRecovery : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        engine::Clock::pinLocal(2014, 3, 1, 10, 0, 0);
        path = installDatabase();
        engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    }
    void TearDown() override
    {
        engine::setLogSink({});
        StoreFixture::TearDown();
    }
    std::set<std::string> memos()
    {
        std::set<std::string> found;
        loadAlarmList(path, [&](engine::Dictionary* row, int) { found.insert(row->stringForKey("memo")); });
        return found;
    }
    std::string integrity()
    {
        std::vector<std::string> result = query(path, "PRAGMA integrity_check");
        return result.empty() ? "no answer" : result.front();
    }
    std::string path;
};

// The smallest crash: a transaction large enough to spill into the file, then SIGKILL before its commit.
TEST_F(CrashRecovery, JournalLeftByACrashIsRolledBackAtStartBeforeAnyRead)
{
    ASSERT_TRUE(insertAlarm(path, dailyAlarm("committed")));
    ASSERT_TRUE(dismissHelpOverlay(path));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "pragma cache_size=1; begin;", nullptr, nullptr, nullptr);
        for (int i = 0; i < 200; ++i)
            sqlite3_exec(db, ("insert into zarvid (memo, altimer) values ('" + std::string(2000, 'u') + "', 1)").c_str(), nullptr,
                nullptr, nullptr);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(fs::file_size(path + "-journal"), 0u);
    // The fault this guards against: a read-only statement cannot roll the journal back and fails.
    EXPECT_EQ(readTuto(path, -1), -1);

    EXPECT_EQ(checkDatabaseAtStart(databaseFolder(), databaseFileName).outcome, DatabaseCheck::Outcome::Sound);
    EXPECT_EQ(readTuto(path, -1), 1);
    EXPECT_EQ(memos(), std::set<std::string> { "committed" });
    EXPECT_EQ(integrity(), "ok");
}

// A child saves records one by one and reports each save that returned; it is
// killed at seeded random moments. Every reported record must survive.
TEST_F(CrashRecovery, RecordsAcknowledgedBeforeAKillSurviveIt)
{
    constexpr int trials = 30;
    std::mt19937 random(20261224);
    std::set<std::string> acknowledged;
    int next = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const int first = next;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            for (int n = first;; ++n) {
                if (insertAlarm(path, dailyAlarm("record " + std::to_string(n)))) {
                    const std::int32_t done = n;
                    if (write(pipeEnds[1], &done, sizeof done) != sizeof done)
                        _exit(2);
                }
                // Every few saves a settings write as well, to vary what the kill interrupts.
                if (n % 5 == 0)
                    static_cast<void>(saveCharacter(path, "character " + std::to_string(n)));
            }
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::int32_t done = 0;
        while (read(pipeEnds[0], &done, sizeof done) == sizeof done) {
            acknowledged.insert("record " + std::to_string(done));
            next = std::max(next, done + 1);
        }
        close(pipeEnds[0]);
        // A save that was under way may or may not have landed; never reuse its number.
        next += 1;

        const DatabaseCheck check = checkDatabaseAtStart(databaseFolder(), databaseFileName);
        ASSERT_EQ(check.outcome, DatabaseCheck::Outcome::Sound) << check.problem;
        ASSERT_EQ(integrity(), "ok");
        const std::set<std::string> present = memos();
        for (const std::string& memo : acknowledged)
            ASSERT_TRUE(present.count(memo)) << memo << " was acknowledged but is gone";
    }
    EXPECT_GT(acknowledged.size(), 0u);
}

} // namespace
