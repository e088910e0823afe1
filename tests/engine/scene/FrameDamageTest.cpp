#include "EngineFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameDamage.h"

#include <functional>
#include <ostream>

using namespace engine;

namespace {

// What one frame draws: a backdrop, a picture at `pictureAt` and a clipped square, as
// changed by each case.
struct Frame {
    Vec2 pictureAt { 100, 100 };
    Color3B pictureColour { 255, 255, 255 };
    bool inverted = false;
    bool extra = false;
    bool offScreen = false;
};

void draw(FrameDamage& recorder, const Frame& frame, Texture2D* picture)
{
    recorder.beginFrame();
    recorder.drawSolidRect(AffineTransform::identity(), { 615, 800 }, { 0, 0, 0 }, 1);
    TexturedQuad quad;
    quad.texture = picture;
    quad.textureRect = Rect(0, 0, 10, 10);
    quad.quad = Rect(0, 0, 10, 10);
    quad.color = frame.pictureColour;
    AffineTransform at = AffineTransform::identity();
    at.tx = frame.pictureAt.x;
    at.ty = frame.pictureAt.y;
    recorder.drawTexturedQuad(at, quad);
    recorder.beginStencil(1);
    recorder.drawSolidRect(AffineTransform::identity(), { 50, 50 }, { 255, 255, 255 }, 1);
    recorder.beginClippedContent(frame.inverted);
    recorder.drawSolidRect(AffineTransform::identity(), { 80, 80 }, { 0, 255, 0 }, 1);
    recorder.beginStencilUndo();
    recorder.drawSolidRect(AffineTransform::identity(), { 50, 50 }, { 255, 255, 255 }, 1);
    recorder.endClip();
    if (frame.extra)
        recorder.drawSolidRect(AffineTransform::identity(), { 5, 5 }, { 9, 9, 9 }, 1);
    if (frame.offScreen) {
        recorder.pushRenderTarget(picture);
        recorder.popRenderTarget();
    }
}

struct Case {
    const char* name;
    std::function<void(Frame&, Texture2D&)> change;
    // Expected damage: empty, endless, or this box.
    enum { Same, Whole, Box } kind;
    WorldBox box;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class FrameDamageCases : public EngineFixture, public ::testing::WithParamInterface<Case> { };
using FrameDamageTest = EngineFixture;

TEST_P(FrameDamageCases, ComparesAFrameWithTheOneBefore)
{
    const Case& c = GetParam();
    RefPtr<Texture2D> picture = Texture2D::createFilled(10, 10, { 255, 0, 0, 255 });
    FrameDamage recorder;
    Frame frame;
    draw(recorder, frame, picture.get());
    ASSERT_TRUE(recorder.endFrame().isEndless()) << "a first frame has nothing to be compared with";
    c.change(frame, *picture);
    draw(recorder, frame, picture.get());
    WorldBox damage = recorder.endFrame();
    switch (c.kind) {
    case Case::Same:
        EXPECT_TRUE(damage.isEmpty());
        break;
    case Case::Whole:
        EXPECT_TRUE(damage.isEndless());
        break;
    case Case::Box:
        ASSERT_FALSE(damage.isEmpty());
        ASSERT_FALSE(damage.isEndless());
        EXPECT_FLOAT_EQ(damage.minX, c.box.minX);
        EXPECT_FLOAT_EQ(damage.minY, c.box.minY);
        EXPECT_FLOAT_EQ(damage.maxX, c.box.maxX);
        EXPECT_FLOAT_EQ(damage.maxY, c.box.maxY);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameDamageCases,
    ::testing::Values(Case { "nothing", [](Frame&, Texture2D&) {}, Case::Same, {} },
        Case { "a colour", [](Frame& f, Texture2D&) { f.pictureColour = { 1, 2, 3 }; }, Case::Box, { 100, 100, 110, 110 } },
        Case { "a move", [](Frame& f, Texture2D&) { f.pictureAt = { 300, 40 }; }, Case::Box, { 100, 40, 310, 110 } },
        Case { "the picture's pixels", [](Frame&, Texture2D& t) { t.setPixels(std::vector<std::uint8_t>(400, 7)); },
            Case::Box, { 100, 100, 110, 110 } },
        Case { "the picture's sampling", [](Frame&, Texture2D& t) { t.setAntiAlias(false); }, Case::Box,
            { 100, 100, 110, 110 } },
        Case { "a draw more", [](Frame& f, Texture2D&) { f.extra = true; }, Case::Whole, {} },
        Case { "the clip's sense", [](Frame& f, Texture2D&) { f.inverted = true; }, Case::Whole, {} },
        Case { "an off-screen picture", [](Frame& f, Texture2D&) { f.offScreen = true; }, Case::Whole, {} }));

TEST_F(FrameDamageTest, AFrameThatCouldNotBePlacedIsNoBaseForTheNext)
{
    RefPtr<Texture2D> picture = Texture2D::createFilled(10, 10, { 255, 0, 0, 255 });
    FrameDamage recorder;
    Frame frame;
    draw(recorder, frame, picture.get());
    recorder.endFrame();
    frame.offScreen = true;
    draw(recorder, frame, picture.get());
    EXPECT_TRUE(recorder.endFrame().isEndless());
    frame.offScreen = false;
    draw(recorder, frame, picture.get());
    EXPECT_TRUE(recorder.endFrame().isEndless());
    draw(recorder, frame, picture.get());
    EXPECT_TRUE(recorder.endFrame().isEmpty());
}

TEST_F(FrameDamageTest, AForgottenFrameIsComparedWithNothing)
{
    RefPtr<Texture2D> picture = Texture2D::createFilled(10, 10, { 255, 0, 0, 255 });
    FrameDamage recorder;
    Frame frame;
    draw(recorder, frame, picture.get());
    recorder.endFrame();
    recorder.forget();
    draw(recorder, frame, picture.get());
    EXPECT_TRUE(recorder.endFrame().isEndless());
}

} // namespace
