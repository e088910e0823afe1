/*
 * Checks when a list of triangles can stand as a scissor box, and which box that is. Vertices go
 * with a projection and a viewport to `ScissorClip::boxOf`, which gives a box for one upright
 * rectangle and nothing for the other shapes tried or for a perspective. A table of shapes feeds
 * one parameterised test; the viewport's part, the perspective and the intersection of boxes have
 * tests of their own.
 */
#include "engine/render/ScissorClip.h"
#include "engine/render/Matrix4.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

using Vertex = DrawBatches::Vertex;

Vertex at(float x, float y)
{
    return { x, y, 0, 0, 255, 255, 255, 255 };
}

// The two triangles a textured quad is drawn as: corners bottom left, bottom right, top left, top right.
std::vector<Vertex> quad(Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr)
{
    return { at(bl.x, bl.y), at(br.x, br.y), at(tl.x, tl.y), at(tl.x, tl.y), at(br.x, br.y), at(tr.x, tr.y) };
}

struct Shape {
    const char* name;
    std::vector<Vertex> vertices;
    bool rectangle;
};

void PrintTo(const Shape& s, std::ostream* out)
{
    *out << s.name;
}

// The shapes marked true cover x 10 to 110 and y 20 to 70 with their corners in different orders,
// so one expected box serves them. Some refused ones, such as one triangle twice, have those same
// bounds but fill half of them: comparing bounds is not enough.
const Shape shapes[] = {
    { "a quad", quad({ 10, 20 }, { 110, 20 }, { 10, 70 }, { 110, 70 }), true },
    { "a fan of four corners", { at(10, 20), at(110, 20), at(110, 70), at(10, 20), at(110, 70), at(10, 70) }, true },
    { "a quad turned a quarter", quad({ 110, 20 }, { 110, 70 }, { 10, 20 }, { 10, 70 }), true },
    { "a quad mirrored", quad({ 110, 70 }, { 10, 70 }, { 110, 20 }, { 10, 20 }), true },
    { "a parallelogram", quad({ 10, 20 }, { 110, 20 }, { 30, 70 }, { 130, 70 }), false },
    { "a quad turned a little", quad({ 10, 20 }, { 110, 25 }, { 5, 70 }, { 105, 75 }), false },
    { "one triangle twice", { at(10, 20), at(110, 20), at(10, 70), at(10, 20), at(110, 20), at(10, 70) }, false },
    { "two triangles over one half", { at(10, 20), at(110, 20), at(110, 70), at(110, 70), at(10, 20), at(110, 20) }, false },
    { "a corner in the middle of an edge", quad({ 10, 20 }, { 60, 20 }, { 10, 70 }, { 110, 70 }), false },
    { "no area", quad({ 10, 20 }, { 110, 20 }, { 10, 20 }, { 110, 20 }), false },
    { "one triangle", { at(10, 20), at(110, 20), at(10, 70) }, false },
    { "two quads side by side",
        [] {
            std::vector<Vertex> v = quad({ 10, 20 }, { 60, 20 }, { 10, 70 }, { 60, 70 });
            std::vector<Vertex> w = quad({ 60, 20 }, { 110, 20 }, { 60, 70 }, { 110, 70 });
            v.insert(v.end(), w.begin(), w.end());
            return v;
        }(),
        false },
};

class ScissorClipShapeTest : public ::testing::TestWithParam<Shape> { };

TEST_P(ScissorClipShapeTest, OnlyOneUprightRectangleHasABox)
{
    // Design units onto a window of the same size.
    const Matrix4 projection = matrix4::ortho(0, 200, 0, 100);
    const std::optional<ScissorClip::Box> box = ScissorClip::boxOf(GetParam().vertices, projection, { 0, 0, 200, 100 });
    ASSERT_EQ(box.has_value(), GetParam().rectangle);
    if (box) {
        EXPECT_EQ(*box, (ScissorClip::Box { 10, 20, 100, 50 }));
    }
}

// GoogleTest takes no spaces in test names, so letters and digits alone are kept: "a quad" becomes
// aquad. The names must still differ after that.
INSTANTIATE_TEST_SUITE_P(Shapes, ScissorClipShapeTest, ::testing::ValuesIn(shapes), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

TEST(ScissorClipTest, TheBoxIsInTheWindowsPixelsThroughTheViewport)
{
    // The design area drawn at half size, its viewport 30 pixels in from the window's corner.
    const Matrix4 projection = matrix4::ortho(0, 200, 0, 100);
    // The scale is 100 / 200 = 0.5 each way: x = 30 + 10 × 0.5 = 35, y = -30 + 20 × 0.5 = -20, and
    // 100 × 50 becomes 50 × 25. The negative y is kept, not cut off at the window's edge.
    const std::optional<ScissorClip::Box> box = ScissorClip::boxOf(quad({ 10, 20 }, { 110, 20 }, { 10, 70 }, { 110, 70 }),
        projection, { 30, -30, 100, 50 });
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (ScissorClip::Box { 35, -20, 50, 25 }));
}

TEST(ScissorClipTest, APerspectiveHasNoBox)
{
    OrbitState orbit;
    orbit.angleZ = 30;
    const Matrix4 turned = matrix4::multiply(matrix4::ortho(0, 200, 0, 100), matrix4::orbitTurn({ 60, 45 }, orbit, 100));
    EXPECT_FALSE(ScissorClip::boxOf(quad({ 10, 20 }, { 110, 20 }, { 10, 70 }, { 110, 70 }), turned, { 0, 0, 200, 100 }));
}

TEST(ScissorClipTest, BoxesIntersect)
{
    const ScissorClip::Box a { 10, 20, 100, 50 };
    // Left is the larger of 10 and 50, right the smaller of 110 and 150: 60 wide. From 20 up to 40
    // it is 20 high.
    EXPECT_EQ(a.intersect({ 50, 0, 100, 40 }), (ScissorClip::Box { 50, 20, 60, 20 }));
    // Boxes that do not meet give a side of 0, not a negative one: the first ends at x = 110,
    // short of 200.
    EXPECT_EQ(a.intersect({ 200, 0, 10, 10 }).width, 0);
    EXPECT_EQ(a.intersect({ 0, 100, 300, 10 }).height, 0);
}

} // namespace
