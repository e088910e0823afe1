/*
 * Calls toastOn at a pinned 1 March 2014, 10:00:00, and checks its result, 1 for accepted and 0
 * for refused, against what reached a fake outlet. The outlet notes arming and toasts in order, so
 * the tests can tell that arming precedes the announcement and that a refusal arms nothing. The
 * fixture registers the outlet after the clock is pinned and takes it away before the base is torn
 * down.
 */
#include "schedule/ToastOn.h"

#include "FakeOutlet.h"
#include "LanguageEnvironment.h"
#include "PinnedClock.h"

#include "engine/platform/Log.h"

namespace {

class ToastOn : public PinnedClock {
protected:
    void SetUp() override
    {
        PinnedClock::SetUp();
        schedule::setAcceptanceOutlet(&outlet);
        language.use("en_US.UTF-8");
        at(2014, 3, 1, 10, 0, 0);
    }
    void TearDown() override
    {
        // The outlet is a member of the fixture, so a pointer left registered would dangle once
        // the test object is gone.
        schedule::setAcceptanceOutlet(nullptr);
        PinnedClock::TearDown();
    }
    FakeOutlet outlet;
    LanguageEnvironment language;
    const std::vector<int> noDays = std::vector<int>(7, 0);
};

TEST_F(ToastOn, AcceptedSwitchArmsTheRecordThenAnnounces)
{
    // The last argument is the rowid to arm; 0 there means there is no record to arm.
    EXPECT_EQ(schedule::toastOn(2014, 3, 2, 12, 3, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 7), 1);
    EXPECT_EQ(outlet.armed, std::vector<int> { 7 });
    EXPECT_EQ(outlet.calls, (std::vector<std::string> { "arm", "toast" }));
    EXPECT_EQ(outlet.toasts, (std::vector<std::string> { "Alarm set for 1days 2hours 3minutes from now" }));
}

TEST_F(ToastOn, SaveWithoutRowidOnlyAnnounces)
{
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 10, 0, 30, 1, 0, 0, 0, 0, 0, 0, noDays, 0), 1);
    EXPECT_TRUE(outlet.armed.empty());
    EXPECT_EQ(outlet.toasts, (std::vector<std::string> { "Alarm will sound in 1 minute." }));
}

TEST_F(ToastOn, RefusalIsToldAndNothingIsArmed)
{
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 7), 0);
    EXPECT_TRUE(outlet.armed.empty());
    EXPECT_EQ(outlet.toasts, (std::vector<std::string> { "Set the later time." }));
}

// Announced as ringing within a minute, it would never ring: the service has no moment to arm.
TEST_F(ToastOn, WeekdayModeWithNoDaySetIsRefusedAndNotArmed)
{
    // The 1 after the kind switches weekday mode on, while noDays flags none of the seven.
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 8, 0, 0, 1, 1, 0, 0, 0, 0, 0, noDays, 7), 0);
    EXPECT_TRUE(outlet.armed.empty());
    EXPECT_EQ(outlet.toasts, (std::vector<std::string> { "Set the later time." }));
}

TEST_F(ToastOn, SpeaksThePhonesLanguageOfTheMoment)
{
    language.use("ja_JP.UTF-8");
    schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 0);
    // The language changes between two equal calls, so a language remembered from the first would
    // show up as a second Japanese text.
    language.use("ko_KR.UTF-8");
    schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 0);
    EXPECT_EQ(outlet.toasts,
        (std::vector<std::string> { "現在時刻よりも遅い時刻を選択してください。", "현재 시각보다 늦은 시각을 선택해 주세요." }));
}

// Without an outlet the decision stands; an accepted entry that cannot be armed is not lost in silence.
TEST_F(ToastOn, WithoutAnOutletTheDecisionStandsAndALostArmingIsAnError)
{
    schedule::setAcceptanceOutlet(nullptr);
    std::vector<std::pair<engine::LogPriority, std::string>> logged;
    engine::setLogSink([&logged](engine::LogPriority priority, const std::string&, const std::string& message) {
        logged.emplace_back(priority, message);
    });
    EXPECT_EQ(schedule::toastOn(2014, 3, 2, 12, 3, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 7), 1);
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 8), 0);
    // The sink writes into a local vector through a reference, so it has to go before the test
    // returns.
    engine::setLogSink({});
    using Line = std::pair<engine::LogPriority, std::string>;
    // Entry 8 was refused and leaves no error, only its toast.
    EXPECT_EQ(logged,
        (std::vector<Line> { { engine::LogPriority::Error, "entry 7 accepted but nowhere to arm it" },
            { engine::LogPriority::Info, "toast: Alarm set for 1days 2hours 3minutes from now" },
            { engine::LogPriority::Info, "toast: Set the later time." } }));
    EXPECT_TRUE(outlet.calls.empty());
}

} // namespace
