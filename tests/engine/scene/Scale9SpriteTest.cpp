/*
 * Checks how a nine-part sprite cuts its picture and lays the parts out at a chosen size. Each
 * test draws into a RecordingRenderer and reads the placed quads back.
 */
#include "engine/scene/Scale9Sprite.h"
#include "DrawingFixture.h"

#include <algorithm>

using namespace engine;

namespace {

using Scale9SpriteTest = DrawingFixture;

TEST_F(Scale9SpriteTest, StretchesTheMiddleAndKeepsTheCorners)
{
    writePicture("panel.png", 30, 30);
    // The empty first rectangle stands for the whole picture, as the preferred size of 30 by 30
    // shows. The second marks the part that stretches, leaving a border of 10 on each side.
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create("panel.png", Rect(), Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPreferredSize(), Size(30, 30));
    panel->setPreferredSize(Size(100, 50));
    EXPECT_EQ(panel->getContentSize(), Size(100, 50));

    RecordingRenderer renderer;
    panel->visit(renderer, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(renderer.quads.size(), 9u);
    std::vector<Rect> placed;
    for (auto& q : renderer.quads)
        placed.push_back(q.quad.quad);
    // Corners keep 10 × 10; the middle takes the rest.
    EXPECT_NE(std::find(placed.begin(), placed.end(), Rect(0, 40, 10, 10)), placed.end()); // top left
    EXPECT_NE(std::find(placed.begin(), placed.end(), Rect(90, 0, 10, 10)), placed.end()); // bottom right
    EXPECT_NE(std::find(placed.begin(), placed.end(), Rect(10, 10, 80, 30)), placed.end()); // middle
    // The top-left quad shows the picture's top-left corner.
    for (auto& q : renderer.quads) {
        // Looked up by place, so the order in which the nine quads are drawn is free to change.
        if (q.quad.quad == Rect(0, 40, 10, 10)) {
            EXPECT_EQ(q.quad.textureRect, Rect(0, 0, 10, 10));
        }
    }
}

TEST_F(Scale9SpriteTest, SmallerThanItsCapsShrinksTheCapsAndWithoutPictureDrawsNothing)
{
    writePicture("panel.png", 30, 30);
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create("panel.png", Rect(), Rect(10, 10, 10, 10));
    // Two borders of 10 need 20 across, but only 10 are there, so they have to shrink to stay
    // within the sprite.
    panel->setPreferredSize(Size(10, 10));
    RecordingRenderer renderer;
    panel->visit(renderer, AffineTransform::identity(), 1.0f);
    for (auto& q : renderer.quads) {
        EXPECT_GE(q.quad.quad.minX(), 0);
        EXPECT_LE(q.quad.quad.maxX(), 10);
    }
    RefPtr<Scale9Sprite> empty = Scale9Sprite::create();
    empty->setPreferredSize(Size(50, 50));
    renderer.quads.clear();
    empty->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(Scale9Sprite::create("none.png", Rect(), Rect()), nullptr);
}

} // namespace
