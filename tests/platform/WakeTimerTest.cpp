// The wait's dispatch against a clock source the test drives (a set clock cannot be made in a
// test), and against the real wall-clock timerfd at a near deadline.

#include "platform/WakeTimer.h"
#include "platform/TimerFdClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::int64_t wallNow()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A pipe stands for the timer: the test writes 'd' for a deadline that came, 'c' for a set clock.
class FakeClock final : public platform::ClockSource {
public:
    FakeClock(std::optional<std::int64_t>& armed)
        : m_armed(armed)
    {
        if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
            std::perror("pipe2");
    }
    ~FakeClock() override
    {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
    void signal(char event) { ASSERT_EQ(::write(m_pipe[1], &event, 1), 1); }

    int descriptor() const override { return m_pipe[0]; }
    bool arm(std::int64_t deadlineNanos) override
    {
        m_armed = deadlineNanos;
        return true;
    }
    void disarm() override { m_armed.reset(); }
    platform::ClockEvent take() override
    {
        char event = 0;
        if (::read(m_pipe[0], &event, 1) != 1)
            return platform::ClockEvent::nothing;
        return event == 'c' ? platform::ClockEvent::clockSet : platform::ClockEvent::due;
    }
    bool wakesMachine() const override { return false; }

private:
    std::optional<std::int64_t>& m_armed;
    int m_pipe[2] = { -1, -1 };
};

// A private folder standing for /etc, with its localtime link.
class ZoneFolder {
public:
    ZoneFolder()
    {
        char pattern[] = "/tmp/zarvid-zone-XXXXXX";
        m_path = ::mkdtemp(pattern);
        std::filesystem::create_symlink("/usr/share/zoneinfo/UTC", m_path / "localtime");
    }
    ~ZoneFolder() { std::filesystem::remove_all(m_path); }
    std::vector<platform::ZoneWatch::File> files() const { return { { m_path.string(), "localtime" } }; }

    // As timedatectl does it: a new link beside the old one, renamed over it.
    void replaceLink(const std::string& zone)
    {
        std::filesystem::create_symlink("/usr/share/zoneinfo/" + zone, m_path / ".localtime.new");
        std::filesystem::rename(m_path / ".localtime.new", m_path / "localtime");
    }
    void touch(const std::string& name) { std::fclose(std::fopen((m_path / name).c_str(), "w")); }

private:
    std::filesystem::path m_path;
};

TEST(WakeTimer, EachReadySourceEndsTheWaitWithItsReason)
{
    using platform::WakeReason;
    struct Case {
        const char* what;
        const char* clockEvents; // written to the fake timer before the wait
        bool woken; // wake() called before the wait
        bool zone; // the localtime link replaced before the wait
        WakeReason expected;
    };
    const Case cases[] = {
        { "the deadline came", "d", false, false, WakeReason::due },
        { "the clock was set (or the machine resumed)", "c", false, false, WakeReason::clockSet },
        { "a wake from another thread", "", true, false, WakeReason::woken },
        { "the zone's link replaced", "", false, true, WakeReason::zoneChanged },
        // Several at once: a set clock or a zone says the most, a due deadline more than a wake.
        { "a set clock with a wake", "c", true, false, WakeReason::clockSet },
        { "a new zone with a due deadline", "d", false, true, WakeReason::zoneChanged },
        { "a due deadline with a wake", "d", true, false, WakeReason::due },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneFolder etc;
        std::optional<std::int64_t> armed;
        auto clock = std::make_unique<FakeClock>(armed);
        FakeClock* fake = clock.get();
        auto timer = platform::WakeTimer::make(std::move(clock), etc.files());
        ASSERT_TRUE(timer);
        for (const char* e = c.clockEvents; *e; ++e)
            fake->signal(*e);
        if (c.woken)
            timer->wake();
        if (c.zone)
            etc.replaceLink("Asia/Seoul");
        EXPECT_EQ(timer->waitUntil(1'798'761'600'000'000'000), c.expected);
        EXPECT_EQ(armed, std::optional<std::int64_t>(1'798'761'600'000'000'000));
    }
}

TEST(WakeTimer, WhatEndedOneWaitDoesNotEndTheNext)
{
    std::optional<std::int64_t> armed;
    auto clock = std::make_unique<FakeClock>(armed);
    FakeClock* fake = clock.get();
    ZoneFolder etc;
    auto timer = platform::WakeTimer::make(std::move(clock), etc.files());
    ASSERT_TRUE(timer);
    // Two wakes before one wait count once; the clock event of the same round is consumed too.
    timer->wake();
    timer->wake();
    fake->signal('c');
    etc.replaceLink("Asia/Tokyo");
    EXPECT_EQ(timer->waitUntil(std::nullopt), platform::WakeReason::clockSet);
    EXPECT_EQ(armed, std::nullopt) << "no deadline: the timer is disarmed";
    // Only the deadline is left to end the next wait.
    fake->signal('d');
    EXPECT_EQ(timer->waitUntil(5), platform::WakeReason::due);
}

TEST(WakeTimer, AFileBesideTheZoneLinkIsNotAZoneChange)
{
    ZoneFolder etc;
    platform::ZoneWatch watch(etc.files());
    ASSERT_GE(watch.descriptor(), 0);
    etc.touch("hostname");
    etc.touch("localtime.bak");
    EXPECT_FALSE(watch.take());
    etc.replaceLink("Europe/Paris");
    EXPECT_TRUE(watch.take());
    EXPECT_FALSE(watch.take()) << "each change is seen once";
}

TEST(WakeTimer, TheZoneFilesWatchedFollowTz)
{
    using File = platform::ZoneWatch::File;
    const std::vector<File> etc { { "/etc", "localtime" }, { "/etc", "timezone" } };
    struct Case {
        const char* tz;
        std::optional<File> extra;
    };
    const Case cases[] = {
        { nullptr, std::nullopt },
        { "", std::nullopt },
        { ":", std::nullopt },
        { "Europe/Paris", File { "/usr/share/zoneinfo/Europe", "Paris" } },
        { ":Asia/Seoul", File { "/usr/share/zoneinfo/Asia", "Seoul" } },
        { "UTC", File { "/usr/share/zoneinfo", "UTC" } },
        { ":/home/me/zones/Mars", File { "/home/me/zones", "Mars" } },
        { "/Mars", File { "/", "Mars" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz ? c.tz : "(unset)");
        std::vector<File> expected = etc;
        if (c.extra)
            expected.push_back(*c.extra);
        EXPECT_EQ(platform::ZoneWatch::systemFiles(c.tz), expected);
    }
}

TEST(WakeTimer, TheRealWallClockTimerEndsTheWaitAtItsDeadlineAndNotBefore)
{
    auto clock = platform::TimerFdClock::open(platform::MachineWake::never);
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->wakesMachine());
    auto timer = platform::WakeTimer::make(std::move(clock), {});
    ASSERT_TRUE(timer);
    for (std::int64_t ahead : { 30'000'000LL, 1LL, -1'000'000'000LL }) {
        SCOPED_TRACE(ahead);
        std::int64_t deadline = wallNow() + ahead;
        EXPECT_EQ(timer->waitUntil(deadline), platform::WakeReason::due);
        EXPECT_GE(wallNow(), deadline);
    }
    // A deadline before the epoch is long past, not "disarmed, wait for ever".
    EXPECT_EQ(timer->waitUntil(0), platform::WakeReason::due);
    EXPECT_EQ(timer->waitUntil(-5), platform::WakeReason::due);
}

TEST(WakeTimer, AWakeFromAnotherThreadEndsAWaitWithAFarDeadline)
{
    auto timer = platform::WakeTimer::make(platform::TimerFdClock::open(platform::MachineWake::never), {});
    ASSERT_TRUE(timer);
    std::thread waker([&] { timer->wake(); });
    EXPECT_EQ(timer->waitUntil(wallNow() + 3'600'000'000'000LL), platform::WakeReason::woken);
    waker.join();
}

TEST(WakeTimer, TheSystemTimerSaysWhetherItWakesTheMachine)
{
    // Which one depends on CAP_WAKE_ALARM; either way there is a timer, and it waits.
    auto timer = platform::WakeTimer::system();
    ASSERT_TRUE(timer);
    auto alarm = platform::TimerFdClock::open(platform::MachineWake::ifAllowed);
    ASSERT_TRUE(alarm);
    EXPECT_EQ(timer->wakesMachine(), alarm->wakesMachine());
    EXPECT_EQ(timer->waitUntil(wallNow()), platform::WakeReason::due);
}

} // namespace
