/*
 * Checks how a clipping node draws, enters the stage and hides its children, and how a draw node
 * turns shapes into triangles. Drawing is observed through a RecordingRenderer that notes its
 * calls and quads instead of painting, and whose `stencil` flag decides whether the node may clip.
 * Stage membership and movement are driven through the Director, with `frames` passing time.
 */
#include "engine/scene/ClippingNode.h"
#include "DrawingFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using ClippingNodeTest = DrawingFixture;

TEST_F(ClippingNodeTest, DrawsTheStencilAroundItsChildrenAndTakesItBackAfter)
{
    DrawNode* stencil = DrawNode::create();
    Vec2 box[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // Fill and border are fully transparent, yet the shape must still reach the renderer as
    // triangles, because a stencil works by its area and not by its colour.
    stencil->drawPolygon(box, 4, { 0, 0, 0, 0 }, 0, { 0, 0, 0, 0 });
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->addChild(DrawNode::create());
    static_cast<DrawNode*>(clip->getChildren()[0])->drawDot({ 5, 5 }, 3, { 1, 0, 0, 1 });

    RecordingRenderer renderer;
    renderer.stencil = true;
    clip->visit(renderer, AffineTransform::identity(), 1.0f);
    // The first and last "triangles" are the stencil, drawn once to set the clip and once more to
    // undo it. The middle one is the child's dot.
    std::vector<std::string> expected { "beginStencil", "triangles", "content", "triangles", "undo", "triangles", "endClip" };
    EXPECT_EQ(renderer.calls, expected);

    clip->setInverted(true);
    renderer.calls.clear();
    clip->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_EQ(renderer.calls[2], "contentInverted");

    // A renderer that cannot clip still draws the children, never the stencil.
    RecordingRenderer plain;
    clip->visit(plain, AffineTransform::identity(), 1.0f);
    EXPECT_EQ(plain.calls, std::vector<std::string> { "triangles" });
}

TEST_F(ClippingNodeTest, TheStencilIsOnTheStageWithItsNode)
{
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ClippingNode> clip = ClippingNode::create(DrawNode::create());
    scene->addChild(clip.get());
    Director::get().runWithScene(scene.get());
    frames(1);
    EXPECT_TRUE(clip->getStencil()->isRunning());
    // Holds the replaced stencil, so that it can still be asked for its state after the node has
    // let go of it.
    RefPtr<Node> old = clip->getStencil();
    clip->setStencil(DrawNode::create());
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(clip->getStencil()->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(clip->getStencil()->isRunning());
}

TEST_F(ClippingNodeTest, AChildTheStencilHidesKeepsItsActionsAndIsDrawnOnceItMovesIn)
{
    RefPtr<Scene> scene = Scene::create();
    DrawNode* stencil = DrawNode::create();
    Vec2 box[] = { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } };
    stencil->drawPolygon(box, 4, { 0, 0, 0, 0 }, 0, {});
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createFilled(20, 20, { 255, 0, 0, 255 }));
    // The sprite starts well to the right of the 100 wide box, so the stencil hides it until the
    // move brings it in.
    sprite->setPosition(400, 50);
    clip->addChild(sprite);
    sprite->runAction(MoveTo::create(1, { 50, 50 }));
    Director::get().runWithScene(scene.get());
    // A fresh renderer for each count, so quads from an earlier visit are not added in.
    auto quadsDrawn = [&] {
        RecordingRenderer renderer;
        renderer.stencil = true;
        scene->visit(renderer, AffineTransform::identity(), 1.0f);
        return renderer.quads.size();
    };

    frames(1);
    EXPECT_EQ(quadsDrawn(), 0u);
    frames(30);
    EXPECT_LT(sprite->getPositionX(), 300) << "the move goes on while the sprite is not drawn";
    // 110 is the box's right edge at 100 plus half of the sprite's width of 20. Above it the
    // sprite has not yet touched the box, so no quad is expected.
    EXPECT_GT(sprite->getPositionX(), 110);
    EXPECT_EQ(quadsDrawn(), 0u);
    frames(40);
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 50));
    EXPECT_EQ(quadsDrawn(), 1u);
}

TEST(DrawNode, PolygonsDotsAndSegmentsBecomeTriangles)
{
    RefPtr<DrawNode> node = DrawNode::create();
    Vec2 pentagon[] = { { 0, 0 }, { 10, 0 }, { 12, 8 }, { 5, 12 }, { -2, 8 } };
    node->drawPolygon(pentagon, 5, { 1, 1, 1, 1 }, 0, {});
    // Five corners give 5 - 2 = 3 triangles of three vertices each, so 9 entries.
    EXPECT_EQ(node->triangles().size(), 3u * 3);
    EXPECT_EQ(node->shapeBounds(), Rect(-2, 0, 14, 12));
    node->drawPolygon(pentagon, 2, { 1, 1, 1, 1 }, 0, {});
    EXPECT_EQ(node->triangles().size(), 3u * 3) << "two points make no polygon";
    node->clear();
    EXPECT_TRUE(node->triangles().empty());
    // The third number is a radius that also rounds out the ends: x runs from 0 - 2 to 10 + 2 and
    // the height is 2 * 2. The height also shows that clear() dropped the pentagon's bounds, which
    // reached up to 12.
    node->drawSegment({ 0, 0 }, { 10, 0 }, 2, { 1, 0, 0, 1 });
    Rect bounds = node->shapeBounds();
    EXPECT_NEAR(bounds.minX(), -2, 1e-4);
    EXPECT_NEAR(bounds.maxX(), 12, 1e-4);
    EXPECT_NEAR(bounds.size.height, 4, 1e-4);
}

} // namespace
