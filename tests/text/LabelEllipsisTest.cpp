#include "text/TextUtils.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/text/LabelTTF.h"

#include <gtest/gtest.h>

namespace {

// The list rows shorten memos on the engine's own TrueType label, measured by its real glyphs.
class LabelEllipsis : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

TEST_F(LabelEllipsis, ShortensARealLabelToItsMeasuredWidth)
{
    const char* memo = "Take the blue folder to the meeting on Thursday";
    engine::LabelTTF* label = engine::LabelTTF::create(memo, "ccb/fonts/GodoM.ttf", 20);
    if (!label)
        GTEST_SKIP() << "no TrueType font in the resource tree";
    const float fullWidth = label->getContentSize().width;
    ASSERT_GT(fullWidth, 70.0f);

    std::string shortened = text::setEllipsString(memo, 70, label);
    ASSERT_GE(shortened.size(), 3u);
    EXPECT_EQ(shortened.substr(shortened.size() - 2), "..");
    std::string prefix = shortened.substr(0, shortened.size() - 2);
    EXPECT_EQ(std::string(memo).rfind(prefix, 0), 0u);
    // The label shows the prefix, which reaches the limit; one character less would not.
    EXPECT_EQ(label->getString(), prefix);
    EXPECT_GE(label->getContentSize().width, 70.0f);
    label->setString(prefix.substr(0, prefix.size() - 1));
    EXPECT_LT(label->getContentSize().width, 70.0f);
}

TEST_F(LabelEllipsis, KeepsATextThatFits)
{
    engine::LabelTTF* label = engine::LabelTTF::create("Hi", "ccb/fonts/GodoM.ttf", 20);
    if (!label)
        GTEST_SKIP() << "no TrueType font in the resource tree";
    EXPECT_EQ(text::setEllipsString("Hi", 180, label), "Hi");
    EXPECT_EQ(label->getString(), "Hi");
}

} // namespace
