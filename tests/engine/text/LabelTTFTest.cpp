/*
 * Checks LabelTTF with a real font file: how text is measured and wrapped, which glyphs the font
 * has, and where the drawn picture is kept. Exact widths depend on the font, so most checks
 * compare labels with each other or with their own line height. The second half gives labels an
 * atlas of their own and follows the area it holds while texts change and labels go. There a new
 * text is followed by getTexture, so that its picture has a place before the area is read. Labels
 * come autoreleased, so one is destroyed when its RefPtr is cleared and the pool drained.
 */
#include "engine/text/LabelTTF.h"
#include "DrawingFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/Utf8Codec.h"

using namespace engine;

namespace {

using LabelTTFTest = DrawingFixture;

TEST_F(LabelTTFTest, LongerTextMeasuresWiderAndOneLineIsOneLineHigh)
{
    // Each pair is compared on its own, in Latin, Korean and Japanese. For i and W the number of
    // characters is equal, so the glyphs' own widths must count.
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
    // Read before the font size changes, as the same label is measured again below.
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
    // Six tenths of the full width is too narrow for one line, while two lines offer 1.2 times the
    // width, which leaves room to break at a space.
    RefPtr<LabelTTF> wrapped = LabelTTF::create("Tap to note the time", "ccb/fonts/GodoM.ttf", 20, Size(full * 0.6f, 100),
        TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(wrapped->lineCount(), 2u);
    // The size is that of the box asked for, whatever the text fills of it.
    EXPECT_EQ(wrapped->getContentSize(), Size(full * 0.6f, 100));
    for (std::size_t i = 0; i < wrapped->lineCount(); ++i)
        EXPECT_LE(wrapped->lineRect(i).size.width, full * 0.6f);

    // Japanese has no spaces: it breaks between characters.
    RefPtr<LabelTTF> japanese = LabelTTF::create("押して、メモしてください", "ccb/fonts/GodoM.ttf", 20, Size(100, 0),
        TextHAlignment::Center, TextVAlignment::Top);
    EXPECT_GE(japanese->lineCount(), 2u);
    // A height of 0 sets no limit, so the label grows with its lines.
    EXPECT_EQ(japanese->getContentSize().height, japanese->lineHeight() * static_cast<float>(japanese->lineCount()));

    // A word wider than the line is cut where it must.
    RefPtr<LabelTTF> word = LabelTTF::create("WWWWWWWWWWWW", "ccb/fonts/GodoM.ttf", 20, Size(50, 0), TextHAlignment::Left,
        TextVAlignment::Top);
    EXPECT_GE(word->lineCount(), 3u);
}

TEST_F(LabelTTFTest, KoreanJapaneseAndLatinHaveRealGlyphsInTheShippedFont)
{
    FontFace* face = FontFace::forName("ccb/fonts/GodoM.ttf");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->path(), FileUtils::get().fullPathForFilename("ccb/fonts/GodoM.ttf"));
    // Decoded to whole code points first, because in UTF-8 these Korean and Japanese characters
    // take three bytes each.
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
    const Rect part = label->getTextureRect();
    EXPECT_EQ(part.size, label->getContentSize());
    int inked = 0;
    // The picture may lie anywhere on a shared page, so each pixel is looked up from the part's
    // origin. A comparison adds 1 for a pixel more than half opaque.
    for (int y = 0; y < static_cast<int>(part.size.height); ++y)
        for (int x = 0; x < static_cast<int>(part.size.width); ++x)
            inked += picture->pixelAt(static_cast<int>(part.origin.x) + x, static_cast<int>(part.origin.y) + y).a > 128;
    EXPECT_GT(inked, 40);
    EXPECT_EQ(label->getContentSize(), part.size) << "drawing must not change the measured size";
}

TEST_F(LabelTTFTest, AnUnknownFontFallsBackToTheShippedOne)
{
    RefPtr<LabelTTF> known = LabelTTF::create("Alarm", "ccb/fonts/GodoM.ttf", 20);
    RefPtr<LabelTTF> unknown = LabelTTF::create("Alarm", "Helvetica", 20);
    ASSERT_NE(unknown, nullptr);
    // The label keeps the name it was given, although it measures as the shipped font does.
    EXPECT_EQ(unknown->getFontName(), "Helvetica");
    EXPECT_EQ(unknown->getContentSize(), known->getContentSize());
}

// Labels take their pictures' places from an atlas of their own here, so that what they hold can be told.
class LabelAtlasUseTest : public DrawingFixture {
protected:
    // The shared atlas is replaced before a test creates its first label, so all the area counted
    // comes from that test's labels.
    void SetUp() override
    {
        DrawingFixture::SetUp();
        atlas = LabelAtlas::create(256);
        LabelAtlas::share(atlas.get());
    }
    void TearDown() override
    {
        // Sharing ends before the atlas is let go, so no label can be sent to one that is being
        // destroyed.
        LabelAtlas::share(nullptr);
        atlas = nullptr;
        DrawingFixture::TearDown();
    }
    // What a picture of the label's size holds on a page, with the pixel kept around it.
    static std::size_t cellOf(LabelTTF* label)
    {
        // One pixel on every side adds 2 each way: a part of 60 × 24 counts as 62 × 26 = 1612.
        const Rect part = label->getTextureRect();
        return static_cast<std::size_t>(part.size.width + 2) * static_cast<std::size_t>(part.size.height + 2);
    }
    RefPtr<LabelAtlas> atlas;
};

TEST_F(LabelAtlasUseTest, LabelsShareAPageAndGiveTheirPlacesBack)
{
    RefPtr<LabelTTF> first = LabelTTF::create("07:30", "ccb/fonts/GodoM.ttf", 24);
    RefPtr<LabelTTF> second = LabelTTF::create("Memo 1", "ccb/fonts/GodoM.ttf", 20);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture(), second->getTexture()) << "one page for both";
    EXPECT_EQ(atlas->pageCount(), 1u);
    // The area is the sum of the labels' cells and not that of the page, so it shows at once if an
    // old place was not given back.
    const std::size_t both = atlas->usedArea();
    EXPECT_EQ(both, cellOf(first.get()) + cellOf(second.get()));
    const Rect firstPart = first->getTextureRect();
    const Rect secondPart = second->getTextureRect();
    EXPECT_FALSE(firstPart.intersectsRect(secondPart));

    // A countdown changing every second, and the edits of a memo: each new picture's place is
    // taken and the old one given back, so the use stays that of the pictures shown.
    for (int tick = 59; tick >= 0; --tick) {
        first->setString("07:" + std::to_string(10 + tick));
        first->getTexture();
        EXPECT_EQ(atlas->usedArea(), cellOf(first.get()) + cellOf(second.get())) << tick;
    }
    for (const char* memo : { "Memo 1 and more", "M", "", "Memo" }) {
        second->setString(memo);
        second->getTexture();
        // An empty text holds no place. It is left out here because cellOf would still count the
        // border of an empty part, 2 × 2 = 4.
        EXPECT_EQ(atlas->usedArea(), cellOf(first.get()) + (*memo ? cellOf(second.get()) : 0)) << memo;
    }
    // A new font size or new dimensions also replace the picture, so these must give the old place
    // back as a new text does.
    second->setFontSize(30);
    second->getTexture();
    first->setDimensions(Size(200, 60));
    first->getTexture();
    EXPECT_EQ(atlas->usedArea(), cellOf(first.get()) + cellOf(second.get()));
    EXPECT_EQ(atlas->pageCount(), 1u);

    // Clearing the pointer is not enough: the pool may still hold a reference from create, and the
    // place is given back when the label is destroyed.
    second = nullptr;
    AutoreleasePool::current().drain();
    EXPECT_EQ(atlas->usedArea(), cellOf(first.get()));
    first = nullptr;
    AutoreleasePool::current().drain();
    EXPECT_EQ(atlas->usedArea(), 0u);
    EXPECT_EQ(atlas->pageCount(), 0u) << "a page left empty goes";
}

TEST_F(LabelAtlasUseTest, APictureTooBigForAPageHasATextureOfItsOwn)
{
    // Forty wide letters at size 24 exceed the page width of 256, so no page could take them.
    RefPtr<LabelTTF> wide = LabelTTF::create(std::string(40, 'W'), "ccb/fonts/GodoM.ttf", 24);
    Texture2D* own = wide->getTexture();
    ASSERT_NE(own, nullptr);
    EXPECT_GT(wide->getContentSize().width, 256);
    EXPECT_EQ(own->getContentSize(), wide->getContentSize());
    // With a texture to itself the picture starts at the origin and fills it, and the atlas counts
    // nothing for it.
    EXPECT_EQ(wide->getTextureRect(), Rect(0, 0, own->getContentSize().width, own->getContentSize().height));
    EXPECT_EQ(atlas->usedArea(), 0u);
    EXPECT_EQ(atlas->pageCount(), 0u);
    // Short again, it moves onto a page.
    wide->setString("W");
    EXPECT_NE(wide->getTexture(), own);
    // The page width given to the atlas in SetUp shows that the texture is now a page.
    EXPECT_EQ(wide->getTexture()->getPixelsWide(), 256);
    EXPECT_EQ(atlas->usedArea(), cellOf(wide.get()));
}

TEST_F(LabelAtlasUseTest, APageIsOnlyAsHighAsItsPicturesNeed)
{
    RefPtr<LabelTTF> first = LabelTTF::create("Memo 1", "ccb/fonts/GodoM.ttf", 20);
    Texture2D* page = first->getTexture();
    ASSERT_NE(page, nullptr);
    const int oneShelf = page->getPixelsHigh();
    // The page must hold the text and its border of one pixel above and below. The limit of 64
    // that follows is far under the 256 a page of full height would have.
    EXPECT_GE(oneShelf, static_cast<int>(first->getContentSize().height) + 2);
    EXPECT_LT(oneShelf, 64);
    EXPECT_TRUE(page->isGrey()) << "two bytes a pixel";
    // Pictures that fill shelf after shelf make it higher; once they go, it is low again.
    std::vector<RefPtr<LabelTTF>> more;
    for (int i = 0; i < 10; ++i) {
        more.push_back(LabelTTF::create("Memo " + std::to_string(100 + i), "ccb/fonts/GodoM.ttf", 20));
        // The texture must stay the same object while the page grows, since the first label goes
        // on using it.
        ASSERT_EQ(more.back()->getTexture(), page) << i;
    }
    EXPECT_GT(page->getPixelsHigh(), 3 * oneShelf);
    // Read while the page is high, to compare with after it has shrunk.
    const Rect firstPart = first->getTextureRect();
    more.clear();
    AutoreleasePool::current().drain();
    // Shrinking also keeps the texture object, so the pointer taken at the start can still be read
    // here.
    EXPECT_EQ(page->getPixelsHigh(), oneShelf);
    EXPECT_EQ(first->getTextureRect(), firstPart) << "what stays does not move";
    EXPECT_EQ(atlas->usedArea(), cellOf(first.get()));
}

} // namespace
