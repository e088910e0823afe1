#include "ShellFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

using namespace engine;

namespace {

constexpr Color4F clearColour { 0.1f, 0.2f, 0.3f, 1 };

class GLDrawBatchesTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Half see-through, so that wherever two overlap the order shows in the pixels.
        sheet = Texture2D::createFilled(8, 8, { 230, 40, 40, 170 });
        fontA = Texture2D::createFilled(8, 8, { 40, 230, 40, 150 });
        fontB = Texture2D::createFilled(8, 8, { 40, 40, 230, 140 });
        labels = Texture2D::createFilled(8, 8, { 240, 240, 60, 160 });
    }

    GLRenderer& renderer() { return *shell::Shell::get().renderer(); }

    // One frame of `scene`, reordering on or off; its pixels, and its draw calls in `calls`.
    std::vector<std::uint8_t> frame(const std::function<void(GLRenderer&)>& scene, bool reordering, std::size_t& calls)
    {
        GLRenderer& r = renderer();
        r.setReorderingDraws(reordering);
        r.beginFrame(*view, clearColour);
        scene(r);
        r.endFrame();
        r.setReorderingDraws(true);
        calls = r.drawCallsLastFrame();
        width = static_cast<int>(view->getFrameSize().width);
        height = static_cast<int>(view->getFrameSize().height);
        pixels = r.readPixels(width, height);
        return pixels;
    }

    static void quad(GLRenderer& r, Texture2D* texture, const Rect& where,
        const AffineTransform& world = AffineTransform::identity())
    {
        TexturedQuad q;
        q.texture = texture;
        q.textureRect = Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
        q.quad = where;
        q.color = colors::white;
        r.drawTexturedQuad(world, q);
    }

    // A list row as the main screen draws one: its ground, a time in two font pages (the
    // second page's digit over the first's), a label and a button, all over the ground.
    void row(GLRenderer& r, float y) const
    {
        quad(r, sheet.get(), Rect(10, y, 590, 60));
        quad(r, fontA.get(), Rect(20, y + 10, 100, 40));
        quad(r, fontB.get(), Rect(80, y + 20, 100, 30));
        quad(r, labels.get(), Rect(300, y + 10, 150, 40));
        quad(r, sheet.get(), Rect(500, y + 5, 80, 50));
    }

    // The frame with reordering off and on: the same pixels, every one of them.
    void expectSamePixels(const std::function<void(GLRenderer&)>& scene, std::size_t& callsInOrder, std::size_t& callsReordered)
    {
        const std::vector<std::uint8_t> inOrder = frame(scene, false, callsInOrder);
        const std::vector<std::uint8_t> reordered = frame(scene, true, callsReordered);
        ASSERT_EQ(inOrder.size(), reordered.size());
        std::size_t differing = 0, first = inOrder.size();
        for (std::size_t i = 0; i < inOrder.size(); ++i)
            if (inOrder[i] != reordered[i]) {
                ++differing;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % static_cast<std::size_t>(width) << ","
                                 << height - 1 - static_cast<int>(first / 4 / static_cast<std::size_t>(width));
    }

    RefPtr<Texture2D> sheet, fontA, fontB, labels;
};

bool isClear(Color4B c)
{
    return near(c, { 26, 51, 77, 255 }, 1);
}

TEST_F(GLDrawBatchesTest, ListRowsOfFourPicturesTakeOneDrawCallPerPicture)
{
    auto rows = [this](GLRenderer& r) {
        for (int i = 0; i < 5; ++i)
            row(r, 20.0f + static_cast<float>(i) * 80);
    };
    std::size_t inOrder = 0, reordered = 0;
    expectSamePixels(rows, inOrder, reordered);
    // In order, each row changes picture four times (its last, the sheet, goes on into the next row's ground).
    EXPECT_EQ(inOrder, 21u);
    EXPECT_EQ(reordered, 4u);
    // The rows are there: the second page's digit over the first's over the ground.
    EXPECT_FALSE(isClear(at(100, 45)));
    EXPECT_TRUE(isClear(at(300, 90))) << "between the rows";
}

TEST_F(GLDrawBatchesTest, PicturesStackedOnOneAnotherKeepTheirDrawCalls)
{
    auto stack = [this](GLRenderer& r) {
        for (int i = 0; i < 5; ++i) {
            const float shift = static_cast<float>(i) * 10;
            quad(r, sheet.get(), Rect(100 + shift, 100 + shift, 100, 100));
            quad(r, fontA.get(), Rect(150 + shift, 150 + shift, 100, 100));
        }
    };
    std::size_t inOrder = 0, reordered = 0;
    expectSamePixels(stack, inOrder, reordered);
    EXPECT_EQ(inOrder, 10u);
    EXPECT_EQ(reordered, 10u);
}

TEST_F(GLDrawBatchesTest, ATurnedPictureKeepsWhatItsCornersCoverFromMovingUnderIt)
{
    // Turned by 45° about its centre (300, 400), the 100-wide square reaches 300 ± 70 across;
    // upright it would end at 350, short of the sheet piece at 355.
    const float c = std::cos(std::numbers::pi_v<float> / 4), s = std::sin(std::numbers::pi_v<float> / 4);
    AffineTransform turn { c, s, -s, c, 0, 0 };
    turn.tx = 300 - (turn.a * 300 + turn.c * 400);
    turn.ty = 400 - (turn.b * 300 + turn.d * 400);
    auto scene = [&](GLRenderer& r) {
        quad(r, sheet.get(), Rect(20, 20, 50, 50));
        quad(r, fontA.get(), Rect(250, 350, 100, 100), turn);
        quad(r, sheet.get(), Rect(355, 390, 30, 20));
    };
    std::size_t inOrder = 0, reordered = 0;
    expectSamePixels(scene, inOrder, reordered);
    EXPECT_EQ(reordered, 3u);
}

TEST_F(GLDrawBatchesTest, ClipsRenderTargetsAndShapesDrawTheSamePixelsEitherWay)
{
    RefPtr<Texture2D> target = Texture2D::createFilled(200, 100, { 0, 0, 0, 0 });
    auto scene = [&](GLRenderer& r) {
        row(r, 20);
        row(r, 100);
        // A list's clip: the third row half inside it, the fourth wholly.
        AffineTransform clipAt = AffineTransform::identity();
        clipAt.ty = 210;
        r.beginStencil(1);
        r.drawSolidRect(clipAt, Size(615, 140), colors::white, 1);
        r.beginClippedContent(false);
        row(r, 180);
        row(r, 260);
        r.beginStencilUndo();
        r.drawSolidRect(clipAt, Size(615, 140), colors::white, 1);
        r.endClip();
        row(r, 360);
        // A sheet piece over the fifth row's label: it may not go back under it.
        quad(r, sheet.get(), Rect(420, 375, 60, 20));
        // A picture drawn off screen in the middle of the frame, then shown.
        r.pushRenderTarget(target.get());
        r.clearRenderTarget({ 0, 0, 0, 0 });
        quad(r, sheet.get(), Rect(0, 0, 200, 40));
        quad(r, fontA.get(), Rect(10, 10, 50, 20));
        quad(r, sheet.get(), Rect(0, 50, 200, 40));
        quad(r, fontA.get(), Rect(10, 60, 50, 20));
        r.popRenderTarget();
        quad(r, target.get(), Rect(400, 500, 200, 100));
        // Coloured shapes share the plain white texture with solid rectangles.
        const ColorVertex triangle[] = { { { 50, 500 }, { 1, 1, 1, 0.5f } }, { { 150, 500 }, { 1, 0, 1, 0.5f } },
            { { 100, 600 }, { 0, 1, 1, 0.5f } } };
        r.drawTriangles(AffineTransform::identity(), triangle, 3, 1);
        quad(r, labels.get(), Rect(60, 520, 100, 30));
        AffineTransform below = AffineTransform::identity();
        below.ty = 650;
        r.drawSolidRect(below, Size(200, 40), { 200, 100, 50 }, 0.5f);
        quad(r, sheet.get(), Rect(10, 700, 100, 50));
    };
    std::size_t inOrder = 0, reordered = 0;
    expectSamePixels(scene, inOrder, reordered);
    EXPECT_LT(reordered, inOrder);
    // Nothing of the rows inside the clip joined a batch from before it or after it.
    EXPECT_TRUE(isClear(at(300, 200))) << "the third row above the clip";
    EXPECT_FALSE(isClear(at(350, 220))) << "the third row inside the clip";
    EXPECT_TRUE(isClear(at(350, 355))) << "between the clip and the fifth row";
    EXPECT_FALSE(isClear(at(350, 380))) << "the fifth row";
    // The off-screen picture holds its rows and shows them.
    EXPECT_GT(target->pixelAt(100, 80).a, 0) << "its lower row";
    EXPECT_FALSE(isClear(at(500, 520)));
}

TEST_F(GLDrawBatchesTest, APictureLetGoInTheMiddleOfAFrameStillShowsWhereItWasDrawn)
{
    RefPtr<Texture2D> passing = Texture2D::createFilled(8, 8, { 255, 255, 255, 255 });
    std::size_t calls = 0;
    frame(
        [&](GLRenderer& r) {
            quad(r, passing.get(), Rect(100, 100, 50, 50));
            quad(r, sheet.get(), Rect(300, 100, 50, 50));
            // Its last holder lets it go while its draw waits, and a new picture may take its GL name.
            passing.reset();
            AutoreleasePool::current().drain();
            RefPtr<Texture2D> next = Texture2D::createFilled(8, 8, { 0, 0, 0, 255 });
            quad(r, next.get(), Rect(400, 100, 50, 50));
        },
        true, calls);
    EXPECT_TRUE(near(at(120, 120), { 255, 255, 255, 255 })) << int(at(120, 120).r);
    EXPECT_TRUE(near(at(420, 120), { 0, 0, 0, 255 })) << int(at(420, 120).r);
}

} // namespace
