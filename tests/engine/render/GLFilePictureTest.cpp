// Pictures read from a file keep no pixels of their own once GL has them; made ones keep theirs.
#include "ShellFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

constexpr Color4B backdrop { 0, 0, 255, 255 };
constexpr Color4B filed { 200, 40, 90, 255 };

class GLFilePictureTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_folder = std::filesystem::temp_directory_path()
            / ("zarvid-glfile-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        scene = Scene::create();
        scene->addChild(ColorLayer::create(backdrop, 615, 800));
        Director::get().runWithScene(scene.get());
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        std::filesystem::remove_all(m_folder);
    }
    // A 40 × 30 picture file: pixel (x, y) is (x, y, 7) in its left half and `colour` in its right half.
    std::string writePicture(const std::string& name, Color4B colour = filed)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                if (x < 20)
                    pixels.insert(pixels.end(), { static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255 });
                else
                    pixels.insert(pixels.end(), { colour.r, colour.g, colour.b, colour.a });
            }
        const std::string path = (m_folder / name).string();
        EXPECT_TRUE(RefPtr<Texture2D>(Texture2D::createWithRGBA(std::move(pixels), 40, 30))->saveToPNG(path));
        return path;
    }
    // Shown with its bottom left corner at (100, 100): its right half covers (120..140, 100..130).
    void show(Texture2D* picture)
    {
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setAnchorPoint({ 0, 0 });
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
    }
    std::filesystem::path m_folder;
    RefPtr<Scene> scene;
};

TEST_F(GLFilePictureTest, AFilePictureLetsItsPixelsGoOnceDrawnAndStillAnswersFromItsFile)
{
    RefPtr<Texture2D> picture = Texture2D::createWithFile(writePicture("kept.png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->holdsPixels());
    show(picture.get());
    draw();
    EXPECT_TRUE(near(at(130, 115), filed));
    EXPECT_FALSE(picture->holdsPixels());

    EXPECT_EQ(picture->pixelAt(5, 3), (Color4B { 5, 3, 7, 255 }));
    EXPECT_EQ(picture->pixelAt(30, 20), filed);
    EXPECT_EQ(picture->getPixels().size(), 40u * 30u * 4u);
    const std::string copy = (m_folder / "copy.png").string();
    ASSERT_TRUE(picture->saveToPNG(copy));
    RefPtr<Texture2D> again = Texture2D::createWithFile(copy);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelAt(19, 29), (Color4B { 19, 29, 7, 255 }));
    // What was read back goes again with the next draw.
    picture->setAntiAlias(false);
    draw();
    EXPECT_TRUE(near(at(130, 115), filed));
    EXPECT_FALSE(picture->holdsPixels());
}

TEST_F(GLFilePictureTest, MadePicturesKeepTheirPixels)
{
    RefPtr<Texture2D> made = Texture2D::createFilled(40, 30, filed);
    show(made.get());
    draw();
    EXPECT_TRUE(near(at(130, 115), filed));
    EXPECT_TRUE(made->holdsPixels());
    // A file picture given new pixels is a made one from then on: the file does not hold them.
    RefPtr<Texture2D> changed = Texture2D::createWithFile(writePicture("changed.png"));
    ASSERT_NE(changed, nullptr);
    ASSERT_TRUE(changed->setPixels(std::vector<std::uint8_t>(40 * 30 * 4, 255)));
    show(changed.get());
    draw();
    EXPECT_TRUE(near(at(130, 115), { 255, 255, 255, 255 }));
    EXPECT_TRUE(changed->holdsPixels());
    EXPECT_EQ(changed->pixelAt(3, 3), (Color4B { 255, 255, 255, 255 }));
}

TEST_F(GLFilePictureTest, AContextMadeAgainUploadsAFilePictureFromItsFile)
{
    RefPtr<Texture2D> picture = Texture2D::createWithFile(writePicture("again.png"));
    ASSERT_NE(picture, nullptr);
    show(picture.get());
    draw();
    ASSERT_FALSE(picture->holdsPixels());
    shell::Shell::get().recreateContext();
    draw();
    EXPECT_TRUE(near(at(130, 115), filed));
    EXPECT_TRUE(near(at(102, 102), { 2, 27, 7, 255 })); // rows from the top: the bottom's third row
    EXPECT_FALSE(picture->holdsPixels());
}

// White glyphs on a clear ground go to GL as luminance and alpha: what shows is what the RGBA shows.
TEST_F(GLFilePictureTest, AGreyFilePictureShowsWhatItsRgbaShows)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto level = static_cast<std::uint8_t>(x * 8 + 4);
            pixels.insert(pixels.end(), { level, level, level, static_cast<std::uint8_t>(y * 8 + 3) });
        }
    const std::string path = (m_folder / "grey.png").string();
    ASSERT_TRUE(RefPtr<Texture2D>(Texture2D::createWithRGBA(pixels, 32, 32))->saveToPNG(path));
    RefPtr<Texture2D> file = Texture2D::createWithFile(path);
    ASSERT_NE(file, nullptr);
    RefPtr<Texture2D> made = Texture2D::createWithRGBA(pixels, 32, 32);
    for (auto [picture, x] : { std::pair { file.get(), 100.0f }, std::pair { made.get(), 300.0f } }) {
        // Scaled and turned, so that every pixel shown is filtered from several.
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(x, 400);
        sprite->setScale(2.7f);
        sprite->setRotation(17);
        sprite->setColor({ 255, 200, 120 });
        scene->addChild(sprite);
    }
    draw();
    int differing = 0;
    for (int dy = -50; dy <= 50; ++dy)
        for (int dx = -50; dx <= 50; ++dx)
            differing += at(100.0f + dx, 400.0f + dy) != at(300.0f + dx, 400.0f + dy);
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(near(at(100, 400), backdrop)) << "the picture shows";
    EXPECT_EQ(file->pixelAt(5, 7), (Color4B { 44, 44, 44, 59 }));
}

// A file that went or changed since cannot give the picture back: what GL holds keeps showing
// until the context goes, and only an explicit reload takes the new file.
TEST_F(GLFilePictureTest, AFileThatWentOrChangedLeavesTheGLCopyShowing)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        Color4B afterReload; // at (130, 115); the backdrop when there is nothing to reload
    } cases[] = {
        { "gone", [](const std::string& path) { std::filesystem::remove(path); }, backdrop },
        { "changed",
            [this](const std::string& path) {
                const auto before = std::filesystem::last_write_time(path);
                writePicture(std::filesystem::path(path).filename().string(), { 0, 255, 0, 255 });
                std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
            },
            { 0, 255, 0, 255 } },
    };
    for (const Case& c : cases) {
        const std::string path = writePicture(std::string(c.name) + ".png");
        RefPtr<Texture2D> picture = Texture2D::createWithFile(path);
        ASSERT_NE(picture, nullptr) << c.name;
        show(picture.get());
        draw();
        c.change(path);

        EXPECT_EQ(picture->pixelAt(30, 20), (Color4B { 0, 0, 0, 0 })) << c.name;
        EXPECT_TRUE(picture->getPixels().empty()) << c.name;
        EXPECT_FALSE(picture->saveToPNG((m_folder / "lost.png").string())) << c.name;
        draw();
        EXPECT_TRUE(near(at(130, 115), filed)) << c.name;
        EXPECT_EQ(picture->getContentSize(), Size(40, 30)) << c.name;

        shell::Shell::get().recreateContext();
        draw();
        EXPECT_TRUE(near(at(130, 115), backdrop)) << c.name << ": nothing is shown, rather than another picture";

        EXPECT_EQ(picture->reload(), c.afterReload != backdrop) << c.name;
        draw();
        EXPECT_TRUE(near(at(130, 115), c.afterReload)) << c.name;
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create(backdrop, 615, 800));
    }
}

} // namespace
