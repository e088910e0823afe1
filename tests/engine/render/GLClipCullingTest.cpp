/*
 * Checks that leaving out what a clip hides changes the number of draw calls but not the picture.
 * A table of small scenes feeds one parameterised test, which draws each scene without its probe,
 * with the probe and culling off, and with the probe and culling on, then compares the pixels and
 * the counts. Nodes get textures of their own, so a count tells whether the probe was issued. A
 * second fixture keeps one scene alive over several frames and moves its blocks, to show that the
 * measure a clip remembers follows the change. Culling is a static switch, set before each draw
 * and turned on again at teardown.
 */
#include "ShellFixture.h"

#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClipCulling.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace engine;

namespace {

// Every case clips to the world square (200, 300)-(300, 400) unless it says otherwise.
constexpr Rect square(200, 300, 100, 100);

// What the count with culling on must equal: Drawn means the frame with the probe and no culling,
// Skipped means the frame without the probe. The pixels are compared whichever is chosen.
enum class Expect {
    Drawn, // the probe issues draw calls, as without culling
    Skipped, // the probe issues none
    Either, // only the picture is checked (the probe is hidden, but a box cannot tell)
};

// One scene of the table. Its build runs three times per test on an emptied scene, once without
// the probe and twice with it, so it must make the same tree every time and keep nothing between
// calls.
struct Case {
    const char* name;
    // Builds the clips under `root` and, with `probe`, the probed nodes in them.
    std::function<void(Node& root, bool probe)> build;
    Expect expect;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; without it a
// failure would print the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

DrawNode* rectangle(const Rect& area)
{
    DrawNode* shape = DrawNode::create();
    Vec2 corners[] = { { area.minX(), area.minY() }, { area.maxX(), area.minY() }, { area.maxX(), area.maxY() },
        { area.minX(), area.maxY() } };
    shape->drawPolygon(corners, 4, { 0, 0, 0, 0 }, 0, {}); // transparent: only its area counts
    return shape;
}

// A clip at the world origin whose stencil covers `area`, so world and clip space agree.
ClippingNode* clipTo(Node& parent, const Rect& area, bool inverted = false)
{
    ClippingNode* clip = ClippingNode::create(rectangle(area));
    clip->setInverted(inverted);
    parent.addChild(clip);
    return clip;
}

// A block of one colour with a texture of its own, so that it always makes a draw call of its own.
Sprite* block(Node& parent, Vec2 centre, Color4B color = { 255, 0, 0, 255 }, float side = 20)
{
    // The side is cut to a whole number of pixels, so pass whole values. The sprite is centred on
    // its position: side 20 at (450, 350) covers 440 to 460 across and 340 to 360 up.
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createFilled(static_cast<int>(side), static_cast<int>(side), color));
    sprite->setPosition(centre);
    parent.addChild(sprite);
    return sprite;
}

// A clip to (250, 300)-(400, 400) inside one to the square, or one keeping what lies outside
// (200, 300)-(250, 400) there, showing a small block within the square at (250, 300)-(300, 400):
// a clip with nothing to show would be skipped whole.
Node* nestedClip(Node& root, bool inverted = false)
{
    // Either way only x 250 to 300 of the square is left: 250 to 400 cut by the outer clip, or the
    // square less 200 to 250.
    Rect area = inverted ? Rect(200, 300, 50, 100) : Rect(250, 300, 150, 100);
    Node* inner = clipTo(*clipTo(root, square), area, inverted);
    // Built with or without the probe, so it counts the same in all three frames. It covers (270,
    // 315)-(280, 325), and probes placed in the inner clip keep clear of it.
    block(*inner, { 275, 320 }, { 0, 255, 0, 255 }, 10);
    return inner;
}

// The lower left half of the square.
DrawNode* triangle()
{
    DrawNode* shape = DrawNode::create();
    Vec2 corners[] = { { 200, 300 }, { 300, 300 }, { 200, 400 } };
    shape->drawPolygon(corners, 3, { 1, 1, 1, 1 }, 0, {});
    return shape;
}

// Coordinates are world units with y pointing up. Whatever a scene builds outside its probe branch
// belongs to the baseline count, so only what the probe adds can make a difference.
const Case cases[] = {
    { "wholly inside",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe)
                block(*clip, { 250, 350 });
        },
        Expect::Drawn },
    { "across the edge",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe)
                block(*clip, { 300, 350 }, { 255, 0, 0, 255 }, 40);
        },
        Expect::Drawn },
    { "wholly outside",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe)
                block(*clip, { 450, 350 });
        },
        Expect::Skipped },
    { "a subtree wholly outside",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                // The blocks land at (250, 550), above the square, and at (350, 350), to its
                // right. One box round both would overlap the square, so they are only skipped if
                // each is judged by its own place.
                Node* row = Node::create();
                row->setPosition(0, 200);
                clip->addChild(row);
                block(*row, { 250, 350 });
                block(*row, { 350, 150 }, { 0, 255, 0, 255 });
            }
        },
        Expect::Skipped },
    { "outside, with a child back inside",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                // The parent is hidden but its child lands at (440 - 190, 340 + 10) = (250, 350),
                // so being outside must not take the children along. The count must match the
                // unculled frame, so the hidden parent is still issued here.
                Sprite* outside = block(*clip, { 450, 350 });
                // Its child's space has the origin at the sprite's bottom left corner, (440, 340).
                block(*outside, { -190, 10 }, { 0, 255, 0, 255 });
            }
        },
        Expect::Drawn },
    { "an empty node outside, with a grandchild back inside",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                Node* row = Node::create();
                row->setContentSize({ 10, 10 });
                // The block ends up at (500 - 250, 600 - 250) = (250, 350), two levels below a
                // node whose own box is far outside. The cell between them has no size, so neither
                // ancestor's box says where the block is.
                row->setPosition(500, 600);
                clip->addChild(row);
                Node* cell = Node::create();
                row->addChild(cell);
                block(*cell, { -250, -250 }, { 0, 255, 0, 255 });
            }
        },
        Expect::Drawn },
    { "a sprite drawn beside its content size",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                // The picture is moved 200 to the left of its 20 × 20 frame, which lies outside.
                SpriteFrame* frame = SpriteFrame::createWithTexture(Texture2D::createFilled(20, 20, { 255, 0, 255, 255 }),
                    Rect(0, 0, 20, 20), false, Vec2(-200, 0), Size(20, 20));
                Sprite* sprite = Sprite::createWithSpriteFrame(frame);
                sprite->setPosition(450, 350);
                clip->addChild(sprite);
            }
        },
        Expect::Drawn },
    { "a shape drawn away from its node",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                DrawNode* shape = DrawNode::create();
                shape->setPosition(500, 350);
                // The dot's centre is at (500 - 250, 350) = (250, 350), and the node is never
                // given a content size, so only the drawn geometry can place it.
                shape->drawDot({ -250, 0 }, 8, { 0, 1, 0, 1 });
                clip->addChild(shape);
            }
        },
        Expect::Drawn },
    { "a label across the edge",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                LabelTTF* label = LabelTTF::create("Wake up", FontFace::shippedFont, 30);
                label->setPosition(300, 390);
                clip->addChild(label);
            }
        },
        Expect::Drawn },
    { "turned into the clip by its parent",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                Node* turned = Node::create();
                turned->setPosition(250, 500);
                turned->setRotation(90); // clockwise: its +x points down
                clip->addChild(turned);
                // A quarter turn clockwise takes (150, 0) to (0, -150), so the block lands at
                // (250, 350).
                block(*turned, { 150, 0 }); // (400, 500) unturned
            }
        },
        Expect::Drawn },
    { "scaled into the clip by its parent",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                Node* scaled = Node::create();
                scaled->setPosition(100, 350);
                scaled->setScale(3);
                clip->addChild(scaled);
                // Scaled by 3 the centre is at 100 + 50 × 3 = 250 and the side is 30, so the block
                // covers 235 to 265 across.
                block(*scaled, { 50, 0 }, { 255, 0, 0, 255 }, 10); // (150, 350) unscaled
            }
        },
        Expect::Drawn },
    { "turned out of the clip by its parent",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square);
            if (probe) {
                Node* turned = Node::create();
                turned->setPosition(250, 290);
                turned->setRotation(90);
                clip->addChild(turned);
                // The turned block covers 285 to 295 up, just below the square's lower edge at
                // 300. Judged by its unturned place it would be drawn.
                block(*turned, { 0, 50 }, { 255, 0, 0, 255 }, 10); // (250, 340) unturned, (300, 290) turned
            }
        },
        Expect::Skipped },
    { "inverted, outside its stencil",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square, true);
            if (probe)
                block(*clip, { 450, 350 });
        },
        Expect::Drawn },
    { "inverted, inside its stencil",
        [](Node& root, bool probe) {
            Node* clip = clipTo(root, square, true);
            if (probe)
                block(*clip, { 250, 350 });
        },
        Expect::Either },
    { "nested, inside the inner clip but outside the outer",
        [](Node& root, bool probe) {
            Node* inner = nestedClip(root);
            if (probe)
                block(*inner, { 350, 350 });
        },
        Expect::Skipped },
    { "nested, inside both",
        [](Node& root, bool probe) {
            Node* inner = nestedClip(root);
            if (probe)
                block(*inner, { 275, 370 });
        },
        Expect::Drawn },
    { "nested, inside the outer clip but outside the inner",
        [](Node& root, bool probe) {
            Node* inner = nestedClip(root);
            if (probe)
                block(*inner, { 220, 350 });
        },
        Expect::Skipped },
    { "an inner clip wholly outside the outer one",
        [](Node& root, bool probe) {
            Node* outer = clipTo(root, square);
            // The inner clip is added only with the probe, so matching the baseline means that its
            // stencil must cost nothing either, not just the block.
            if (probe)
                block(*clipTo(*outer, Rect(400, 300, 100, 100)), { 450, 350 });
        },
        Expect::Skipped },
    { "nested, with an orbit turn between the clips",
        [](Node& root, bool probe) {
            Node* outer = clipTo(root, square);
            // Turned about x 250, the inner clip's (310, 300)-(400, 400) narrows into the square.
            Node* turned = Node::create();
            turned->setPosition(200, 300);
            turned->setContentSize({ 100, 100 });
            turned->orbit().active = true;
            // Seen flat, distances from x 250 shrink by cos 60° = 0.5: the inner clip's near edge
            // goes from 310 to about 280 and the probe's centre from 330 to about 290. Without the
            // turn both would lie outside the square.
            turned->orbit().angleZ = 60;
            outer->addChild(turned);
            ClippingNode* inner = ClippingNode::create(rectangle(Rect(110, 0, 90, 100)));
            turned->addChild(inner);
            if (probe)
                block(*inner, { 130, 50 });
        },
        Expect::Drawn },
    { "inverted inside a clip, outside both stencils",
        [](Node& root, bool probe) {
            Node* inner = nestedClip(root, true);
            // The inverted inner clip alone would show this block, since it is outside that
            // stencil; the outer square is what hides it.
            if (probe)
                block(*inner, { 450, 350 });
        },
        Expect::Skipped },
    { "inverted inside a clip, shown between the stencils",
        [](Node& root, bool probe) {
            Node* inner = nestedClip(root, true);
            if (probe)
                block(*inner, { 275, 370 });
        },
        Expect::Drawn },
    { "a stencil that is not a rectangle",
        [](Node& root, bool probe) {
            root.addChild(ClippingNode::create(triangle()));
            if (probe) {
                // The clip was added just before, so it is the last child; anything added to root
                // in between would take its place.
                Node* clip = root.getChildren().back();
                // The long edge is where (x - 200) + (y - 300) = 100. This block's nearest corner,
                // (275, 375), gives 150, so none of it shows, yet it is expected to be issued
                // because it lies within the box.
                block(*clip, { 285, 385 }); // in the triangle's box, past its long edge
                block(*clip, { 220, 320 }, { 0, 255, 0, 255 });
            }
        },
        Expect::Drawn },
    { "a stencil that is not a rectangle, outside its box",
        [](Node& root, bool probe) {
            root.addChild(ClippingNode::create(triangle()));
            if (probe)
                block(*root.getChildren().back(), { 330, 350 });
        },
        Expect::Skipped },
    { "an alpha threshold, outside the stencil's picture",
        [](Node& root, bool probe) {
            // Alpha 64 of 255 is about 0.25, below the threshold of 0.5 set further down.
            Sprite* stencil = Sprite::createWithTexture(Texture2D::createFilled(100, 100, { 255, 255, 255, 64 }));
            stencil->setPosition(250, 350);
            ClippingNode* clip = ClippingNode::create(stencil);
            clip->setAlphaThreshold(0.5f); // the stencil's pixels are too clear to count
            root.addChild(clip);
            if (probe)
                block(*clip, { 450, 350 });
        },
        Expect::Skipped },
    { "an alpha threshold, over the stencil's picture",
        [](Node& root, bool probe) {
            Sprite* stencil = Sprite::createWithTexture(Texture2D::createFilled(100, 100, { 255, 255, 255, 64 }));
            stencil->setPosition(250, 350);
            ClippingNode* clip = ClippingNode::create(stencil);
            clip->setAlphaThreshold(0.5f);
            root.addChild(clip);
            // Nothing shows through this stencil, but the block lies within its box, so the count
            // is left open and only the picture is checked.
            if (probe)
                block(*clip, { 250, 350 });
        },
        Expect::Either },
};

class GLClipCullingTest : public ShellFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
    }
    void TearDown() override
    {
        ClipCulling::setEnabled(true);
        ShellFixture::TearDown();
    }
    // Draws the case's scene, with or without its probe, and notes the frame's draw calls.
    std::size_t drawCase(bool probe, bool culling)
    {
        // The same scene serves all three frames of a test, so it is emptied first; otherwise the
        // earlier clips and probes would add to the count.
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create({ 0, 0, 255, 255 }, 615, 800));
        GetParam().build(*scene, probe);
        ClipCulling::setEnabled(culling);
        draw();
        return shell::Shell::get().renderer()->drawCallsLastFrame();
    }
    RefPtr<Scene> scene;
};

// The baseline and the unculled frame are the two references; the culled frame is then held
// against one of them for its count and against the unculled one for its picture.
TEST_P(GLClipCullingTest, WhatTheClipHidesIsNotDrawnAndThePictureStaysTheSame)
{
    const Case& c = GetParam();
    std::size_t withoutProbe = drawCase(false, true);
    std::size_t whole = drawCase(true, false);
    // Copied before the next frame, because each draw replaces the fixture's pixels.
    std::vector<std::uint8_t> expected = pixels;
    std::size_t culled = drawCase(true, true);

    std::size_t differing = 0;
    std::size_t first = 0;
    // Steps through four bytes a pixel and compares red, green and blue; alpha is left out.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] != expected[i] || pixels[i + 1] != expected[i + 1] || pixels[i + 2] != expected[i + 2]) {
            if (differing++ == 0)
                first = i / 4;
        }
    }
    // Rows run from the top in the buffer while scene y runs up, hence the flip: pixel number
    // width + 3 is reported as x 3, y height - 2.
    EXPECT_EQ(differing, 0u) << c.name << ": first at x " << first % static_cast<std::size_t>(width) << ", y "
                             << height - 1 - static_cast<int>(first / static_cast<std::size_t>(width));
    // Keeps the checks below from passing for nothing: if the probe drew nothing at all, both
    // references would be equal and Drawn and Skipped could not be told apart.
    EXPECT_GT(whole, withoutProbe) << c.name << ": the probe must draw something when nothing is culled";
    switch (c.expect) {
    case Expect::Drawn:
        EXPECT_EQ(culled, whole) << c.name;
        break;
    case Expect::Skipped:
        EXPECT_EQ(culled, withoutProbe) << c.name;
        break;
    case Expect::Either:
        break;
    }
}

// Test names may hold only letters, digits and underscores, so "wholly inside" becomes
// "wholly_inside". They must also be unique, so two case names may not differ in punctuation
// alone. The cast is needed because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(Cases, GLClipCullingTest, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace

// A clip keeps its last measure while nothing in the scene changes; a change between two
// frames must reach the next frame's culling, both ways.
class GLClipCullingMemoTest : public ShellFixture {
protected:
    // Builds the scene once and leaves it in place, so that the clip lives through all the frames
    // of a test and has something to remember.
    void SetUp() override
    {
        ShellFixture::SetUp();
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
        scene->addChild(ColorLayer::create({ 0, 0, 255, 255 }, 615, 800));
        Node* clip = clipTo(*scene, square);
        inside = block(*clip, { 250, 350 });
        outside = block(*clip, { 450, 350 }, { 0, 255, 0, 255 });
    }
    // The frame with culling, checked against the same frame drawn whole; its draw calls.
    std::size_t drawChecked()
    {
        // The unculled frame comes first so that the count read at the end belongs to the culled
        // one. Unlike the table's test, this compares all the bytes, alpha included.
        ClipCulling::setEnabled(false);
        draw();
        std::vector<std::uint8_t> whole = pixels;
        ClipCulling::setEnabled(true);
        draw();
        EXPECT_EQ(pixels, whole);
        return shell::Shell::get().renderer()->drawCallsLastFrame();
    }
    void TearDown() override
    {
        ClipCulling::setEnabled(true);
        ShellFixture::TearDown();
    }
    RefPtr<Scene> scene;
    // Plain pointers to sprites that the scene's tree holds; they are good only while the clip
    // stays in the scene.
    Sprite* inside = nullptr;
    Sprite* outside = nullptr;
};

TEST_F(GLClipCullingMemoTest, AnUnchangedFrameCullsAsTheFirstAndAMoveIsSeenAtTheNext)
{
    const std::size_t first = drawChecked();
    EXPECT_EQ(drawChecked(), first) << "nothing changed";

    outside->setPosition(270, 330); // into the square
    const std::size_t moved = drawChecked();
    // At (270, 330) the block covers (260, 320)-(280, 340), wholly in the square. A clip still
    // using its last measure would leave it out, and the pixel check would fail as well.
    EXPECT_EQ(moved, first + 1) << "the block that came in is drawn";

    outside->setPosition(450, 350);
    inside->setPosition(450, 380); // both out
    EXPECT_EQ(drawChecked(), first - 1) << "neither is drawn once both are out";
}
