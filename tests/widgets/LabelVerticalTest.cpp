/*
 * Checks labels that set their text as upright columns, one child label per character, and the
 * reference handling of the node that carries a dictionary. The layout tests give a label its
 * text, interval, view size and alignments, then compare the children's positions and visibility
 * with worked numbers. Rows are the view height divided by the interval and columns the width
 * divided by it, so a change to the interval or view moves the characters, while a change of font
 * size does not.
 */
#include "WidgetFixture.h"

#include "LabelBmV.h"
#include "LabelTTFV.h"
#include "NodeCustom.h"

#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <vector>

using namespace engine;

namespace {

using LabelVerticalTest = WidgetFixture;

// What the layout decides for one character: its place, measured from the label's centre, and
// whether it found a cell.
struct Placed {
    Vec2 position;
    bool visible;
};

std::vector<Placed> placement(const Node* label)
{
    std::vector<Placed> result;
    for (const Node* child : label->getChildren())
        result.push_back({ child->getPosition(), child->isVisible() });
    return result;
}

// The sizes are asserted first because the loop indexes both vectors. A failed ASSERT leaves just
// this helper; the calling test goes on.
void expectPlacement(const Node* label, const std::vector<Placed>& expected)
{
    const auto actual = placement(label);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].position.x, expected[i].position.x) << "character " << i;
        EXPECT_FLOAT_EQ(actual[i].position.y, expected[i].position.y) << "character " << i;
        EXPECT_EQ(actual[i].visible, expected[i].visible) << "character " << i;
    }
}

TEST_F(LabelVerticalTest, NodeTakesOverTheDictionaryReferenceAndReleasesItWhenDestroyed)
{
    RefPtr<Dictionary> watch = Dictionary::create();
    const unsigned alone = watch->referenceCount();
    {
        RefPtr<NodeCustom> node = NodeCustom::create();
        EXPECT_FALSE(node->getSelectedNode());
        EXPECT_EQ(node->getItemNumber(), 0);
        watch->retain(); // the caller's reference, handed over
        const unsigned before = watch->referenceCount();
        // The setter adds no reference of its own, so the count stays the same. Without the retain
        // above, the node's later release would give up a reference that it was never given.
        node->setDict(watch.get());
        EXPECT_EQ(watch->referenceCount(), before);
        EXPECT_EQ(node->getDict(), watch.get());

        RefPtr<Dictionary> other = Dictionary::create();
        other->retain();
        node->setDict(other.get());
        EXPECT_EQ(watch->referenceCount(), before - 1);
    }
    EXPECT_EQ(watch->referenceCount(), alone);
}

TEST_F(LabelVerticalTest, FourCharactersStandInOneCentredColumn)
{
    // The column is 4 × 30 = 120 high, so the first centre is at 60 − 15 = 45 and the next ones
    // follow 30 lower each time.
    RefPtr<LabelTTFV> label = LabelTTFV::create("abcd", 30, 30, font);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getViewHeight(), 120);
    EXPECT_EQ(label->getViewWidth(), 30);
    EXPECT_EQ(label->getRows(), 4);
    EXPECT_EQ(label->getColumns(), 1);
    EXPECT_EQ(label->getContentSize(), Size(30, 120));
    expectPlacement(label.get(), { { { 0, 45 }, true }, { { 0, 15 }, true }, { { 0, -15 }, true }, { { 0, -45 }, true } });
    // Tags count from 0 in text order, so k = 2 must be the child that shows "c".
    for (std::size_t k = 0; k < label->getChildren().size(); ++k) {
        auto* child = dynamic_cast<LabelTTF*>(label->getChildren()[k]);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->getTag(), static_cast<int>(k));
        EXPECT_FLOAT_EQ(child->getFontSize(), 30);
        EXPECT_EQ(child->getString(), std::string(1, static_cast<char>('a' + k)));
    }
}

TEST_F(LabelVerticalTest, GridLayouts)
{
    // Heights and widths are in points. Alignment 0 centres the text in the view, 1 keeps it at
    // the start and 2 moves it to the far end.
    struct Case {
        const char* name;
        const char* text;
        int interval, height, width, vAlign, hAlign;
        bool rightward;
        std::vector<Placed> expected;
    } cases[] = {
        // R = C = 2 and five characters: F = -1 gives no shifts, the fifth has no cell.
        { "five in four cells", "abcde", 30, 60, 60, 0, 0, true,
            { { { -15, 15 }, true }, { { -15, -15 }, true }, { { 15, 15 }, true }, { { 15, -15 }, true },
                { { 45, 15 }, false } } },
        // F = 3, e = 1, L = 1, q = 1: columns shift by 15, the last column's character down by 15.
        { "three in six cells, leftward", "abc", 30, 60, 90, 0, 0, false,
            { { { 15, 15 }, true }, { { 15, -15 }, true }, { { -15, 0 }, true } } },
        { "far-side alignments", "abc", 30, 60, 90, 2, 2, true,
            { { { 0, 15 }, true }, { { 0, -15 }, true }, { { 30, -15 }, true } } },
        { "start-side and top alignments", "abc", 30, 60, 90, 1, 1, true,
            { { { -30, 15 }, true }, { { -30, -15 }, true }, { { 0, 15 }, true } } },
        // C = 0: nothing fits; the centring step still runs, with C - 1 = -1.
        { "narrower than the interval", "ab", 30, 60, 20, 0, 0, true, { { { 15, 30 }, false }, { { 15, 0 }, false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<LabelTTFV> label = LabelTTFV::create(c.text, 30, c.interval, font);
        // The view replaces the one made by create. For 60 × 90 at interval 30 that gives 2 rows
        // and 3 columns: "abc" fills one column, puts one character in the second and leaves the
        // third empty.
        label->setViewSize(c.height, c.width, c.vAlign, c.hAlign, c.rightward);
        expectPlacement(label.get(), c.expected);
        EXPECT_FLOAT_EQ(label->getVAlign(), static_cast<float>(c.vAlign));
        EXPECT_FLOAT_EQ(label->getHAlign(), static_cast<float>(c.hAlign));
    }
}

TEST_F(LabelVerticalTest, ZeroIntervalBecomesOneBeforeTheLayout)
{
    // The interval divides the view height, so 0 has to be replaced first: 10 / 1 gives 10 rows,
    // and 10 / 5 gives 2 after the change below.
    RefPtr<LabelTTFV> label = LabelTTFV::create("ab", 10, 0, font);
    EXPECT_EQ(label->getInterval(), 1);
    EXPECT_EQ(label->getRows(), 10);
    label->setInterval(5);
    EXPECT_EQ(label->getRows(), 2); // the view stays 10 high
}

TEST_F(LabelVerticalTest, ThreeByteCharactersAndAsciiMix)
{
    // The Hangul syllables take three bytes each in UTF-8 and the letter one, so seven bytes must
    // split into three children.
    RefPtr<LabelTTFV> label = LabelTTFV::create("가a나", 20, 20, font);
    ASSERT_EQ(label->getCount(), 3);
    EXPECT_EQ(dynamic_cast<LabelTTF*>(label->getChildren()[0])->getString(), "가");
    EXPECT_EQ(dynamic_cast<LabelTTF*>(label->getChildren()[1])->getString(), "a");
    EXPECT_EQ(dynamic_cast<LabelTTF*>(label->getChildren()[2])->getString(), "나");
    // New text replaces the children and resizes the view: 2 characters × 20 = 40.
    label->setString("xy");
    EXPECT_EQ(label->getCount(), 2);
    EXPECT_EQ(label->getString(), "xy");
    EXPECT_EQ(label->getViewHeight(), 40);
}

TEST_F(LabelVerticalTest, ColourOpacityAnchorAndFontReachEveryCharacter)
{
    // With no characters there is no child to take a colour from, and the label answers black.
    RefPtr<LabelTTFV> empty = LabelTTFV::create("", 20, 20, font);
    EXPECT_EQ(empty->getColor(), Color3B({ 0, 0, 0 }));

    RefPtr<LabelTTFV> label = LabelTTFV::create("ab", 20, 20, font);
    label->setColor({ 10, 20, 30 });
    // 0x1ff is more than an opacity byte holds; the children end at 0xff.
    label->setOpacityValue(0x1ff);
    label->setAnchorPointV({ 0, 1 });
    label->setSize(12);
    for (Node* child : label->getChildren()) {
        EXPECT_EQ(child->getColor(), Color3B({ 10, 20, 30 }));
        EXPECT_EQ(child->getOpacity(), 0xff);
        EXPECT_EQ(child->getAnchorPoint(), Vec2(0, 1));
        EXPECT_FLOAT_EQ(dynamic_cast<LabelTTF*>(child)->getFontSize(), 12);
    }
    EXPECT_EQ(label->getColor(), Color3B({ 10, 20, 30 }));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0)); // the label's own anchor stays
}

TEST_F(LabelVerticalTest, BitmapCharactersAreScaledToTheSize)
{
    RefPtr<LabelBmV> label = LabelBmV::create("010", 15, 15, bitmapFont);
    ASSERT_TRUE(label);
    ASSERT_EQ(label->getCount(), 3);
    for (Node* child : label->getChildren()) {
        auto* glyph = dynamic_cast<LabelBMFont*>(child);
        ASSERT_TRUE(glyph);
        // The font's line is 30 high: 15 / 30.
        EXPECT_FLOAT_EQ(glyph->getScale(), 0.5f);
    }
    // The scale follows the size, 60 / 30 = 2, but the spacing still follows the interval of 15,
    // so the larger characters keep their places.
    label->setSize(60);
    EXPECT_FLOAT_EQ(label->getChildren()[0]->getScale(), 2.0f);
    expectPlacement(label.get(), { { { 0, 15 }, true }, { { 0, 0 }, true }, { { 0, -15 }, true } });
}

} // namespace
