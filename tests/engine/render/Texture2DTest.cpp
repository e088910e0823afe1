/*
 * Checks how pictures get their pixels, keep them and hand them to GL. Files written into the
 * fixture's folder, or bytes given directly, become a `Texture2D`, whose pixels are read back as
 * RGBA and, where GL would take them, in packed form. Other tests replace rectangles, change the
 * height and watch the counters that tell of a change. The last ones give the loader files it has
 * to refuse, by format or by the size their header claims.
 */
#include "DrawingFixture.h"

#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <functional>
#include <iterator>
#include <string>

using namespace engine;

namespace {

using Texture2DTest = DrawingFixture;

TEST_F(Texture2DTest, ReadsAPngAndAJpeg)
{
    writePicture("kept.png", 5, 3);
    RefPtr<Texture2D> png = Texture2D::createWithFile((m_folder / "kept.png").string());
    ASSERT_NE(png, nullptr);
    // The pictures `writePicture` makes hold their own coordinates, x in red and y in green, with
    // 7 in blue; (4, 2) is the last pixel of 5 × 3, so a swapped axis or a lost row would show.
    EXPECT_EQ(png->pixelAt(4, 2), (Color4B { 4, 2, 7, 255 }));

    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(grey, nullptr);
    SDL_FillRect(grey, nullptr, SDL_MapRGBA(grey->format, 128, 128, 128, 255));
    const std::string jpeg = (m_folder / "chosen.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(grey, jpeg.c_str(), 90), 0);
    SDL_FreeSurface(grey);
    RefPtr<Texture2D> photo = Texture2D::createWithFile(jpeg);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getContentSize(), Size(8, 8));
    // JPEG loses a little in compression, so the grey may come back a few steps away from 128.
    EXPECT_NEAR(photo->pixelAt(3, 3).g, 128, 4);
}

// A PNG with an alpha channel is taken as the decoder made it; the other layouts go through a
// conversion. Either way the picture comes out as R, G, B, A bytes, rows from the top.
TEST_F(Texture2DTest, EveryPngLayoutComesOutAsRgbaRows)
{
    // Three columns, two rows: red, green, blue over white, black, grey.
    const std::array<Color4B, 6> colours { { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 255, 255 },
        { 0, 0, 0, 255 }, { 128, 128, 128, 255 } } };
    struct Case {
        const char* name;
        Uint32 format;
        int depth;
    } cases[] = {
        { "rgba", SDL_PIXELFORMAT_ABGR8888, 32 },
        { "rgb", SDL_PIXELFORMAT_RGB24, 24 },
        { "palette", SDL_PIXELFORMAT_INDEX8, 8 },
    };
    for (const Case& c : cases) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, c.depth, c.format);
        ASSERT_NE(source, nullptr) << c.name;
        // An indexed surface needs its six colours before anything is drawn: SDL_MapRGBA below
        // looks for the nearest palette entry, and finds each colour exactly once the entries are
        // set.
        if (source->format->palette) {
            SDL_Color entries[6];
            for (std::size_t i = 0; i < colours.size(); ++i)
                entries[i] = { colours[i].r, colours[i].g, colours[i].b, 255 };
            SDL_SetPaletteColors(source->format->palette, entries, 0, 6);
        }
        for (int i = 0; i < 6; ++i) {
            // Pixel i lies in column i % 3 of row i / 3: i = 4 is column 1, row 1, the black one.
            SDL_Rect one { i % 3, i / 3, 1, 1 };
            const Color4B& colour = colours[static_cast<std::size_t>(i)];
            SDL_FillRect(source, &one, SDL_MapRGBA(source->format, colour.r, colour.g, colour.b, colour.a));
        }
        const std::string path = (m_folder / (std::string(c.name) + ".png")).string();
        ASSERT_EQ(IMG_SavePNG(source, path.c_str()), 0) << c.name;
        SDL_FreeSurface(source);

        RefPtr<Texture2D> picture = Texture2D::createWithFile(path);
        ASSERT_NE(picture, nullptr) << c.name;
        ASSERT_EQ(picture->getContentSize(), Size(3, 2)) << c.name;
        // The stored bytes are checked beside `pixelAt`: red has to be the first of each four and
        // alpha the fourth, with no padding between rows. For i = 4 these are bytes 16 and 19.
        const std::vector<std::uint8_t>& bytes = picture->getPixels();
        ASSERT_EQ(bytes.size(), 3u * 2u * 4u) << c.name;
        for (int i = 0; i < 6; ++i) {
            const Color4B& colour = colours[static_cast<std::size_t>(i)];
            EXPECT_EQ(picture->pixelAt(i % 3, i / 3), colour) << c.name << " pixel " << i;
            EXPECT_EQ(bytes[static_cast<std::size_t>(i) * 4], colour.r) << c.name << " pixel " << i;
            EXPECT_EQ(bytes[static_cast<std::size_t>(i) * 4 + 3], colour.a) << c.name << " pixel " << i;
        }
    }
}

// Only a picture whose file can give its pixels back, and whose every pixel is grey, is packed for GL.
TEST_F(Texture2DTest, OnlyGreyFilePicturesArePackedToLuminanceAndAlpha)
{
    // Four grey pixels with alphas 0, 128, 255 and 0: alpha may vary freely, as only R, G and B
    // have to agree.
    std::vector<std::uint8_t> grey { 0, 0, 0, 0, 255, 255, 255, 128, 9, 9, 9, 255, 255, 255, 255, 0 };
    std::vector<std::uint8_t> tinted = grey;
    // Byte 10 is the blue of the third pixel, 2 × 4 + 2, which becomes 9, 9, 10.
    tinted[10] = 10; // one blue a step off
    struct Case {
        const char* name;
        // A reference, so the vectors above have to outlive the table.
        const std::vector<std::uint8_t>& pixels;
        bool fromFile;
        bool packed;
    } cases[] = {
        { "grey file", grey, true, true },
        { "tinted file", tinted, true, false },
        { "grey made", grey, false, false },
    };
    for (const Case& c : cases) {
        RefPtr<Texture2D> picture = Texture2D::createWithRGBA(c.pixels, 2, 2);
        // Saving and reading back gives the same pixels a file behind them; the "grey made" case
        // skips this and must stay unpacked although its pixels are grey.
        if (c.fromFile) {
            const std::string path = (m_folder / (std::string(c.name) + ".png")).string();
            ASSERT_TRUE(picture->saveToPNG(path));
            picture = Texture2D::createWithFile(path);
            ASSERT_NE(picture, nullptr) << c.name;
        }
        ASSERT_EQ(picture->packGreyForUpload(), c.packed) << c.name;
        if (c.packed) {
            const std::uint8_t* packed = picture->pixelsForUpload();
            // Four pixels of two bytes, red then alpha: 9, 9, 9, 255 becomes 9, 255. They are
            // copied here, before `markUploaded`, after which the pixels have to come from the
            // file again.
            EXPECT_EQ(std::vector<std::uint8_t>(packed, packed + 8),
                (std::vector<std::uint8_t> { 0, 0, 255, 128, 9, 255, 255, 0 }));
            picture->markUploaded();
            EXPECT_EQ(picture->pixelAt(1, 0), (Color4B { 255, 255, 255, 128 })) << "read from the file again";
        } else {
            // A refused packing must leave the RGBA bytes as they were.
            EXPECT_EQ(picture->getPixels(), c.pixels) << c.name;
        }
    }
}

// A rectangle is replaced only where it lies wholly inside the picture; the packed copy of a part
// is what GL takes for it, four bytes a pixel or the red and alpha bytes of grey ones.
TEST_F(Texture2DTest, ReplacesARectangleInsideThePictureAndPacksItForGL)
{
    // Four pixels with different values, so a swapped row or column shows; the alpha is ten times
    // the grey, which tells the two packed bytes apart.
    const std::vector<std::uint8_t> two { 1, 1, 1, 10, 2, 2, 2, 20, 3, 3, 3, 30, 4, 4, 4, 40 };
    struct Case {
        const char* name;
        // Tried on a picture of 4 × 3. The far corner fits exactly, with 2 + 2 = 4 and 1 + 2 = 3,
        // while x = 3 would end at 5, one column too far.
        PixelRect rect;
        bool taken;
    } cases[] = {
        { "inside", { 1, 1, 2, 2 }, true },
        { "at the far corner", { 2, 1, 2, 2 }, true },
        { "past the right edge", { 3, 0, 2, 2 }, false },
        { "past the bottom", { 0, 3, 2, 2 }, false },
        { "left of the picture", { -1, 0, 2, 2 }, false },
        { "empty", { 0, 0, 0, 2 }, false },
    };
    for (const Case& c : cases) {
        RefPtr<Texture2D> picture = Texture2D::createFilled(4, 3, { 255, 255, 255, 0 });
        const std::vector<std::uint8_t> before = picture->getPixels();
        ASSERT_EQ(picture->setPixelsInRect(c.rect, two.data()), c.taken) << c.name;
        if (!c.taken) {
            // A refused rectangle writes nothing, not even the part that would have fitted.
            EXPECT_EQ(picture->getPixels(), before) << c.name;
            continue;
        }
        EXPECT_EQ(picture->pixelAt(c.rect.x, c.rect.y), (Color4B { 1, 1, 1, 10 })) << c.name;
        EXPECT_EQ(picture->pixelAt(c.rect.x + 1, c.rect.y + 1), (Color4B { 4, 4, 4, 40 })) << c.name;
        // The pixel left of the rectangle keeps its fill. The rectangles taken here start at x = 1
        // or more, so this stays inside the picture.
        EXPECT_EQ(picture->pixelAt(c.rect.x - 1, c.rect.y), (Color4B { 255, 255, 255, 0 })) << c.name;
        EXPECT_EQ(picture->packRect(c.rect, false), two) << c.name;
        EXPECT_EQ(picture->packRect(c.rect, true), (std::vector<std::uint8_t> { 1, 10, 2, 20, 3, 30, 4, 40 })) << c.name;
    }
    RefPtr<Texture2D> picture = Texture2D::createFilled(4, 3, { 255, 255, 255, 0 });
    const auto serial = picture->contentSerial();
    ASSERT_TRUE(picture->setPixelsInRect({ 0, 0, 2, 2 }, two.data()));
    EXPECT_NE(picture->contentSerial(), serial) << "the picture shows something else";
    // Columns 3 and 4 of a picture 4 wide: a rectangle partly outside packs to nothing instead of
    // being cut to fit.
    EXPECT_TRUE(picture->packRect({ 3, 2, 2, 1 }, false).empty()) << "outside";
}

// A picture said to be grey keeps two bytes a pixel and still reads as RGBA everywhere; its height
// can change, keeping the rows it had.
TEST_F(Texture2DTest, AGreyPictureKeepsLuminanceAndAlphaAndGrowsOrShrinksByRows)
{
    const std::vector<std::uint8_t> rgba { 10, 10, 10, 1, 20, 20, 20, 2, 30, 30, 30, 3, 40, 40, 40, 4 };
    RefPtr<Texture2D> picture = Texture2D::createWithRGBA(rgba, 2, 2);
    // From here the picture stores two bytes a pixel. The calls below still give and take RGBA,
    // and convert on the way in and out.
    ASSERT_TRUE(picture->setGrey(true));
    EXPECT_EQ(picture->getPixels(), rgba);
    EXPECT_EQ(picture->pixelAt(1, 1), (Color4B { 40, 40, 40, 4 }));
    // Row 1 alone: its pixels start at byte 4 of the two-byte store, not at byte 8 as they would
    // in RGBA.
    EXPECT_EQ(picture->packRect({ 0, 1, 2, 1 }, true), (std::vector<std::uint8_t> { 30, 3, 40, 4 }));
    EXPECT_EQ(picture->packRect({ 0, 1, 2, 1 }, false), (std::vector<std::uint8_t> { 30, 30, 30, 3, 40, 40, 40, 4 }));
    // Given as RGBA although the picture is grey: 99, 99, 99, 9 is stored as 99, 9.
    const std::uint8_t part[4] = { 99, 99, 99, 9 };
    ASSERT_TRUE(picture->setPixelsInRect({ 1, 0, 1, 1 }, part));
    EXPECT_EQ(picture->pixelAt(1, 0), (Color4B { 99, 99, 99, 9 }));
    const std::uint8_t* stored = picture->pixelsForUpload();
    EXPECT_EQ(std::vector<std::uint8_t>(stored, stored + 8), (std::vector<std::uint8_t> { 10, 1, 99, 9, 30, 3, 40, 4 }))
        << "two bytes a pixel";

    // The fill goes to the added row alone; rows 0 and 1 keep their pixels.
    ASSERT_TRUE(picture->setPixelsHigh(3, { 255, 255, 255, 0 }));
    EXPECT_EQ(picture->getContentSize(), Size(2, 3));
    EXPECT_EQ(picture->pixelAt(0, 1), (Color4B { 30, 30, 30, 3 }));
    EXPECT_EQ(picture->pixelAt(1, 2), (Color4B { 255, 255, 255, 0 }));
    // Shrinking drops rows from the bottom, so row 0 stays and the fill is not used.
    ASSERT_TRUE(picture->setPixelsHigh(1, { 0, 0, 0, 0 }));
    EXPECT_EQ(picture->getPixels(), (std::vector<std::uint8_t> { 10, 10, 10, 1, 99, 99, 99, 9 }));

    // Going back to four bytes a pixel repeats the luminance in R, G and B, so the same bytes are
    // read before and after.
    ASSERT_TRUE(picture->setGrey(false));
    EXPECT_EQ(picture->getPixels(), (std::vector<std::uint8_t> { 10, 10, 10, 1, 99, 99, 99, 9 }));
    RefPtr<Texture2D> coloured = Texture2D::createFilled(1, 2, { 1, 2, 3, 4 });
    ASSERT_TRUE(coloured->setPixelsHigh(3, { 5, 6, 7, 8 }));
    EXPECT_EQ(coloured->pixelAt(0, 1), (Color4B { 1, 2, 3, 4 }));
    EXPECT_EQ(coloured->pixelAt(0, 2), (Color4B { 5, 6, 7, 8 }));

    writePicture("file.png", 2, 2);
    RefPtr<Texture2D> file = Texture2D::createWithFile((m_folder / "file.png").string());
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->setGrey(true)) << "a file's pixels come back from it as RGBA";
}

// A surface whose rows are padded is closed up where it lies.
TEST_F(Texture2DTest, OnlyAPictureShownDifferentlyCountsAsARepaint)
{
    RefPtr<Texture2D> page = Texture2D::createFilled(8, 8, { 0, 0, 0, 0 });
    const std::uint8_t white[4 * 4] = { 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255 };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool repaints;
    };
    // The steps run in this order on one page and build on each other: the second change of
    // sampling counts for nothing because the first has already set it.
    const Step steps[] = {
        { "a new picture",
            [] {
                Texture2D::createFilled(4, 4, { 1, 2, 3, 4 });
            },
            false },
        { "its pixels replaced", [&] { page->setPixels(std::vector<std::uint8_t>(8 * 8 * 4, 9)); }, true },
        { "its sampling changed", [&] { page->setAntiAlias(false); }, true },
        { "the same sampling again", [&] { page->setAntiAlias(false); }, false },
        { "one rectangle replaced",
            [&] {
                page->setPixelsInRect({ 2, 2, 2, 2 }, white);
            },
            false },
        { "rows added",
            [&] {
                page->setPixelsHigh(16, { 0, 0, 0, 0 });
            },
            false },
        { "made again", [&] { page->initWithRGBA(std::vector<std::uint8_t>(4, 7), 1, 1); }, true },
    };
    for (const Step& step : steps) {
        // The counter is shared by all textures, so each step compares it with its value just
        // before; the step that makes a new picture shows that creating one does not move it.
        const std::uint64_t before = Texture2D::repaintCount();
        step.change();
        EXPECT_EQ(Texture2D::repaintCount() != before, step.repaints) << step.what;
    }
}

TEST(PixelBufferTest, AdoptsASurfaceWithPaddedRowsAsTightRows)
{
    // 2 × 3 pixels, rows 12 bytes apart: pixel (x, y) is x + 10 y in every byte, padding 0xEE.
    std::vector<std::uint8_t> padded(12 * 3, 0xEE);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int b = 0; b < 4; ++b)
                padded[static_cast<std::size_t>(y * 12 + x * 4 + b)] = static_cast<std::uint8_t>(x + 10 * y);
    // SDL uses the vector's memory without owning it. A row holds 2 × 4 = 8 bytes of pixels and 4
    // of padding, hence the pitch of 12.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(padded.data(), 2, 3, 32, 12, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    PixelBuffer buffer = PixelBuffer::adoptSurface(surface);
    // 24 bytes, not the 36 of the padded rows: row 1 moves from byte 12 to byte 8 and row 2 from
    // 24 to 16. `padded` is declared before the buffer that points into it and so outlives it.
    ASSERT_EQ(buffer.size(), 2u * 3u * 4u);
    EXPECT_EQ(buffer.data(), padded.data()) << "no copy";
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            expected.insert(expected.end(), 4, static_cast<std::uint8_t>(x + 10 * y));
    EXPECT_EQ(buffer.vector(), expected);
}

// A file kept under a picture's name may hold anything: what is neither PNG nor
// JPEG stays unread, even where SDL2_image has a reader for it.
TEST_F(Texture2DTest, RefusesOtherPictureFormats)
{
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(green, nullptr);
    SDL_FillRect(green, nullptr, SDL_MapRGB(green->format, 0, 255, 0));
    // A bitmap under a .png name: the refusal has to come from the contents, not from the
    // extension.
    const std::string bitmap = (m_folder / "character.png").string();
    ASSERT_EQ(SDL_SaveBMP(green, bitmap.c_str()), 0);
    SDL_FreeSurface(green);
    // Without this check the refusal below could just mean that SDL2_image has no reader for the
    // file.
    SDL_Surface* readable = IMG_Load(bitmap.c_str());
    ASSERT_NE(readable, nullptr) << "SDL2_image reads the bitmap itself";
    SDL_FreeSurface(readable);
    EXPECT_EQ(Texture2D::createWithFile(bitmap), nullptr);

    writeText("drawn.png",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>");
    EXPECT_EQ(Texture2D::createWithFile((m_folder / "drawn.png").string()), nullptr);
    // The cache, which finds the file by its name, has to refuse it as well.
    EXPECT_EQ(TextureCache::get().addImage("drawn.png"), nullptr);
}

// A picture's header can claim a size its few bytes do not hold: the decoder
// would make room for all of it first.
TEST_F(Texture2DTest, RefusesAPictureWiderThanATextureCanBe)
{
    // 4096 is the longest side taken and 4097 the first refused, tried once as a width and once as
    // a height. The other side is 1, which keeps the files small.
    writePicture("widest.png", 4096, 1);
    RefPtr<Texture2D> widest = Texture2D::createWithFile((m_folder / "widest.png").string());
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->getPixelsWide(), 4096);
    writePicture("wider.png", 1, 4097);
    EXPECT_EQ(Texture2D::createWithFile((m_folder / "wider.png").string()), nullptr);

    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(grey, nullptr);
    const std::string path = (m_folder / "claims.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(grey, path.c_str(), 90), 0);
    SDL_FreeSurface(grey);
    std::string bytes;
    {
        // The inner block closes the file before it is written again below.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // FF C0 marks the baseline frame header, where the JPEG's size stands.
    const auto frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Height and width after the marker, its length and the precision: 60000 × 60000.
    for (std::size_t at : { frame + 5, frame + 7 }) {
        // 0xEA60 is 234 × 256 + 96 = 60000, high byte first. The rest of the file still holds a
        // picture of 8 × 8.
        bytes[at] = static_cast<char>(0xEA);
        bytes[at + 1] = static_cast<char>(0x60);
    }
    writeText("claims.jpg", bytes);
    EXPECT_EQ(Texture2D::createWithFile(path), nullptr);
}

} // namespace
