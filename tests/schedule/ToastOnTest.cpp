/*
 * Checks toastOn as a whole: it decides on a request, arms the record through the bridge if
 * accepted, and shows the message as a toast. A fake bridge records the commands and toasts, so
 * the tests can compare what was sent and in which order. The clock and the phone's language are
 * fixed in SetUp, since toastOn takes neither as an argument.
 */
#include "schedule/ToastOn.h"

#include "FakeBridge.h"
#include "LanguageEnvironment.h"
#include "PinnedClock.h"

namespace {

class ToastOn : public PinnedClock {
protected:
    void SetUp() override
    {
        PinnedClock::SetUp();
        // The fake keeps its records in static state, so without this a test would also see the
        // calls of the one before.
        FakeBridge::reset();
        language.use("en_US.UTF-8");
        at(2014, 3, 1, 10, 0, 0);
    }
    LanguageEnvironment language;
    // The parentheses matter: std::vector<int> { 7, 0 } would be two elements, 7 and 0, not seven
    // zeros.
    const std::vector<int> noDays = std::vector<int>(7, 0);
};

TEST_F(ToastOn, AcceptedSwitchArmsTheRecordThenAnnounces)
{
    // After the six moment fields come the kind, the weekday switch, five length fields, the
    // weekday flags and the rowid. A return of 1 means accepted and 0 refused.
    EXPECT_EQ(schedule::toastOn(2014, 3, 2, 12, 3, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 7), 1);
    EXPECT_EQ(FakeBridge::commands(), (std::vector<std::pair<int, int>> { { 7, 1 } }));
    // The order is part of the check: the record is armed before the user is told that it will
    // ring.
    EXPECT_EQ(FakeBridge::calls(), (std::vector<std::string> { "register", "toast" }));
    EXPECT_EQ(FakeBridge::toasts(), (std::vector<std::string> { "Alarm set for 1days 2hours 3minutes from now" }));
}

TEST_F(ToastOn, SaveWithoutRowidOnlyAnnounces)
{
    // With rowid 0 there is no record to arm, so the bridge gets a toast and no command.
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 10, 0, 30, 1, 0, 0, 0, 0, 0, 0, noDays, 0), 1);
    EXPECT_TRUE(FakeBridge::commands().empty());
    EXPECT_EQ(FakeBridge::toasts(), (std::vector<std::string> { "Alarm will sound in 1 minute." }));
}

TEST_F(ToastOn, RefusalIsToldAndNothingIsArmed)
{
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 7), 0);
    EXPECT_TRUE(FakeBridge::commands().empty());
    EXPECT_EQ(FakeBridge::toasts(), (std::vector<std::string> { "Set the later time." }));
}

// Announced as ringing within a minute, it would never ring: the service has no moment to arm.
TEST_F(ToastOn, WeekdayModeWithNoDaySetIsRefusedAndNotArmed)
{
    // decideToast on its own accepts such an entry with the one-minute notice, so the refusal
    // expected here is particular to toastOn.
    EXPECT_EQ(schedule::toastOn(2014, 3, 1, 8, 0, 0, 1, 1, 0, 0, 0, 0, 0, noDays, 7), 0);
    EXPECT_TRUE(FakeBridge::commands().empty());
    EXPECT_EQ(FakeBridge::toasts(), (std::vector<std::string> { "Set the later time." }));
}

// Two calls in one test with a locale change in between show that the language is not remembered
// from the first.
TEST_F(ToastOn, SpeaksThePhonesLanguageOfTheMoment)
{
    language.use("ja_JP.UTF-8");
    schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 0);
    language.use("ko_KR.UTF-8");
    schedule::toastOn(2014, 3, 1, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays, 0);
    EXPECT_EQ(FakeBridge::toasts(),
        (std::vector<std::string> { "現在時刻よりも遅い時刻を選択してください。", "현재 시각보다 늦은 시각을 선택해 주세요." }));
}

} // namespace
