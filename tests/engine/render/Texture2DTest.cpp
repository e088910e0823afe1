#include "DrawingFixture.h"

#include <SDL.h>
#include <SDL_image.h>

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
    EXPECT_NEAR(photo->pixelAt(3, 3).g, 128, 4);
}

// A file kept under a picture's name may hold anything: what is neither PNG nor
// JPEG stays unread, even where SDL2_image has a reader for it.
TEST_F(Texture2DTest, RefusesOtherPictureFormats)
{
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(green, nullptr);
    SDL_FillRect(green, nullptr, SDL_MapRGB(green->format, 0, 255, 0));
    const std::string bitmap = (m_folder / "character.png").string();
    ASSERT_EQ(SDL_SaveBMP(green, bitmap.c_str()), 0);
    SDL_FreeSurface(green);
    SDL_Surface* readable = IMG_Load(bitmap.c_str());
    ASSERT_NE(readable, nullptr) << "SDL2_image reads the bitmap itself";
    SDL_FreeSurface(readable);
    EXPECT_EQ(Texture2D::createWithFile(bitmap), nullptr);

    writeText("drawn.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>");
    EXPECT_EQ(Texture2D::createWithFile((m_folder / "drawn.png").string()), nullptr);
    EXPECT_EQ(TextureCache::get().addImage("drawn.png"), nullptr);
}

// A picture's header can claim a size its few bytes do not hold: the decoder
// would make room for all of it first.
TEST_F(Texture2DTest, RefusesAPictureWiderThanATextureCanBe)
{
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
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Height and width after the marker, its length and the precision: 60000 × 60000.
    for (std::size_t at : { frame + 5, frame + 7 }) {
        bytes[at] = static_cast<char>(0xEA);
        bytes[at + 1] = static_cast<char>(0x60);
    }
    writeText("claims.jpg", bytes);
    EXPECT_EQ(Texture2D::createWithFile(path), nullptr);
}

} // namespace
