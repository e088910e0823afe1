// A rectangle of a picture replaced after its upload goes to GL alone and shows what a new picture would.
#include "ShellFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr int wide = 40;
constexpr int high = 30;

// Pixels that differ from one place to the next, and from one `seed` to the next; grey ones keep
// R = G = B, with an alpha of their own.
std::vector<std::uint8_t> pattern(int width, int height, int seed, bool grey)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint8_t>(x * 6 + y * 3 + seed * 50);
            const auto g = static_cast<std::uint8_t>(grey ? r : y * 8 + seed * 20);
            const auto b = static_cast<std::uint8_t>(grey ? r : (x + y) * 5 + seed);
            const auto a = static_cast<std::uint8_t>(255 - x * 3 - seed * 10);
            pixels.insert(pixels.end(), { r, g, b, a });
        }
    return pixels;
}

// `into` (wide × high) with `part` written over `rect`.
void paste(std::vector<std::uint8_t>& into, const PixelRect& rect, const std::vector<std::uint8_t>& part)
{
    for (int y = 0; y < rect.height; ++y)
        for (int i = 0; i < rect.width * 4; ++i)
            into[static_cast<std::size_t>((rect.y + y) * wide * 4 + rect.x * 4 + i)] =
                part[static_cast<std::size_t>(y * rect.width * 4 + i)];
}

class GLTextureRectTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
        backdropOnly();
    }
    void backdropOnly()
    {
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create({ 0, 0, 255, 255 }, 615, 800));
    }
    // Texel for pixel: nearest sampling, one to one, alpha written as it is.
    void show(Texture2D* picture, float x)
    {
        picture->setAntiAlias(false);
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setAnchorPoint({ 0, 0 });
        sprite->setPosition(x, 100);
        sprite->setBlendMode(BlendMode::Opaque);
        scene->addChild(sprite);
    }
    // Every drawn pixel of the picture shown at `left` against the one shown at `right`.
    void expectSameDrawn(float left, float right, const char* when)
    {
        int differing = 0;
        for (int y = 0; y < high; ++y)
            for (int x = 0; x < wide; ++x) {
                const Color4B a = at(left + static_cast<float>(x), static_cast<float>(100 + y));
                const Color4B b = at(right + static_cast<float>(x), static_cast<float>(100 + y));
                differing += a != b;
            }
        EXPECT_EQ(differing, 0) << when;
    }
    RefPtr<Scene> scene;
};

TEST_F(GLTextureRectTest, ReplacedRectanglesShowWhatAFreshPictureOfTheSamePixelsShows)
{
    struct Case {
        const char* name;
        bool grey;
    } cases[] = { { "rgba", false }, { "grey", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backdropOnly();
        std::vector<std::uint8_t> expected = pattern(wide, high, 0, c.grey);
        RefPtr<Texture2D> replaced = Texture2D::createWithRGBA(expected, wide, high);
        replaced->setGrey(c.grey);
        show(replaced.get(), 100);
        draw();
        EXPECT_EQ(replaced->isGLLuminanceAlpha(), c.grey);

        // Two rectangles, one touching the picture's right and bottom edges: what goes is their bounds.
        const PixelRect first { 3, 2, 13, 11 };
        const PixelRect second { 30, 21, 10, 9 };
        const std::vector<std::uint8_t> firstPart = pattern(first.width, first.height, 1, c.grey);
        const std::vector<std::uint8_t> secondPart = pattern(second.width, second.height, 2, c.grey);
        ASSERT_TRUE(replaced->setPixelsInRect(first, firstPart.data()));
        ASSERT_TRUE(replaced->setPixelsInRect(second, secondPart.data()));
        EXPECT_EQ(replaced->pendingRect(), (PixelRect { 3, 2, 37, 28 }));
        EXPECT_FALSE(replaced->isGLDirty()) << "a part must not upload the whole picture";
        paste(expected, first, firstPart);
        paste(expected, second, secondPart);
        EXPECT_EQ(replaced->getPixels(), expected);

        RefPtr<Texture2D> fresh = Texture2D::createWithRGBA(expected, wide, high);
        fresh->setGrey(c.grey);
        show(fresh.get(), 200);
        draw();
        EXPECT_TRUE(replaced->pendingRect().isEmpty());
        EXPECT_EQ(replaced->isGLLuminanceAlpha(), c.grey);
        expectSameDrawn(100, 200, "after the part's upload");
        // The part did land: its top left pixel (rows from the top) shows the part's colour, not the first one's.
        const Color4B inside = at(100 + 3, 100 + high - 1 - 2);
        EXPECT_EQ(inside.r, firstPart[0]);
        EXPECT_NE(inside.r, pattern(wide, high, 0, c.grey)[(2 * wide + 3) * 4]);

        // A new context has nothing: the whole picture goes again, from the pixels kept.
        shell::Shell::get().recreateContext();
        draw();
        expectSameDrawn(100, 200, "after a new context");
        EXPECT_EQ(replaced->isGLLuminanceAlpha(), c.grey);
    }
}

TEST_F(GLTextureRectTest, ARectangleReplacedBeforeTheFirstUploadGoesWithTheWholePicture)
{
    std::vector<std::uint8_t> expected = pattern(wide, high, 0, false);
    RefPtr<Texture2D> replaced = Texture2D::createWithRGBA(expected, wide, high);
    const PixelRect part { 0, 0, 8, 8 };
    const std::vector<std::uint8_t> pixels = pattern(part.width, part.height, 3, false);
    ASSERT_TRUE(replaced->setPixelsInRect(part, pixels.data()));
    EXPECT_TRUE(replaced->pendingRect().isEmpty());
    paste(expected, part, pixels);
    show(replaced.get(), 100);
    show(Texture2D::createWithRGBA(expected, wide, high), 200);
    draw();
    expectSameDrawn(100, 200, "first upload");
}

} // namespace
