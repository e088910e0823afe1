/*
 * Draws each scene with its clips done by the stencil, then again with scissor boxes allowed, and
 * demands the same pixels from both. The table of cases supplies the window's size, a function
 * that builds the clips, and how many of them should turn into scissor boxes; that number is
 * checked through the draw calls saved. frame() flips the renderer's switch before it draws, and
 * TearDown sets it back. A second test repeats the comparison for frames that draw only part of
 * the window.
 */
#include "ShellFixture.h"

#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

// The default fill is fully transparent, which is enough for a stencil without an alpha threshold:
// there the shape alone decides what is let through.
DrawNode* polygon(std::vector<Vec2> corners, Color4F fill = { 0, 0, 0, 0 })
{
    DrawNode* shape = DrawNode::create();
    shape->drawPolygon(corners.data(), static_cast<int>(corners.size()), fill, 0, {});
    return shape;
}

DrawNode* rectangle(const Rect& r, Color4F fill = { 0, 0, 0, 0 })
{
    return polygon({ { r.minX(), r.minY() }, { r.maxX(), r.minY() }, { r.maxX(), r.maxY() }, { r.minX(), r.maxY() } }, fill);
}

// A clip over a layer that covers the window, so that every pixel its stencil lets through shows.
ClippingNode* clipOver(Node& parent, Node* stencil, Color4B colour = { 240, 200, 30, 255 })
{
    // The clip is returned so that a case can invert it, give it a threshold or nest another clip
    // in it. Nested cases pass the outer one a different colour, so that the inner clip's edges
    // show against it.
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(ColorLayer::create(colour, 615, 800));
    parent.addChild(clip);
    return clip;
}

struct Case {
    const char* name;
    int width; // the window; the design area is 615 × 800
    int height;
    // Builds the scene's clips; the renderer's draws to compare come from it.
    std::function<void(Scene&)> build;
    // Every clip in it is an upright rectangle drawn on the window: the stencil and its undo
    // go, two draws a clip.
    int rectangles;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Most cases use a 531 x 691 window, where the design is scaled by about 0.863: even a whole
// coordinate such as x = 100 lands between pixels 86 and 87. The box must then round its edges to
// the very pixels the stencil would cover.
const Case cases[] = {
    { "whole pixels", 615, 800, [](Scene& s) { clipOver(s, rectangle(Rect(100, 100, 400, 500))); }, 1 },
    { "edges between pixels", 615, 800, [](Scene& s) { clipOver(s, rectangle(Rect(100.3f, 99.7f, 300.45f, 200.55f))); }, 1 },
    { "edges on pixel centres", 615, 800, [](Scene& s) { clipOver(s, rectangle(Rect(100.5f, 200.5f, 50, 50))); }, 1 },
    { "a window of the app's first size", 531, 691, [](Scene& s) { clipOver(s, rectangle(Rect(17.2f, 133.3f, 580.1f, 521.9f))); },
        1 },
    { "a window twice as large", 1230, 1600, [](Scene& s) { clipOver(s, rectangle(Rect(10.25f, 20.75f, 333.3f, 444.4f))); }, 1 },
    { "a colour layer for stencil", 531, 691,
        [](Scene& s) {
            ColorLayer* stencil = ColorLayer::create({ 255, 255, 255, 255 }, 210.6f, 123.4f);
            stencil->setPosition(50.3f, 60.8f);
            clipOver(s, stencil);
        },
        1 },
    { "turned a quarter", 531, 691,
        [](Scene& s) {
            // After a quarter turn the sides are upright again, with width and height exchanged:
            // 90.6 wide and 200.2 high. It still counts as a rectangle, whereas the 12 degrees of
            // the next case leave slanted sides that no box can match.
            DrawNode* stencil = rectangle(Rect(0, 0, 200.2f, 90.6f));
            stencil->setPosition(300.4f, 200.1f);
            stencil->setRotation(90);
            clipOver(s, stencil);
        },
        1 },
    { "turned a little", 531, 691,
        [](Scene& s) {
            DrawNode* stencil = rectangle(Rect(0, 0, 200, 90));
            stencil->setPosition(200, 200);
            stencil->setRotation(12);
            clipOver(s, stencil);
        },
        0 },
    { "a rectangle in a rectangle", 531, 691,
        [](Scene& s) {
            // The boxes must be intersected, not replaced: across, 100.4 to 400.4 and 250.7 to
            // 550.7 leave 250.7 to 400.4. Both clips count, so four draws are saved.
            ClippingNode* outer = clipOver(s, rectangle(Rect(100.4f, 100.4f, 300, 300)), { 30, 30, 200, 255 });
            clipOver(*outer, rectangle(Rect(250.7f, 250.2f, 300, 300)));
        },
        2 },
    { "a rectangle in a turned stencil", 531, 691,
        [](Scene& s) {
            // Only the inner clip becomes a box; it has to work together with the triangle, which
            // stays in the stencil.
            ClippingNode* outer = clipOver(s, polygon({ { 100, 100 }, { 500, 150 }, { 300, 600 } }), { 30, 30, 200, 255 });
            clipOver(*outer, rectangle(Rect(150.7f, 250.2f, 300, 300)));
        },
        1 },
    { "a turned stencil in a rectangle", 531, 691,
        [](Scene& s) {
            ClippingNode* outer = clipOver(s, rectangle(Rect(150.7f, 250.2f, 300, 300)), { 30, 30, 200, 255 });
            clipOver(*outer, polygon({ { 100, 100 }, { 500, 150 }, { 300, 600 } }));
        },
        1 },
    { "an inverted rectangle", 531, 691,
        [](Scene& s) { clipOver(s, rectangle(Rect(100.3f, 99.7f, 300.45f, 200.55f)))->setInverted(true); }, 0 },
    { "a rectangle in an inverted one", 531, 691,
        [](Scene& s) {
            // The inner rectangle is upright, yet under an inverted clip it is expected to use the
            // stencil as well, unlike the one inside the triangle above.
            ClippingNode* outer = clipOver(s, rectangle(Rect(100.4f, 100.4f, 300, 300)), { 30, 30, 200, 255 });
            outer->setInverted(true);
            clipOver(*outer, rectangle(Rect(250.7f, 250.2f, 300, 300)));
        },
        0 },
    { "an unseen rectangle above an alpha threshold", 531, 691,
        [](Scene& s) { clipOver(s, rectangle(Rect(100, 100, 300, 300)))->setAlphaThreshold(0.5f); }, 0 },
    { "a seen rectangle above an alpha threshold", 531, 691,
        [](Scene& s) {
            // An alpha of 1 passes the threshold of 0.5 over the whole shape, so a box gives the
            // same result. With the transparent fill of the case before, nothing passes, and a box
            // would let the layer show.
            clipOver(s, rectangle(Rect(100, 100, 300, 300), { 1, 1, 1, 1 }))->setAlphaThreshold(0.5f);
        },
        1 },
    { "a picture for stencil", 531, 691,
        [](Scene& s) {
            Sprite* stencil = Sprite::createWithTexture(Texture2D::createFilled(120, 80, { 255, 255, 255, 255 }));
            stencil->setPosition(200.3f, 300.6f);
            clipOver(s, stencil);
        },
        0 },
    { "two rectangles in one stencil", 531, 691,
        [](Scene& s) {
            // A single box around both would run from 100 to 400 each way and let the gap between
            // them through.
            Node* stencil = Node::create();
            stencil->addChild(rectangle(Rect(100, 100, 100, 100)));
            stencil->addChild(rectangle(Rect(300, 300, 100, 100)));
            clipOver(s, stencil);
        },
        0 },
    { "an empty stencil", 531, 691, [](Scene& s) { clipOver(s, Node::create()); }, 0 },
};

class GLScissorClipTest : public ShellFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override { open(GetParam().width, GetParam().height); }
    void TearDown() override
    {
        // The switch belongs to the renderer rather than to the test, so it is set back while the
        // fixture still has the shell open.
        renderer().setScissorClips(true);
        ShellFixture::TearDown();
    }
    GLRenderer& renderer() { return *shell::Shell::get().renderer(); }

    std::vector<std::uint8_t> frame(Scene& scene, bool scissor, std::size_t& calls, const Rect* area = nullptr)
    {
        GLRenderer& r = renderer();
        r.setScissorClips(scissor);
        // What a partial frame leaves alone must be the same in both.
        r.beginFrame(*view, { 0.1f, 0.2f, 0.3f, 1 });
        r.endFrame();
        r.beginFrame(*view, { 0.1f, 0.2f, 0.3f, 1 }, area);
        scene.visit(r, AffineTransform::identity(), 1);
        r.endFrame();
        // Counts the second frame only; the clearing frame before it ended earlier and does not
        // enter the comparison.
        calls = r.drawCallsLastFrame();
        return r.readPixels(static_cast<int>(view->getFrameSize().width), static_cast<int>(view->getFrameSize().height),
            static_cast<int>(view->getFrameOrigin().x), static_cast<int>(view->getFrameOrigin().y));
    }
    // How many pixels differ at all between the two ways of clipping.
    static int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
    {
        // No tolerance here, unlike a comparison that allows a level: one step in any colour
        // channel counts the pixel. Alpha is left out, and buffers of unequal length add one, so
        // they can never pass as equal.
        int count = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return count + static_cast<int>(a.size() != b.size());
    }
};

TEST_P(GLScissorClipTest, ClipsTheSamePixelsAsTheStencil)
{
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create({ 20, 60, 90, 255 }, 615, 800));
    GetParam().build(*scene);
    std::size_t stencilCalls = 0, scissorCalls = 0;
    const std::vector<std::uint8_t> stencil = frame(*scene, false, stencilCalls);
    const std::vector<std::uint8_t> scissor = frame(*scene, true, scissorCalls);
    EXPECT_EQ(differing(stencil, scissor), 0);
    // A clip through the stencil costs one draw to set it and one to undo it. With two rectangles
    // the scissor frame must be exactly four calls cheaper; with none, both counts must agree.
    EXPECT_EQ(scissorCalls + 2 * static_cast<std::size_t>(GetParam().rectangles), stencilCalls);
}

TEST_P(GLScissorClipTest, AFrameOfPartOfTheWindowClipsTheSame)
{
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create({ 20, 60, 90, 255 }, 615, 800));
    GetParam().build(*scene);
    // The limits of the frame and of the clips must hold together: with a rectangle in a
    // rectangle, x 180 to 380 leaves 250.7 to 380 of the inner clip. The draw calls are not
    // compared in this test.
    const Rect part(180, 150, 200, 220);
    std::size_t calls = 0;
    const std::vector<std::uint8_t> stencil = frame(*scene, false, calls, &part);
    const std::vector<std::uint8_t> scissor = frame(*scene, true, calls, &part);
    EXPECT_EQ(differing(stencil, scissor), 0);
}

INSTANTIATE_TEST_SUITE_P(Stencils, GLScissorClipTest, ::testing::ValuesIn(cases), [](const auto& info) {
    // Characters other than letters and digits are dropped, so "whole pixels" becomes
    // "wholepixels"; a new case needs a name that stays unique after that.
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

} // namespace
