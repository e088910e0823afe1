/*
 * Checks what the text functions derive from the locale variables. Each parameter row sets one
 * locale through LanguageEnvironment and compares four results that have to agree with each other.
 * Two plain tests add a change of locale within one process and variants outside the range used by
 * the rows.
 */
#include "text/Language.h"

#include "LanguageEnvironment.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    const char* locale;
    int index;
    int variant;
    int layoutTag;
    // Empty for text set 0; in the other rows it is the index written as text.
    const char* suffix;
};

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    LanguageEnvironment environment;
};

TEST_P(LanguageTest, DerivesTextSetDateOrderLayoutAndPictureSuffix)
{
    const LanguageCase& c = GetParam();
    environment.use(c.locale);
    EXPECT_EQ(text::getCurrentLang(), c.index);
    EXPECT_EQ(text::getCurrentLangVer(), c.variant);
    EXPECT_EQ(text::getLang(), c.layoutTag);
    EXPECT_EQ(text::getCurrentLangString(), c.suffix);
}

INSTANTIATE_TEST_SUITE_P(Phones, LanguageTest,
    ::testing::Values(LanguageCase { "ko_KR.UTF-8", 0, 0, 203, "" }, LanguageCase { "en_US.UTF-8", 1, 1, 202, "1" },
        LanguageCase { "ja_JP.UTF-8", 2, 2, 203, "2" },
        // French: English texts, weekday-day-month-year.
        LanguageCase { "fr_FR.UTF-8", 1, 3, 201, "1" },
        // Hungarian: English texts, but the year first.
        LanguageCase { "hu_HU.UTF-8", 1, 0, 203, "1" },
        // Dutch is not told apart: reported as English.
        LanguageCase { "nl_NL.UTF-8", 1, 1, 202, "1" }, LanguageCase { "de_DE", 1, 3, 201, "1" },
        LanguageCase { "C", 1, 1, 202, "1" }));

TEST(LanguageSelection, IsDecidedAnewAtEveryCall)
{
    // One process, two locales: an answer cached at the first call would still be 0 at the second
    // check.
    LanguageEnvironment environment;
    environment.use("ko_KR.UTF-8");
    EXPECT_EQ(text::getCurrentLang(), 0);
    environment.use("ja_JP.UTF-8");
    EXPECT_EQ(text::getCurrentLang(), 2);
    EXPECT_EQ("ccb/Resources1/done" + text::getCurrentLangString() + ".png", "ccb/Resources1/done2.png");
}

// The rows above pair variants 0 and 2 with layout 203, 1 with 202 and 3 with 201, so -1 and 4 get
// the same layout as 3.
TEST(LanguageSelection, UnknownVariantGetsTheLastLayout)
{
    EXPECT_EQ(text::layoutTagForVariant(-1), 201);
    EXPECT_EQ(text::layoutTagForVariant(4), 201);
    EXPECT_EQ(text::layoutTagForVariant(2), 203);
}

} // namespace
