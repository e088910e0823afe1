#include "text/TextUtils.h"

#include "engine/math/Geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NumberTexts, DecimalWithoutPadding)
{
    struct Case {
        int value;
        const char* expected;
    };
    for (const Case& c : { Case { 7, "7" }, Case { -12, "-12" }, Case { 0, "0" }, Case { 2147483647, "2147483647" },
             Case { -2147483647 - 1, "-2147483648" } }) {
        EXPECT_EQ(text::itoa(c.value), c.expected);
        EXPECT_EQ(text::ltoa(c.value), c.expected);
    }
}

TEST(NumberTexts, FixedPointWithExactDigits)
{
    struct Case {
        float value;
        int precision;
        const char* expected;
    };
    for (const Case& c : { Case { 1.0f, 2, "1.00" }, Case { 0.5f, 3, "0.500" }, Case { 3.14159f, 2, "3.14" },
             Case { 2.4f, 0, "2" }, Case { -1.25f, 1, "-1.2" }, Case { 7.0f, -3, "7" } })
        EXPECT_EQ(text::ftoa(c.value, c.precision), c.expected) << c.value << " " << c.precision;
}

TEST(ReplaceString, ReplacesLeftToRightWithoutRescanning)
{
    struct Case {
        const char* input;
        const char* from;
        const char* to;
        const char* expected;
    };
    for (const Case& c : {
             // The replacement contains the pattern: must not loop.
             Case { "aaa", "a", "aa", "aaaaaa" },
             Case { "it's", "'", "''", "it''s" },
             Case { "a-b-c", "-", "", "abc" },
             Case { "none here", "x", "y", "none here" },
             // An empty pattern would match everywhere: nothing changes.
             Case { "abc", "", "z", "abc" },
             Case { "가나가", "가", "다", "다나다" },
         }) {
        std::string subject = c.input;
        text::ReplaceString(subject, c.from, c.to);
        EXPECT_EQ(subject, c.expected) << c.input;
    }
    std::string subject = "abc";
    text::ReplaceString(subject, nullptr, "x");
    text::ReplaceString(subject, "b", nullptr);
    EXPECT_EQ(subject, "ac");
}

TEST(StringList, SplitsIntoOneAndThreeByteCharacters)
{
    using List = std::vector<std::string>;
    struct Case {
        const char* input;
        List expected;
    };
    for (const Case& c : {
             Case { "A가b", { "A", "가", "b" } },
             Case { "", {} },
             Case { "アラーム", { "ア", "ラ", "ー", "ム" } },
             // A lead byte at the end takes only itself.
             Case { "A\xEA", { "A", "\xEA" } },
             // A character cut short takes the bytes that exist.
             Case { "\xEA\xB0", { "\xEA\xB0" } },
             Case { "Last\nday", { "L", "a", "s", "t", "\n", "d", "a", "y" } },
         })
        EXPECT_EQ(text::getStringList(c.input), c.expected) << c.input;
    EXPECT_TRUE(text::getStringList(nullptr).empty());
}

TEST(Utf8Decoding, CodePointOfThreeBytes)
{
    EXPECT_EQ(text::stringToUnicode(0xEA, 0xB0, 0x80), 0xAC00u); // 가
    EXPECT_EQ(text::stringToUnicode(0xE3, 0x82, 0xA2), 0x30A2u); // ア
    EXPECT_EQ(text::stringToUnicode(0xED, 0x9E, 0xA3), 0xD7A3u); // 힣
}

TEST(Utf8Decoding, IndexLetter)
{
    struct Case {
        std::string input;
        std::string expected;
    };
    for (const Case& c : {
             Case { "가방", "ㄱ" },
             Case { "힘", "ㅎ" },
             Case { "까치", "ㄲ" },
             Case { "Alarm", "A" },
             Case { "アラーム", "アラーム" },
             // A jamo is not a syllable: the text comes back whole.
             Case { "ㄱ나", "ㄱ나" },
             // The last syllable, and the unassigned code points after it.
             Case { "\xED\x9E\xA3", "ㅎ" },
             Case { "\xED\x9E\xA4", "\xED\x9E\xA4" },
             Case { "\xED\x9E\xAF", "\xED\x9E\xAF" },
             Case { "", "" },
             // Too short for a three-byte character: never read past the end.
             Case { "\xEA", "\xEA" },
             Case { "\xEA\xB0", "\xEA\xB0" },
         })
        EXPECT_EQ(text::getUTF8toUnicode(c.input), c.expected) << c.input;
}

// A label whose text is 10 points wide per character.
struct FakeLabel {
    std::string text;
    float scaleX = 1;
    int setCount = 0;
    engine::Size getContentSize() const { return { 10.0f * static_cast<float>(text::getStringList(text.c_str()).size()), 20 }; }
    float getScaleX() const { return scaleX; }
    void setString(const std::string& value)
    {
        text = value;
        ++setCount;
    }
};

TEST(Ellipsis, ShortensToThePrefixThatReachesTheLimit)
{
    struct Case {
        const char* input;
        int limit;
        float scale;
        const char* expected;
        const char* labelAfter;
    };
    for (const Case& c : {
             Case { "abc", 35, 1, "abc", "abc" }, // narrower than the limit: untouched
             Case { "abcdef", 35, 1, "abcd..", "abcd" }, Case { "가나다라마", 25, 1, "가나다..", "가나다" },
             // The loop measures the scaled width, the first test the laid-out one.
             Case { "abcdef", 35, 2, "ab..", "ab" },
             Case { "abcde", 40, 1, "abcd..", "abcd" }, // reaching the limit counts as not fitting
             Case { "a", 5, 1, "a", "a" }, // one character wider than the limit stays whole
             Case { "ab", 10, 1, "a..", "a" }, // the first character alone reaches the limit
             Case { "abc", 30, 1, "abc", "abc" }, // the list runs out first: no dots
         }) {
        FakeLabel label { c.input, c.scale };
        EXPECT_EQ(text::setEllipsString(c.input, c.limit, &label), c.expected) << c.input << " " << c.limit;
        EXPECT_EQ(label.text, c.labelAfter) << c.input;
    }
}

TEST(Ellipsis, LeavesAFittingLabelAlone)
{
    FakeLabel label { "abc" };
    text::setEllipsString("abc", 70, &label);
    EXPECT_EQ(label.setCount, 0);
    EXPECT_EQ(text::setEllipsString("abc", 70, static_cast<FakeLabel*>(nullptr)), "abc");
}

} // namespace
