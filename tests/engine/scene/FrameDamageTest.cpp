/*
 * Checks which area of the screen FrameDamage reports as changed between two frames. The recorder
 * stands in for a renderer: draws go in between beginFrame and endFrame, and endFrame compares
 * them with the frame before. The answer is an empty box for no change, an endless one when the
 * whole screen has to be redrawn, or a box around what differs. The cases first use a fixed list
 * of draws, then a part of a shared texture, then real labels that share one atlas page.
 */
#include "engine/scene/FrameDamage.h"
#include "DrawingFixture.h"
#include "EngineFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelTTF.h"

#include <functional>
#include <ostream>

using namespace engine;

namespace {

// What one frame draws: a backdrop, a picture at `pictureAt` and a clipped square, as
// changed by each case.
struct Frame {
    // The defaults describe the base frame. A case changes one field, or the texture itself, so
    // the damage can be traced to a single cause.
    Vec2 pictureAt { 100, 100 };
    Color3B pictureColour { 255, 255, 255 };
    bool inverted = false;
    bool extra = false;
    bool offScreen = false;
};

// Issues the same draws in the same order for the same `frame`, which is what lets two recorded
// frames be matched draw by draw. It leaves endFrame to the caller, who needs its result.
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
    // The quad stays 10 by 10 at its own origin and only the transform places it, so at (100, 100)
    // it covers 100 to 110 on both axes.
    at.tx = frame.pictureAt.x;
    at.ty = frame.pictureAt.y;
    recorder.drawTexturedQuad(at, quad);
    recorder.beginStencil(1);
    recorder.drawSolidRect(AffineTransform::identity(), { 50, 50 }, { 255, 255, 255 }, 1);
    recorder.beginClippedContent(frame.inverted);
    recorder.drawSolidRect(AffineTransform::identity(), { 80, 80 }, { 0, 255, 0 }, 1);
    // The undo repeats the stencil's square of 50 by 50, the same shape that opened the clip.
    recorder.beginStencilUndo();
    recorder.drawSolidRect(AffineTransform::identity(), { 50, 50 }, { 255, 255, 255 }, 1);
    recorder.endClip();
    if (frame.extra)
        recorder.drawSolidRect(AffineTransform::identity(), { 5, 5 }, { 9, 9, 9 }, 1);
    // Switching the target is enough for this case. Nothing has to be drawn between push and pop.
    if (frame.offScreen) {
        recorder.pushRenderTarget(picture);
        recorder.popRenderTarget();
    }
}

// `change` edits the frame's description or the texture between two draws. `box` is read for the
// kind Box alone, so the other cases leave it as {}.
struct Case {
    const char* name;
    std::function<void(Frame&, Texture2D&)> change;
    // Expected damage: empty, endless, or this box.
    enum { Same, Whole, Box } kind;
    WorldBox box;
};

// GoogleTest finds this by the type of its argument and uses it to show the parameter. Without it
// a failing case would be printed as raw bytes instead of its name.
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
    // Stops here if it fails, since the comparison below has no meaning without a recorded base
    // frame.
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
        // An empty or endless box has no edges worth comparing, so both are ruled out before the
        // four edges are read.
        ASSERT_FALSE(damage.isEmpty());
        ASSERT_FALSE(damage.isEndless());
        EXPECT_FLOAT_EQ(damage.minX, c.box.minX);
        EXPECT_FLOAT_EQ(damage.minY, c.box.minY);
        EXPECT_FLOAT_EQ(damage.maxX, c.box.maxX);
        EXPECT_FLOAT_EQ(damage.maxY, c.box.maxY);
        break;
    }
}

// A move damages the old and the new place together: 100 to 110 on both axes joined with x 300 to
// 310 and y 40 to 50 gives { 100, 40, 310, 110 }. The 400 bytes of new pixels are 10 * 10 * 4. One
// draw more, another clip sense or a switch of render target gives the whole screen instead of a
// box.
INSTANTIATE_TEST_SUITE_P(Changes, FrameDamageCases,
    ::testing::Values(Case { "nothing", [](Frame&, Texture2D&) {}, Case::Same, {} },
        Case { "a colour",
            [](Frame& f, Texture2D&) {
                f.pictureColour = { 1, 2, 3 };
            },
            Case::Box, { 100, 100, 110, 110 } },
        Case { "a move",
            [](Frame& f, Texture2D&) {
                f.pictureAt = { 300, 40 };
            },
            Case::Box, { 100, 40, 310, 110 } },
        Case { "the picture's pixels", [](Frame&, Texture2D& t) { t.setPixels(std::vector<std::uint8_t>(400, 7)); }, Case::Box,
            { 100, 100, 110, 110 } },
        Case { "the picture's sampling", [](Frame&, Texture2D& t) { t.setAntiAlias(false); }, Case::Box, { 100, 100, 110, 110 } },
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
    // The scene is back to what the first frame drew, but the frame just before it was the
    // off-screen one, so the answer is still endless. That frame then serves as a base, and the
    // same draws once more give no damage.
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
    // Without this call the second, equal frame would give an empty box, as the "nothing" case
    // shows.
    recorder.forget();
    draw(recorder, frame, picture.get());
    EXPECT_TRUE(recorder.endFrame().isEndless());
}

// A part of a shared picture (a label's place on a page) is compared by the serial of its own
// pixels: the page's other pixels may change under it without damage.
TEST_F(FrameDamageTest, APartOfASharedPictureChangesWithItsOwnPixelsOnly)
{
    RefPtr<Texture2D> page = Texture2D::createFilled(32, 32, { 255, 255, 255, 0 });
    FrameDamage recorder;
    TexturedQuad part;
    part.texture = page.get();
    part.textureRect = Rect(0, 0, 10, 10);
    part.quad = Rect(0, 0, 10, 10);
    // Taken once, here. Later writes to the page raise the page's serial but leave this copy as it
    // is, which tells the recorder that the part's own pixels are unchanged.
    part.pixelSerial = page->contentSerial();
    auto frame = [&] {
        recorder.beginFrame();
        AffineTransform at = AffineTransform::identity();
        at.tx = 100;
        at.ty = 200;
        recorder.drawTexturedQuad(at, part);
        return recorder.endFrame();
    };
    ASSERT_TRUE(frame().isEndless());
    const std::vector<std::uint8_t> other(10 * 10 * 4, 255);
    // The written square covers 20 to 30 on both axes, inside the 32 by 32 page and clear of the
    // part at 0 to 10.
    ASSERT_TRUE(page->setPixelsInRect({ 20, 20, 10, 10 }, other.data()));
    EXPECT_TRUE(frame().isEmpty()) << "another part of the page changed";

    struct Case {
        const char* name;
        // No pixels are written here. Taking over the page's newer serial is how the owner of a
        // part reports that its pixels changed. Sampling belongs to the whole page, so flipping it
        // must show even though the part's serial stays the same.
        std::function<void()> change;
    } cases[] = {
        { "its own pixels", [&] { part.pixelSerial = page->contentSerial(); } },
        { "the page's sampling", [&] { page->setAntiAlias(!page->isAntiAlias()); } },
    };
    // The cases run in order on one recorder, so each is compared with the frame that the case
    // before it left.
    for (const Case& c : cases) {
        c.change();
        const WorldBox damage = frame();
        ASSERT_FALSE(damage.isEmpty()) << c.name;
        EXPECT_FLOAT_EQ(damage.minX, 100) << c.name;
        EXPECT_FLOAT_EQ(damage.minY, 200) << c.name;
        EXPECT_FLOAT_EQ(damage.maxX, 110) << c.name;
        EXPECT_FLOAT_EQ(damage.maxY, 210) << c.name;
    }
}

class FrameDamageLabelTest : public DrawingFixture {
protected:
    // The base fixture is set up first and torn down last, so the shared atlas is in place only
    // while the fixture is ready.
    void SetUp() override
    {
        DrawingFixture::SetUp();
        LabelAtlas::share(atlas.get());
    }
    void TearDown() override
    {
        // `share` was given a plain pointer to this fixture's atlas, so it is withdrawn before the
        // member goes.
        LabelAtlas::share(nullptr);
        DrawingFixture::TearDown();
    }
    // Created with the fixture object, thus before SetUp hands it out.
    RefPtr<LabelAtlas> atlas = LabelAtlas::create(256);
};

TEST_F(FrameDamageLabelTest, ANewTextDamagesItsLabelOnlyNotANeighbourOnTheSamePage)
{
    RefPtr<Node> root = Node::create();
    LabelTTF* countdown = LabelTTF::create("00:59", "ccb/fonts/GodoM.ttf", 24);
    LabelTTF* memo = LabelTTF::create("Memo 1", "ccb/fonts/GodoM.ttf", 20);
    countdown->setPosition(100, 100);
    memo->setPosition(100, 300);
    root->addChild(countdown);
    root->addChild(memo);
    // With the labels on separate pages, a new text could not touch the memo's texture and the
    // test would show nothing.
    ASSERT_EQ(countdown->getTexture(), memo->getTexture()) << "both on one page";
    FrameDamage recorder;
    auto frame = [&] {
        recorder.beginFrame();
        root->visit(recorder, AffineTransform::identity(), 1);
        return recorder.endFrame();
    };
    // Gives the next frame something to be compared with. Its own result does not matter.
    frame();
    EXPECT_TRUE(frame().isEmpty());

    const auto pageBefore = memo->getTexture()->contentSerial();
    countdown->setString("00:58");
    const WorldBox damage = frame();
    // Guards the point of the test: the memo's texture did change, yet the memo must not count as
    // damaged.
    ASSERT_NE(memo->getTexture()->contentSerial(), pageBefore) << "the page the memo is drawn from changed";
    const Rect shown = countdown->boundingBox();
    const Rect neighbour = memo->boundingBox();
    ASSERT_FALSE(damage.isEmpty());
    EXPECT_FALSE(damage.isEndless());
    // The damage has to cover the label but may be larger, hence the one-sided comparisons. The
    // upper limit is the memo's lower edge, checked below.
    EXPECT_LE(damage.minX, shown.minX());
    EXPECT_LE(damage.minY, shown.minY());
    EXPECT_GE(damage.maxX, shown.maxX());
    EXPECT_GE(damage.maxY, shown.maxY());
    EXPECT_LT(damage.maxY, neighbour.minY()) << "the memo's draw is the same as before";
}

} // namespace
