/*
 * Checks the texts returned by catalogue() in two ways: chosen entries are compared byte for byte
 * with literals, and whole tables are walked to see that every text splits cleanly. In the walk,
 * expectAllSplittable goes over a table by language and hands each text to expectSplittable, which
 * cuts it with text::getStringList and joins it again. The first index of a table is the language:
 * 0 Korean, 1 English, 2 Japanese. Two last tests pin the order of the weekday keys and the month
 * names.
 */
#include "text/TextCatalogue.h"

#include "text/TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using text::catalogue;

// Rows whose bytes are easy to get wrong when copied: trailing spaces, ASCII
// hyphens in Japanese words, traditional and variant characters, full-width
// brackets, line breaks and empty texts.
struct OddText {
    // Printed when the comparison fails, because the generated test names carry only a row number.
    const char* what;
    const char* actual;
    const char* expected;
};

class CatalogueOddEntries : public ::testing::TestWithParam<OddText> { };

TEST_P(CatalogueOddEntries, AreKeptByteForByte)
{
    // Both sides become std::string so that the bytes are compared; two plain pointers would
    // compare addresses.
    EXPECT_EQ(std::string(GetParam().actual), std::string(GetParam().expected)) << GetParam().what;
}

// Long texts are checked by their tail only: strlen minus a count gives a pointer to the last
// bytes. For the Korean review prompt that is 18 bytes, five syllables of three bytes, a full stop
// and two spaces. The count must equal the byte length of the expected literal and must not exceed
// the text, or the pointer would land before its start.
INSTANTIATE_TEST_SUITE_P(Texts, CatalogueOddEntries,
    ::testing::Values(
        // Ends in two spaces.
        OddText { "Korean review prompt end", catalogue().reviewPrompt[0] + std::strlen(catalogue().reviewPrompt[0]) - 18,
            "\xEA\xB0\x90\xEC\x82\xAC\xED\x95\xA9\xEB\x8B\x88\xEB\x8B\xA4.  " },
        OddText { "English review prompt end", catalogue().reviewPrompt[1] + std::strlen(catalogue().reviewPrompt[1]) - 11,
            "Thank you! " },
        // A hyphen-minus stands for the long vowel mark.
        OddText { "Japanese alarm kind", catalogue().kindNames[2][0], "\xE3\x82\xA2\xE3\x83\xA9-\xE3\x83\xA0" },
        OddText { "Japanese timer kind", catalogue().kindNames[2][1], "\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x9E-" },
        // U+9304, the traditional form.
        OddText { "Japanese recording label", catalogue().recordingLabel[2], "\xE9\x8C\x84\xE9\x9F\xB3\xE4\xB8\xAD" },
        // U+6BCF, not the Japanese U+6BCE.
        OddText { "Japanese annual", catalogue().repeatWords[2][0], "\xE6\xAF\x8F\xE5\xB9\xB4" },
        OddText { "English last day", catalogue().repeatWords[1][3], "Last\nday" },
        OddText { "English default-sound state", catalogue().soundState[1][0], "" },
        // Full-width brackets and colon.
        OddText { "Japanese default-sound state", catalogue().soundState[2][0],
            "\xEF\xBC\x88\xE7\x8F\xBE\xE5\x9C\xA8\xEF\xBC\x9A\xE5\x9F\xBA\xE6\x9C\xAC\xE9\x9F\xB3\xEF\xBC\x89" },
        OddText { "Korean default-sound state", catalogue().soundState[0][0],
            "(\xED\x98\x84\xEC\x9E\xAC:\xEA\xB8\xB0\xEB\xB3\xB8\xEC\x9D\x8C)" },
        OddText { "Korean drag help end", catalogue().helpBubbles[0][3] + std::strlen(catalogue().helpBubbles[0][3]) - 5,
            "\xEB\x8B\xA4. " },
        OddText { "English drag help", catalogue().helpBubbles[1][3], "Drag to left : Set Timer\nDrag to right : Set Alarm" },
        OddText { "English year suffix", catalogue().yearSuffix[1], "" },
        OddText { "English day count", catalogue().dayCountWord[1], "Days" },
        OddText { "English later time", catalogue().laterTimeMessage[1], "Set the later time." },
        OddText { "English one minute", catalogue().oneMinuteMessage[1], "Alarm will sound in 1 minute." },
        OddText { "English hint without a final stop", catalogue().memoHint[1], "Tap to note." },
        OddText { "Japanese no-recording space", catalogue().noRecordingMessage[2] + 36,
            "\xE3\x80\x82 RECボタンを押して録音してください。" },
        OddText { "English announce after", catalogue().announceFrame[1][1], "from now" },
        OddText { "English minutes unit", catalogue().durationUnits[1][2], "minutes" },
        OddText { "Korean May", catalogue().monthNames[0][4], "5\xEC\x9B\x94" },
        OddText { "English Sunday", catalogue().weekdayNames[1][0], "Sun" },
        OddText { "Japanese Saturday", catalogue().weekdayNames[2][6], "\xE5\x9C\x9F" }),
    [](const auto&) {
        // Test names must be unique and may hold only letters, digits and underscores, so the
        // descriptions with their spaces and hyphens cannot serve. The static counter lives across
        // calls and yields row0, row1 and so on in list order.
        static int row = 0;
        return "row" + std::to_string(row++);
    });

// Every text must be valid UTF-8 whose non-ASCII characters are three bytes:
// the splitting helpers and the vertical labels rely on it.
void expectSplittable(const char* value, const std::string& where)
{
    // A null entry ends only this helper, so the remaining texts are still checked. It has to stop
    // here because the comparison with the joined text at the end cannot take a null pointer.
    ASSERT_NE(value, nullptr) << where;
    std::string joined;
    for (const std::string& character : text::getStringList(value)) {
        // A character cut short after two bytes comes back from getStringList as a two-byte piece
        // and fails here.
        EXPECT_TRUE(character.size() == 1 || character.size() == 3) << where;
        if (character.size() == 3) {
            auto lead = static_cast<unsigned char>(character[0]);
            // A three-byte character has the bit form 1110xxxx 10xxxxxx 10xxxxxx. For EA B0 80 the
            // masks give E0, 80 and 80.
            EXPECT_EQ(lead & 0xF0, 0xE0) << where;
            EXPECT_EQ(static_cast<unsigned char>(character[1]) & 0xC0, 0x80) << where;
            EXPECT_EQ(static_cast<unsigned char>(character[2]) & 0xC0, 0x80) << where;
        }
        joined += character;
    }
    // Joining the pieces must give the text back, which shows that splitting neither drops nor
    // repeats a byte.
    EXPECT_EQ(joined, value) << where;
}

template<typename Rows>
void expectAllSplittable(const Rows& rows, const char* name)
{
    for (std::size_t language = 0; language < rows.size(); ++language) {
        // A table holds either one text per language or a row of texts per language. The choice is
        // made at compile time because a const char* has no size() and the other branch would not
        // compile for it. Failures name the place, such as kindNames[2][1].
        if constexpr (std::is_same_v<std::decay_t<decltype(rows[language])>, const char*>)
            expectSplittable(rows[language], std::string(name) + "[" + std::to_string(language) + "]");
        else
            for (std::size_t member = 0; member < rows[language].size(); ++member)
                expectSplittable(rows[language][member],
                    std::string(name) + "[" + std::to_string(language) + "][" + std::to_string(member) + "]");
    }
}

TEST(Catalogue, EveryTextIsThreeByteUtf8)
{
    const auto& c = catalogue();
    // The first element spells out std::pair and so fixes the element type; the braced ones after
    // it convert to that type. Only tables of the same type as yearSuffix can join this list.
    // Pointers are stored so that the tables are not copied.
    for (const auto& [name, rows] : { std::pair { "yearSuffix", &c.yearSuffix }, { "daySuffix", &c.daySuffix },
             { "dayCountWord", &c.dayCountWord }, { "hourSuffix", &c.hourSuffix }, { "minuteSuffix", &c.minuteSuffix },
             { "memoHint", &c.memoHint }, { "mp3Hint", &c.mp3Hint }, { "recHint", &c.recHint }, { "previewHint", &c.previewHint },
             { "recordingLabel", &c.recordingLabel }, { "noRecordingMessage", &c.noRecordingMessage }, { "noMemo", &c.noMemo },
             { "laterTimeMessage", &c.laterTimeMessage }, { "listTitle", &c.listTitle },
             { "oneMinuteMessage", &c.oneMinuteMessage }, { "reviewPrompt", &c.reviewPrompt },
             { "databaseSetAside", &c.databaseSetAside } })
        expectAllSplittable(*rows, name);
    // These tables are passed singly, so each call can instantiate the helper for its own table
    // type. A table new to the catalogue is covered only once it is named in this test.
    expectAllSplittable(c.kindNames, "kindNames");
    expectAllSplittable(c.amPm, "amPm");
    expectAllSplittable(c.repeatWords, "repeatWords");
    expectAllSplittable(c.durationUnits, "durationUnits");
    expectAllSplittable(c.soundState, "soundState");
    expectAllSplittable(c.soundNames, "soundNames");
    expectAllSplittable(c.announceFrame, "announceFrame");
    expectAllSplittable(c.monthNames, "monthNames");
    expectAllSplittable(c.weekdayNames, "weekdayNames");
    expectAllSplittable(c.helpBubbles, "helpBubbles");
}

TEST(Catalogue, WeekdayKeysAreTheFlagColumnsSundayFirst)
{
    // The keys are one flat row without a language index. weekdayNames starts on Sunday as well,
    // so one index serves both tables.
    const char* expected[] = { "sun", "mon", "tue", "wed", "thu", "fri", "sat" };
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(catalogue().weekdayKeys[i], expected[i]);
}

TEST(Catalogue, MonthsRunFromJanuary)
{
    // The index is the month number minus one: 0 is January, 11 is December, and index 9 holds the
    // Japanese text for month 10.
    EXPECT_STREQ(catalogue().monthNames[1][0], "Jan");
    EXPECT_STREQ(catalogue().monthNames[1][11], "Dec");
    EXPECT_STREQ(catalogue().monthNames[2][9], "10\xE6\x9C\x88");
}

} // namespace
