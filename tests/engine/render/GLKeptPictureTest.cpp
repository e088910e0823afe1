/*
 * Draws one list screen twice over, with a clip that keeps its picture and with one that does not,
 * and compares the pixels read back from the window. ListScreen builds the scene, frame() draws it
 * and reads it, and compare() measures how far two readings lie apart. Draw calls tell how a list
 * reached the window: shown from its picture it costs one call more than the screen with the clip
 * hidden, which callsWithoutList() counts. The order of frames matters throughout, since a picture
 * is made only when a list comes up unchanged for a second frame, so tests draw a few frames first
 * to settle it.
 */
#include "ShellFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Color4F clearColour { 0, 0, 0, 1 };

// The fill is fully transparent and there is no border, because the shape serves as a stencil
// here: the area it covers counts, not its colour.
DrawNode* rectangle(const Rect& area)
{
    DrawNode* shape = DrawNode::create();
    Vec2 corners[] = { { area.minX(), area.minY() }, { area.maxX(), area.minY() }, { area.maxX(), area.maxY() },
        { area.minX(), area.maxY() } };
    shape->drawPolygon(corners, 4, { 0, 0, 0, 0 }, 0, {});
    return shape;
}

// The sprite returned is borrowed: it is handed to the parent, and callers use the pointer only to
// change it while it stays in the tree. The texture's size is cut to whole pixels.
Sprite* block(Node& parent, Vec2 centre, Size size, Color4B color)
{
    Sprite* sprite = Sprite::createWithTexture(
        Texture2D::createFilled(static_cast<int>(size.width), static_cast<int>(size.height), color));
    sprite->setPosition(centre);
    parent.addChild(sprite);
    return sprite;
}

// A screen with a list: an opaque ground, a block outside the list, and a clip (in a holder
// node) over rows that overlap, see through, add light, stand turned and scaled, cross the
// clip's edge, and hold a clip and a text of their own.
struct ListScreen {
    explicit ListScreen(bool keeps)
    {
        scene = Scene::create();
        scene->addChild(ColorLayer::create({ 30, 60, 90, 255 }, 615, 800));
        outside = block(*scene, { 60, 720 }, { 60, 40 }, { 250, 250, 250, 255 });
        holder = Node::create();
        scene->addChild(holder);
        clip = ClippingNode::create(rectangle(Rect(100, 100, 400, 500)));
        // This flag is the one thing in which a reference screen and a kept one differ. Anything
        // added to the screen must be built alike for both, or the comparisons measure more than
        // the picture.
        clip->setKeepsPicture(keeps);
        holder->addChild(clip);
        // This row spans y 120 to 180 and the next one 160 to 220, so the two share a band 20 high
        // where the order of drawing and the blending show.
        rows.push_back(block(*clip, { 300, 150 }, { 380, 60 }, { 200, 50, 50, 255 }));
        rows.push_back(block(*clip, { 300, 190 }, { 380, 60 }, { 50, 200, 50, 128 }));
        // See-through twice over, by the alpha of its pixels and by the node's opacity.
        rows.back()->setOpacity(70);
        rows.push_back(block(*clip, { 300, 290 }, { 380, 60 }, { 40, 40, 200, 200 }));
        rows.back()->setBlendMode(BlendMode::Additive);
        rows.push_back(block(*clip, { 301.3f, 380.7f }, { 120, 40 }, { 230, 200, 40, 190 }));
        rows.back()->setScale(1.37f);
        rows.back()->setRotation(12);
        // Spans x 440 to 540 while the clip ends at x 500, so the last 40 units must be cut off,
        // in the picture as on the window.
        rows.push_back(block(*clip, { 490, 460 }, { 100, 40 }, { 240, 120, 200, 255 }));
        // The layer inside is as large as the whole design, so only this stencil, x 150 to 210 and
        // y 500 to 560, limits it. It proves that a nested clip still works while drawn into a
        // picture.
        ClippingNode* inner = ClippingNode::create(rectangle(Rect(150, 500, 60, 60)));
        inner->addChild(ColorLayer::create({ 250, 250, 0, 160 }, 615, 800));
        clip->addChild(inner);
        LabelTTF* label = LabelTTF::create("Wake up", FontFace::shippedFont, 30);
        label->setPosition(330, 530);
        clip->addChild(label);
        DrawNode* triangle = DrawNode::create();
        Vec2 corners[] = { { 380, 480 }, { 470, 500 }, { 420, 590 } };
        triangle->drawPolygon(corners, 3, { 0.2f, 0.9f, 0.9f, 0.6f }, 0, {});
        clip->addChild(triangle);
        // A row being turned, not yet far.
        orbit = OrbitCamera::create(1, 0.5f, 0, 0, 90, 0, 0);
        // Started and stepped by hand, so that no clock plays a part and both screens stand at the
        // same point of the turn. The change "a row turned further" later steps this same orbit
        // on.
        orbit->startWithTarget(rows[1]);
        orbit->update(0.1f);
    }
    // Owns the tree; the plain pointers below hold nothing themselves and are good only while
    // their nodes remain in it.
    RefPtr<Scene> scene;
    Sprite* outside = nullptr;
    Node* holder = nullptr;
    ClippingNode* clip = nullptr;
    std::vector<Sprite*> rows;
    RefPtr<OrbitCamera> orbit;
};

struct Difference {
    int pixels = 0; // pixels with a channel more than one level apart
    int most = 0; // the largest difference of any channel
};

// Walks four bytes a pixel and compares the first three, leaving alpha out; it stops at the end of
// the shorter buffer. A pixel (10, 20, 30) against (11, 20, 30) raises `most` to 1 but is not
// counted, while against (10, 21, 33) it gives `most` 3 and counts once. Zero `pixels` therefore
// already means that no channel is more than one level off; `most` tells how far off a failure is.
Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        d.most = std::max(d.most, most);
        d.pixels += most > 1;
    }
    return d;
}

class GLKeptPictureTest : public ShellFixture {
protected:
    GLRenderer& renderer() { return *shell::Shell::get().renderer(); }

    // Visits the scene straight between beginFrame and endFrame, with no director involved, so
    // each call is exactly one frame and a test can count them. With `area` only that part of the
    // window is drawn, yet the whole frame is read back. The draw calls are asked for once the
    // frame has ended.
    std::vector<std::uint8_t> frame(Scene& scene, std::size_t* calls = nullptr, const Rect* area = nullptr)
    {
        GLRenderer& r = renderer();
        r.beginFrame(*view, clearColour, area);
        scene.visit(r, AffineTransform::identity(), 1);
        r.endFrame();
        if (calls)
            *calls = r.drawCallsLastFrame();
        width = static_cast<int>(view->getFrameSize().width);
        height = static_cast<int>(view->getFrameSize().height);
        // Reading starts at the frame's origin, not at the window's corner: with bars beside the
        // frame the two differ, and the pixels would be shifted.
        return r.readPixels(width, height, static_cast<int>(view->getFrameOrigin().x),
            static_cast<int>(view->getFrameOrigin().y));
    }
    // Draw calls of the screen without its list.
    std::size_t callsWithoutList(ListScreen& screen)
    {
        // Costs a frame of its own, drawn with the clip hidden, and makes the clip visible again
        // so that the screen can be used afterwards.
        std::size_t calls = 0;
        screen.clip->setVisible(false);
        frame(*screen.scene, &calls);
        screen.clip->setVisible(true);
        return calls;
    }
};

// The window as large as the design, twice as large, and of another shape (the design then
// overflows it and its viewport starts outside the window).
class GLKeptPictureSizeTest : public GLKeptPictureTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override { open(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)); }
};

TEST_P(GLKeptPictureSizeTest, TheListIsShownFromItsPictureAsItWasDrawn)
{
    ListScreen reference(false);
    ListScreen kept(true);
    const std::size_t without = callsWithoutList(reference);
    std::size_t referenceCalls = 0;
    const std::vector<std::uint8_t> expected = frame(*reference.scene, &referenceCalls);

    std::size_t calls[3] = {};
    std::vector<std::uint8_t> frames[3];
    for (int i = 0; i < 3; ++i)
        frames[i] = frame(*kept.scene, &calls[i]);
    // The first frame draws the list as it is; the second, the same again, draws the picture
    // and shows it; the third only shows it.
    EXPECT_EQ(compare(frames[0], expected).most, 0);
    EXPECT_EQ(calls[0], referenceCalls);
    for (int i = 1; i < 3; ++i) {
        // One level is allowed because the list now reaches the window by way of a picture, with
        // blending rounded on the way; frame 0, drawn directly, had to match exactly.
        const Difference d = compare(frames[i], expected);
        EXPECT_EQ(d.pixels, 0) << "frame " << i;
        EXPECT_LE(d.most, 1) << "frame " << i;
    }
    EXPECT_EQ(compare(frames[1], frames[2]).most, 0);
    // The one extra call shows the picture, however many rows, clips and texts it holds. The count
    // of the second frame is left unchecked, as it includes drawing the picture.
    EXPECT_EQ(calls[2], without + 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, GLKeptPictureSizeTest, ::testing::Values(Size(615, 800), Size(1230, 1600), Size(700, 760)),
    [](const auto& info) {
        return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
    });

struct Change {
    const char* name;
    std::function<void(ListScreen&)> apply;
};

// GoogleTest finds this by its name and the argument's type, and prints the change's name for a
// failed parameter instead of its raw bytes.
void PrintTo(const Change& c, std::ostream* out)
{
    *out << c.name;
}

// Each entry touches a different thing that the picture depends on: a node's own state, the tree,
// the stencil, a parent above the clip, a texture, a running action. It is applied to two screens
// in turn, so it must act only on the one it is given.
const Change changes[] = {
    { "a row's colour",
        [](ListScreen& s) {
            s.rows[0]->setColor({ 90, 255, 90 });
        } },
    { "a row moved", [](ListScreen& s) { s.rows[2]->setPosition(320, 310); } },
    { "a row hidden", [](ListScreen& s) { s.rows[0]->setVisible(false); } },
    { "a row added",
        [](ListScreen& s) {
            // Added under a row rather than under the clip itself, so the change lies one level
            // deeper in the tree.
            block(*s.rows[0], { 40, 30 }, { 50, 50 }, { 0, 0, 0, 255 });
        } },
    { "a row removed", [](ListScreen& s) { s.rows[4]->removeFromParent(); } },
    { "the stencil moved", [](ListScreen& s) { s.clip->getStencil()->setPosition(30, 40); } },
    { "the list moved", [](ListScreen& s) { s.holder->setPosition(12, -20); } },
    { "a row's pixels replaced",
        [](ListScreen& s) {
            // No property of any node changes here, only what the texture contains. The buffer
            // keeps its length, and with every byte 255 the row turns opaque white.
            Texture2D* texture = s.rows[0]->getTexture();
            texture->setPixels(std::vector<std::uint8_t>(texture->getPixels().size(), 255));
        } },
    { "a row turned further", [](ListScreen& s) { s.orbit->update(0.6f); } },
};

class GLKeptPictureChangeTest : public GLKeptPictureTest, public ::testing::WithParamInterface<Change> { };

TEST_P(GLKeptPictureChangeTest, AChangeUnderTheClipIsShownAtTheNextFrame)
{
    ListScreen reference(false);
    ListScreen kept(true);
    for (int i = 0; i < 3; ++i)
        frame(*kept.scene);
    const std::vector<std::uint8_t> before = frame(*kept.scene);
    GetParam().apply(reference);
    GetParam().apply(kept);
    const std::vector<std::uint8_t> expected = frame(*reference.scene);
    // Without this, a change that cannot be seen would let an outdated picture pass the
    // comparisons below.
    ASSERT_GT(compare(before, expected).pixels, 0) << "the change shows";
    // The first round catches an outdated picture; the next two cover the frames in which a new
    // one is made and shown.
    for (int i = 0; i < 3; ++i) {
        const Difference d = compare(frame(*kept.scene), expected);
        EXPECT_EQ(d.pixels, 0) << "frame " << i << " after the change";
        EXPECT_LE(d.most, 1) << "frame " << i << " after the change";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, GLKeptPictureChangeTest, ::testing::ValuesIn(changes), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "a row's colour" becomes
    // "a_row_s_colour". The names must still differ from one another after that.
    std::string name;
    for (char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST_F(GLKeptPictureTest, ChangesElsewhereKeepThePicture)
{
    ListScreen reference(false);
    ListScreen kept(true);
    const std::size_t without = callsWithoutList(reference);
    for (int i = 0; i < 2; ++i)
        frame(*kept.scene);
    for (int i = 0; i < 3; ++i) {
        const Color3B colour { static_cast<std::uint8_t>(100 + 40 * i), 20, 20 };
        reference.outside->setColor(colour);
        kept.outside->setColor(colour);
        std::size_t calls = 0;
        // The two frames may be drawn in either order, as C++ leaves the order of arguments open;
        // `calls` is filled by the kept screen's frame alone.
        const Difference d = compare(frame(*kept.scene, &calls), frame(*reference.scene));
        EXPECT_EQ(calls, without + 1) << "frame " << i;
        EXPECT_EQ(d.pixels, 0) << "frame " << i;
    }
}

TEST_F(GLKeptPictureTest, APictureDrawnInAFrameOfPartOfTheWindowHoldsTheWholeList)
{
    ListScreen reference(false);
    ListScreen kept(true);
    const std::vector<std::uint8_t> expected = frame(*reference.scene);
    frame(*kept.scene);
    // The second frame draws the picture while only a corner far from the list is drawn.
    const Rect corner(0, 700, 40, 40);
    frame(*kept.scene, nullptr, &corner);
    // A whole frame again: had the corner's limits also cut the picture, rows would be missing
    // here.
    const Difference d = compare(frame(*kept.scene), expected);
    EXPECT_EQ(d.pixels, 0);
    EXPECT_LE(d.most, 1);
}

TEST_F(GLKeptPictureTest, AnEmptyListDrawsNothingOnceKept)
{
    ListScreen kept(true);
    // The pointers in `rows` must not be used from here on, since their nodes have left the tree.
    kept.clip->removeAllChildren();
    const std::size_t without = callsWithoutList(kept);
    std::size_t calls = 0;
    frame(*kept.scene, &calls);
    EXPECT_EQ(calls, without) << "a rectangle's clip is a scissor box: no stencil, no undo";
    frame(*kept.scene);
    const std::vector<std::uint8_t> shown = frame(*kept.scene, &calls);
    EXPECT_EQ(calls, without);
    kept.clip->setVisible(false);
    EXPECT_EQ(compare(shown, frame(*kept.scene)).most, 0);
}

TEST_F(GLKeptPictureTest, AnOpaqueDrawInTheListLeavesItDrawnAsItIs)
{
    // Opaque pixels replace what lies under them, alpha and all, which a picture shown over
    // the ground cannot do: such a list is drawn every frame.
    ListScreen reference(false);
    ListScreen kept(true);
    reference.rows[1]->setBlendMode(BlendMode::Opaque);
    kept.rows[1]->setBlendMode(BlendMode::Opaque);
    std::size_t referenceCalls = 0;
    const std::vector<std::uint8_t> expected = frame(*reference.scene, &referenceCalls);
    // Counts the frames that cost more than drawing the list directly. One is expected, and it
    // must come among the first three, because from the fourth on the counts have to be equal.
    int tried = 0;
    for (int i = 0; i < 5; ++i) {
        std::size_t calls = 0;
        EXPECT_EQ(compare(frame(*kept.scene, &calls), expected).most, 0) << "frame " << i;
        // Once a picture is drawn, in vain.
        tried += calls > referenceCalls;
        if (i >= 3) {
            EXPECT_EQ(calls, referenceCalls) << "frame " << i;
        }
    }
    EXPECT_EQ(tried, 1);
}

// A window made smaller and larger again: the frame, between bars, then starts away from the
// window's corner (the offscreen surface keeps its first size, so the window starts large).
class GLKeptPictureResizeTest : public GLKeptPictureTest {
protected:
    void SetUp() override { open(1230, 1600); }
};

TEST_F(GLKeptPictureResizeTest, AResizedWindowShowsTheWholeListFromItsPicture)
{
    ListScreen reference(false);
    ListScreen kept(true);
    for (int i = 0; i < 3; ++i)
        frame(*kept.scene);
    struct Resize {
        int width, height;
        // The design keeps its shape inside the window. At 1230 x 960 the height allows a scale of
        // 1.2, so the frame is 738 wide and (1230 - 738) / 2 = 246 is left on either side. At 800
        // x 1600 the width allows about 1.3, the frame is about 1040.7 high, and the bars come to
        // 279 in whole pixels.
        Vec2 origin; // the frame's, from the window's bottom left
    };
    // Bars beside the frame, above and below it, none.
    const Resize sizes[] = { { 1230, 960, { 246, 0 } }, { 800, 1600, { 0, 279 } }, { 1230, 1600, { 0, 0 } } };
    for (const Resize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.width, size.height);
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        shell::Shell::get().handleEvent(event);
        // Stops the test if the frame lies elsewhere, as the comparisons would then not cover the
        // case meant.
        ASSERT_EQ(view->getFrameOrigin(), size.origin);
        const std::vector<std::uint8_t> expected = frame(*reference.scene);
        // From the first frame on the new size: the old picture is not shown, the new one holds all the list.
        for (int i = 0; i < 3; ++i) {
            const Difference d = compare(frame(*kept.scene), expected);
            EXPECT_EQ(d.pixels, 0) << "frame " << i;
            EXPECT_LE(d.most, 1) << "frame " << i;
        }
    }
}

TEST_F(GLKeptPictureTest, ASurfaceEventDrawsThePictureAgain)
{
    ListScreen reference(false);
    ListScreen kept(true);
    const std::size_t without = callsWithoutList(reference);
    const std::vector<std::uint8_t> expected = frame(*reference.scene);
    for (int i = 0; i < 3; ++i)
        frame(*kept.scene);
    for (Uint8 kind : { SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED }) {
        SCOPED_TRACE(static_cast<int>(kind));
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        // The window itself keeps its size, so `expected` stays valid throughout; the event alone
        // must cause the redraw.
        shell::Shell::get().handleEvent(event);
        // The list is drawn into its picture again, then only shown.
        std::size_t calls[2] = {};
        for (std::size_t& c : calls) {
            const Difference d = compare(frame(*kept.scene, &c), expected);
            EXPECT_EQ(d.pixels, 0);
        }
        EXPECT_GT(calls[0], without + 1);
        EXPECT_EQ(calls[1], without + 1);
    }
}

TEST_F(GLKeptPictureTest, ANewContextDrawsThePictureAgain)
{
    ListScreen reference(false);
    ListScreen kept(true);
    for (int i = 0; i < 3; ++i)
        frame(*kept.scene);
    shell::Shell::get().recreateContext();
    // Taken after the context is replaced, so that both screens are drawn by the new one and the
    // reference, too, has to bring its textures back.
    const std::vector<std::uint8_t> expected = frame(*reference.scene);
    for (int i = 0; i < 3; ++i) {
        const Difference d = compare(frame(*kept.scene), expected);
        EXPECT_EQ(d.pixels, 0) << "frame " << i;
        EXPECT_LE(d.most, 1) << "frame " << i;
    }
}

} // namespace
