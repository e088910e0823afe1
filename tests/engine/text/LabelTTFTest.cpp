#include "DrawingFixture.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/Utf8Codec.h"

using namespace engine;

namespace {

using LabelTTFTest = DrawingFixture;

TEST_F(LabelTTFTest, LongerTextMeasuresWiderAndOneLineIsOneLineHigh)
{
    struct Case {
        const char* shorter;
        const char* longer;
    } cases[] = {
        { "Alarm", "Alarm clock" },
        { "i", "W" },
        { "알람", "알람 시계" },
        { "アラ", "アラーム" },
    };
    for (const Case& c : cases) {
        RefPtr<LabelTTF> a = LabelTTF::create(c.shorter, "ccb/fonts/GodoM.ttf", 20);
        RefPtr<LabelTTF> b = LabelTTF::create(c.longer, "ccb/fonts/GodoM.ttf", 20);
        ASSERT_TRUE(a && b);
        EXPECT_LT(a->getContentSize().width, b->getContentSize().width) << c.shorter << " / " << c.longer;
        EXPECT_GT(a->getContentSize().width, 0);
        EXPECT_EQ(a->getContentSize().height, a->lineHeight());
        EXPECT_GE(a->lineHeight(), 20);
    }
}

TEST_F(LabelTTFTest, SizeFollowsTheFontSizeAndTheText)
{
    RefPtr<LabelTTF> label = LabelTTF::create("Tap to note.", "ccb/fonts/GodoM.ttf", 20);
    float width20 = label->getContentSize().width;
    label->setFontSize(40);
    EXPECT_NEAR(label->getContentSize().width, 2 * width20, 4);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("two\nlines");
    EXPECT_EQ(label->lineCount(), 2u);
    EXPECT_EQ(label->getContentSize().height, 2 * label->lineHeight());
}

TEST_F(LabelTTFTest, DimensionsWrapTheTextAndFixTheSize)
{
    RefPtr<LabelTTF> one = LabelTTF::create("Tap to note the time", "ccb/fonts/GodoM.ttf", 20);
    float full = one->getContentSize().width;
    RefPtr<LabelTTF> wrapped = LabelTTF::create("Tap to note the time", "ccb/fonts/GodoM.ttf", 20,
        Size(full * 0.6f, 100), TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(wrapped->lineCount(), 2u);
    EXPECT_EQ(wrapped->getContentSize(), Size(full * 0.6f, 100));
    for (std::size_t i = 0; i < wrapped->lineCount(); ++i)
        EXPECT_LE(wrapped->lineRect(i).size.width, full * 0.6f);

    // Japanese has no spaces: it breaks between characters.
    RefPtr<LabelTTF> japanese = LabelTTF::create("押して、メモしてください", "ccb/fonts/GodoM.ttf", 20,
        Size(100, 0), TextHAlignment::Center, TextVAlignment::Top);
    EXPECT_GE(japanese->lineCount(), 2u);
    EXPECT_EQ(japanese->getContentSize().height, japanese->lineHeight() * static_cast<float>(japanese->lineCount()));

    // A word wider than the line is cut where it must.
    RefPtr<LabelTTF> word = LabelTTF::create("WWWWWWWWWWWW", "ccb/fonts/GodoM.ttf", 20, Size(50, 0),
        TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_GE(word->lineCount(), 3u);
}

TEST_F(LabelTTFTest, KoreanJapaneseAndLatinHaveRealGlyphsInTheShippedFont)
{
    FontFace* face = FontFace::forName("ccb/fonts/GodoM.ttf");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->path(), FileUtils::get().fullPathForFilename("ccb/fonts/GodoM.ttf"));
    std::u32string text = utf8::decode("메모하려면 누르세요押して、メモしてくださいAlarm é");
    for (char32_t c : text)
        EXPECT_TRUE(face->hasGlyph(c)) << static_cast<unsigned>(c);
    // Different characters give different pictures (no shared box).
    GlyphBitmap a = face->render(U'메', 24);
    GlyphBitmap b = face->render(U'押', 24);
    GlyphBitmap c = face->render(U'メ', 24);
    EXPECT_GT(a.width * a.height, 0);
    EXPECT_NE(a.coverage, b.coverage);
    EXPECT_NE(b.coverage, c.coverage);
    // A character the font lacks would draw the empty box; make sure we can tell.
    EXPECT_FALSE(face->hasGlyph(0x10FFFD));
}

TEST_F(LabelTTFTest, TheTextPictureHasInkInsideTheContentSize)
{
    RefPtr<LabelTTF> label = LabelTTF::create("가A", "ccb/fonts/GodoM.ttf", 24);
    Texture2D* picture = label->getTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), label->getContentSize());
    int inked = 0;
    for (int y = 0; y < picture->getPixelsHigh(); ++y)
        for (int x = 0; x < picture->getPixelsWide(); ++x)
            inked += picture->pixelAt(x, y).a > 128;
    EXPECT_GT(inked, 40);
    EXPECT_EQ(label->getContentSize(), picture->getContentSize()) << "drawing must not change the measured size";
}

TEST_F(LabelTTFTest, AnUnknownFontFallsBackToTheShippedOne)
{
    RefPtr<LabelTTF> known = LabelTTF::create("Alarm", "ccb/fonts/GodoM.ttf", 20);
    RefPtr<LabelTTF> unknown = LabelTTF::create("Alarm", "Helvetica", 20);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getFontName(), "Helvetica");
    EXPECT_EQ(unknown->getContentSize(), known->getContentSize());
}

} // namespace
