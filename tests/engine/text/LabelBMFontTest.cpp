/*
 * Writes a small bitmap font, a descriptor and its page picture, and checks what LabelBMFont
 * measures and draws with it. The label's size comes from advances, kerning and line height, while
 * each quad also takes in the glyph's own offset. Both files must be in place before a label is
 * created or given the font, since a missing one makes that call fail.
 */
#include "engine/text/LabelBMFont.h"
#include "DrawingFixture.h"

using namespace engine;

namespace {

using LabelBMFontTest = DrawingFixture;

// The ids are Unicode code points: 48 is 0, 49 is 1 and 44032 is 가. The advances differ from the
// glyph widths, so a label that added up widths would measure wrong.
const char* descriptor = "info face=\"Test\" size=32 bold=0\n"
                         "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1 packed=0\n"
                         "page id=0 file=\"digits_0.png\"\n"
                         "chars count=3\n"
                         "char id=48 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\n"
                         "char id=49 x=10 y=0 width=6 height=20 xoffset=2 yoffset=4 xadvance=8 page=0 chnl=15\n"
                         "char id=44032 x=20 y=0 width=20 height=22 xoffset=0 yoffset=2 xadvance=22 page=0 chnl=15\n"
                         "kernings count=1\n"
                         "kerning first=48 second=49 amount=-2\n";

TEST_F(LabelBMFontTest, MeasuresWithTheFontsAdvancesKerningAndLineHeight)
{
    writePicture("ccb/fonts/digits_0.png", 64, 64);
    writeText("ccb/fonts/digits.fnt", descriptor);
    // The width is that of the widest line: 가0 gives 22 + 12 = 34, and the two-line text gives 24
    // from its second line and 2 × 30 = 60 in height.
    struct Case {
        const char* text;
        Size size;
    } cases[] = {
        { "0", { 12, 30 } },
        { "00", { 24, 30 } },
        { "01", { 18, 30 } }, // 12 - 2 + 8
        { "가0", { 34, 30 } }, // a three-byte character
        { "0\n00", { 24, 60 } },
        { "0x0", { 24, 30 } }, // characters the font lacks are skipped
        { "", { 0, 0 } },
    };
    RefPtr<LabelBMFont> label = LabelBMFont::create("", "ccb/fonts/digits.fnt");
    ASSERT_NE(label, nullptr);
    for (const Case& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
    }
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelBMFontTest, DrawsEachGlyphFromItsPageAtItsOffset)
{
    writePicture("ccb/fonts/digits_0.png", 64, 64);
    writeText("ccb/fonts/digits.fnt", descriptor);
    RefPtr<LabelBMFont> label = LabelBMFont::create("01", "ccb/fonts/digits.fnt");
    label->setColor({ 200, 0, 0 });
    RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].quad.textureRect, Rect(0, 0, 10, 20));
    // Top of the line is y = 30; yoffset 4 and height 20 put the glyph at 6..26.
    EXPECT_EQ(renderer.quads[0].quad.quad, Rect(1, 6, 10, 20));
    // The first glyph's advance of 12, the kerning of -2 and this glyph's own xoffset of 2 put it
    // at 12.
    EXPECT_EQ(renderer.quads[1].quad.quad, Rect(12 - 2 + 2, 6, 6, 20));
    EXPECT_EQ(renderer.quads[1].quad.color, (Color3B { 200, 0, 0 }));
}

TEST_F(LabelBMFontTest, AMissingDescriptorOrPageGivesNoLabel)
{
    EXPECT_EQ(LabelBMFont::create("0", "ccb/fonts/none.fnt"), nullptr);
    writeText("ccb/fonts/digits.fnt", descriptor); // its page picture is missing
    EXPECT_EQ(LabelBMFont::create("0", "ccb/fonts/digits.fnt"), nullptr);
    writePicture("ccb/fonts/digits_0.png", 64, 64);
    RefPtr<LabelBMFont> label = LabelBMFont::create();
    EXPECT_FALSE(label->setFntFile("ccb/fonts/none.fnt"));
    // The same descriptor failed above while its page was missing, so a failed load must not be
    // remembered. The label itself is also still usable after refusing a font.
    EXPECT_TRUE(label->setFntFile("ccb/fonts/digits.fnt"));
    EXPECT_EQ(label->getFntFile(), "ccb/fonts/digits.fnt");
}

} // namespace
