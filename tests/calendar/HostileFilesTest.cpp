/*
 * Feeds the importer texts built by hand, from broken or oversized files to events that are well
 * formed but beyond what the app can store. Small helpers put an event together and wrap it in a
 * calendar, and the parameterised tests run one text per case. Two kinds of failure are kept
 * apart: a file that cannot be read is refused as a whole and leaves the database untouched, while
 * an event the app cannot take is skipped with a reason and the import still succeeds.
 */
#include "CalendarFixture.h"

#include "calendar/CalendarTextCheck.h"

namespace {

std::string calendarOf(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

std::string eventOf(const std::string& uid, const std::string& properties)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260301T100000Z\r\n" + properties + "END:VEVENT\r\n";
}

// A good event first: a file refused as a whole must not add it either.
const std::string goodEvent = eventOf("good@test", "DTSTART:20260310T080000\r\nSUMMARY:Good\r\n");

std::string deeplyFolded()
{
    // Each physical line stays tiny, but unfolding joins them: 9 characters plus 70000 times one y
    // gives a line of 70009. A limit on physical lines alone would not notice it.
    std::string line = "SUMMARY:x";
    for (int i = 0; i < 70000; ++i)
        line += "\r\n y";
    return line + "\r\n";
}

// `begin` is how each BEGIN line is written (folded inside the word, or not).
std::string deeplyNested(const std::string& begin)
{
    // Every component that is opened is also closed, so the depth is the only thing wrong with the
    // text.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += begin;
    for (int i = 0; i < 20; ++i)
        text += "END:X-DEEP\r\n";
    return text;
}

struct HostileCase {
    const char* name;
    // A std::string rather than a C string, because one case holds a NUL byte in its middle.
    std::string text;
    const char* error; // what the error must say
};

class HostileFilesTest : public CalendarFixture, public ::testing::WithParamInterface<HostileCase> { };

TEST_P(HostileFilesTest, GivesAClearErrorAndChangesNothing)
{
    const std::string database = store::databasePath();
    exec(database, everyKindSql());
    // Compared as raw bytes, so a change that leaves the entries equal would still be noticed.
    const std::string before = readBytes(database);
    const calendar::ImportResult result = imported(database, GetParam().text);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
    // Position 0 is the only place this rfind may match, so it checks that the report starts with
    // these words.
    EXPECT_EQ(calendar::reportOf(result.plan).rfind("nothing imported: ", 0), 0u);
    EXPECT_EQ(readBytes(database), before);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest,
    ::testing::Values(
        HostileCase { "Huge", calendarOf(goodEvent + std::string(calendar::maxCalendarBytes, ' ')), "bytes, more than" },
        HostileCase { "DeeplyFolded", calendarOf(goodEvent + eventOf("fold@test", deeplyFolded())), "a folded line longer than" },
        HostileCase { "OneEndlessLine", calendarOf(goodEvent + "SUMMARY:" + std::string(70000, 'x') + "\r\n"),
            "a line longer than" },
        HostileCase { "Latin1", calendarOf(goodEvent + eventOf("latin@test", "DTSTART:20260310T080000\r\nSUMMARY:Caf\xe9\r\n")),
            "line 14: bytes that are not UTF-8" },
        HostileCase { "OverlongUtf8", calendarOf(goodEvent + eventOf("slash@test", "SUMMARY:\xc0\xaf\r\n")), "not UTF-8" },
        HostileCase { "NulByte", calendarOf(goodEvent + std::string("X-NOTE:a\0b\r\n", 12)), "a NUL byte" },
        HostileCase { "NoSuchDay", calendarOf(goodEvent + eventOf("feb@test", "DTSTART:20260231T080000\r\n")),
            "event feb@test: the start 20260231T080000 names no real date" },
        HostileCase { "HourTwentyFive", calendarOf(goodEvent + eventOf("hour@test", "DTSTART:20260301T250000\r\n")),
            "names no real date and time" },
        HostileCase { "UnreadableDate", calendarOf(goodEvent + eventOf("short@test", "DTSTART:2026\r\n")),
            "Can't parse as DATE-TIME value in DTSTART" },
        HostileCase { "UnreadableRule",
            calendarOf(goodEvent + eventOf("rule@test", "DTSTART:20260310T080000\r\nRRULE:FREQ=SOMETIMES\r\n")), "RRULE" },
        HostileCase { "NestedTooDeep", calendarOf(goodEvent + deeplyNested("BEGIN:X-DEEP\r\n")), "nested more than" },
        HostileCase { "NestedBehindFolds", calendarOf(goodEvent + deeplyNested("BEG\r\n IN:X-D\r\n\tEEP\r\n")),
            "nested more than" },
        HostileCase { "UnreadableInAnUnknownComponent",
            calendarOf(goodEvent + "BEGIN:X-THING\r\nDTSTART:2026\r\nEND:X-THING\r\n"), "Can't parse as DATE-TIME" },
        HostileCase { "NeverEnds", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + goodEvent, "ends inside a component" },
        HostileCase { "NoCalendar", "BEGIN:VCARD\r\nFN:Somebody\r\nEND:VCARD\r\n", "not an iCalendar file" },
        HostileCase { "Empty", "", "not an iCalendar file" }),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST_F(CalendarFixture, AnUnknownPropertyOfAnotherProgramIsPassedOver)
{
    // The odd property has neither a standard name nor the X- prefix, yet it must not cost the
    // event.
    const std::string text = calendarOf(eventOf("ext@test", "DTSTART:20260310T080000\r\nCOLOUR-OF-MOOD:blue\r\nSUMMARY:Ext\r\n"));
    const calendar::ImportResult result = imported(store::databasePath(), text);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(entriesOf(store::databasePath()).size(), 1u);
}

struct LimitCase {
    const char* name;
    std::string properties;
    const char* detail;
    // False means that the event is skipped; the import as a whole still has to succeed.
    bool added;
};

class EditorLimitsTest : public CalendarFixture, public ::testing::WithParamInterface<LimitCase> { };

TEST_P(EditorLimitsTest, AnImportHoldsTheEditorsLimits)
{
    const std::string database = store::databasePath();
    const calendar::ImportResult result = imported(database, calendarOf(eventOf("limit@test", GetParam().properties)));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.plan.lines.size(), 1u);
    const calendar::ImportLine& line = result.plan.lines.front();
    EXPECT_NE(line.detail.find(GetParam().detail), std::string::npos) << line.detail;
    EXPECT_EQ(line.outcome == calendar::ImportLine::Outcome::Added, GetParam().added) << line.detail;
    EXPECT_EQ(entriesOf(database).size(), GetParam().added ? 1u : 0u);
}

// The summary in LongMemo has 18 characters, so the last three are lost but the event is still
// added. In all the other cases the event is left out, because a changed date or rhythm would ring
// at a wrong time.
INSTANTIATE_TEST_SUITE_P(Limits, EditorLimitsTest,
    ::testing::Values(
        LimitCase { "LongMemo", "DTSTART:20260310T080000\r\nSUMMARY:Sixteen characters\r\n", "memo cut to 15", true },
        LimitCase { "BeforeNineteenSeventy", "DTSTART:19691231T080000\r\n", "year 1969 lies before 1970", false },
        LimitCase { "FarFuture", "DTSTART:30260310T080000\r\n", "year 3026 lies after 2999", false },
        LimitCase { "Seconds", "DTSTART:20260310T080030\r\n", "at second 30", false },
        LimitCase { "Passed", "DTSTART:20260302T073000\r\n", "has passed", false },
        LimitCase { "Cancelled", "DTSTART:20260310T080000\r\nSTATUS:CANCELLED\r\n", "cancelled", false },
        LimitCase { "NoStart", "SUMMARY:Someday\r\n", "no start", false },
        LimitCase { "OneChangedDate", "DTSTART:20260310T080000\r\nRECURRENCE-ID:20260310T080000\r\n", "RECURRENCE-ID", false },
        LimitCase { "EveryMinute", "DTSTART:20260310T080000\r\nRRULE:FREQ=MINUTELY\r\n", "every minute", false }),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(CalendarFixture, AUidWithAControlCharacterIsSkippedSinceNoFileCouldNameItAgain)
{
    const std::string database = store::databasePath();
    // The carriage return in the UID has no line feed after it, so it does not end the line and
    // stays part of the value.
    const calendar::ImportResult result = imported(database,
        calendarOf("BEGIN:VEVENT\r\nUID:a\rb\r\nDTSTART:20260310T080000\r\nEND:VEVENT\r\n" + goodEvent));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.plan.lines.size(), 2u);
    EXPECT_EQ(result.plan.lines.front().outcome, calendar::ImportLine::Outcome::Skipped);
    EXPECT_NE(result.plan.lines.front().detail.find("UID holds control characters"), std::string::npos);
    // The report must not pass the raw control character on, although it speaks of that event.
    EXPECT_EQ(calendar::reportOf(result.plan).find('\r'), std::string::npos);
    EXPECT_EQ(entriesOf(database).size(), 1u);
}

TEST_F(CalendarFixture, AnUnreadableTextTheAppDoesNotReadIsPassedOverAndTheMemoLosesItsSurroundingSpaces)
{
    const std::string database = store::databasePath();
    // GEO:north is no pair of coordinates, but unlike an unreadable DTSTART it does not refuse the
    // file. More than 15 spaces stand before Tea, so they must go before the memo is cut to 15
    // characters, or nothing of the word would be left.
    const calendar::ImportResult result = imported(database,
        calendarOf(eventOf("empty@test", "DTSTART:20260310T080000\r\nSUMMARY:\r\nGEO:north\r\n")
            + eventOf("spaced@test", "DTSTART:20260310T090000\r\nSUMMARY:                 Tea   \r\n")));
    ASSERT_TRUE(result.ok) << result.error;
    const auto entries = entriesOf(database);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].record.memo, "");
    EXPECT_EQ(entries[1].record.memo, "Tea");
}

TEST_F(CalendarFixture, AMemoIsCutAtCharactersNotBytes)
{
    const std::string database = store::databasePath();
    const std::string memo = "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"; // three Hangul syllables, nine bytes
    const calendar::ImportResult result = imported(database,
        calendarOf(
            eventOf("hangul@test", "DTSTART:20260310T080000\r\nSUMMARY:" + memo + memo + memo + memo + memo + memo + "\r\n")));
    ASSERT_TRUE(result.ok) << result.error;
    const auto entries = entriesOf(database);
    ASSERT_EQ(entries.size(), 1u);
    // Six copies make 18 syllables in 54 bytes. Five copies are the 15 characters allowed, in 45
    // bytes; a cut at 15 bytes would leave only five syllables.
    EXPECT_EQ(entries.front().record.memo, memo + memo + memo + memo + memo);
}

TEST_F(CalendarFixture, TheSameUidTwiceInOneFileIsTakenOnce)
{
    const std::string database = store::databasePath();
    // The first copy is added and the second skipped, not taken as an update of the first.
    const calendar::ImportResult result = imported(database, calendarOf(goodEvent + goodEvent));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(entriesOf(database).size(), 1u);
    EXPECT_NE(calendar::reportOf(result.plan).find("1 added, 0 updated, 1 skipped"), std::string::npos);
}

TEST_F(CalendarFixture, AnEventWithoutUidIsUpdatedWhenImportedAgain)
{
    const std::string database = store::databasePath();
    // With no UID in the file, the importer has to recognise the event by something that comes out
    // the same on each import of this text.
    const std::string text = calendarOf("BEGIN:VEVENT\r\nDTSTART:20260310T080000\r\nSUMMARY:Anonymous\r\nEND:VEVENT\r\n");
    ASSERT_TRUE(imported(database, text).ok);
    const calendar::ImportResult again = imported(database, text);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.plan.lines.front().outcome, calendar::ImportLine::Outcome::Updated);
    EXPECT_EQ(entriesOf(database).size(), 1u);
}

} // namespace
