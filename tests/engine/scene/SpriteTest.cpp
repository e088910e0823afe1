/*
 * Writes small pictures to disk, loads them through Sprite and TextureCache, and compares the
 * sizes, frames and recorded quads that come back. Nothing reaches a screen: visit hands its quads
 * to a RecordingRenderer, which keeps them for the test to read. The recorder adds to its list on
 * every visit, so a test that draws twice clears the list in between. Textures are shared through
 * the cache by file name, which lets a test compare them by pointer.
 */
#include "engine/scene/Sprite.h"
#include "DrawingFixture.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

using SpriteTest = DrawingFixture;

TEST_F(SpriteTest, FromAFileTakesThePictureSizeAndIsCentredOnItsAnchor)
{
    writePicture("pics/box.png", 30, 20);
    Sprite* sprite = Sprite::create("pics/box.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(TextureCache::get().textureForKey("pics/box.png"), sprite->getTexture());
    // The frame shown covers the whole picture.
    ASSERT_NE(sprite->displayFrame(), nullptr);
    EXPECT_EQ(sprite->displayFrame()->getRect(), Rect(0, 0, 30, 20));
}

TEST_F(SpriteTest, AMissingOrBrokenPictureGivesNoSprite)
{
    // This file exists but cannot be decoded, so it fails at a later point than the missing one.
    writeText("pics/broken.png", "not a picture");
    EXPECT_EQ(Sprite::create("pics/none.png"), nullptr);
    EXPECT_EQ(Sprite::create("pics/broken.png"), nullptr);
    EXPECT_EQ(TextureCache::get().textureForKey("pics/none.png"), nullptr);
    RefPtr<Sprite> sprite = Sprite::create();
    EXPECT_FALSE(sprite->initWithFile("pics/none.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST_F(SpriteTest, DrawsItsTrimmedFrameAtItsOffsetWithColourAndOpacity)
{
    writePicture("sheet.png", 64, 64);
    Texture2D* texture = TextureCache::get().addImage("sheet.png");
    // A 10 × 8 part of a 20 × 20 picture, moved 3 right and 2 up from the centre.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(4, 6, 10, 8), false, Vec2(3, 2), Size(20, 20));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    // A frame matches by texture and rectangle and not by pointer: this one is a new object
    // without the offset or original size. The next differs in the rectangle's origin alone and
    // must not match.
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrame::createWithTexture(texture, Rect(4, 6, 10, 8))));
    EXPECT_FALSE(sprite->isFrameDisplayed(SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 8))));

    sprite->setColor({ 10, 20, 30 });
    sprite->setOpacity(128);
    RecordingRenderer renderer;
    sprite->visit(renderer, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const TexturedQuad& q = renderer.quads[0].quad;
    EXPECT_EQ(q.texture, texture);
    EXPECT_EQ(q.textureRect, Rect(4, 6, 10, 8));
    // The margins are (20 - 10) / 2 = 5 and (20 - 8) / 2 = 6. Adding the offset (3, 2) gives (8,
    // 8).
    EXPECT_EQ(q.quad, Rect(8, 8, 10, 8));
    EXPECT_EQ(q.color, (Color3B { 10, 20, 30 }));
    EXPECT_NEAR(q.opacity, 128.0f / 255, 1e-6);

    // Flipped, the trimmed part mirrors inside the original size.
    sprite->setFlipX(true);
    renderer.quads.clear();
    sprite->visit(renderer, AffineTransform::identity(), 1.0f);
    // The part lay 8 from the left, so mirrored it lies 8 from the right: 20 - 8 - 10 = 2. The
    // vertical place stays.
    EXPECT_EQ(renderer.quads[0].quad.quad, Rect(2, 8, 10, 8));
    EXPECT_TRUE(renderer.quads[0].quad.flipX);
}

TEST_F(SpriteTest, TextureSwapsKeepThePartUnlessTheWholePictureWasShown)
{
    writePicture("a.png", 16, 16);
    writePicture("b.png", 32, 8);
    RefPtr<Sprite> whole = Sprite::create("a.png");
    whole->setTexture(TextureCache::get().addImage("b.png"));
    EXPECT_EQ(whole->getContentSize(), Size(32, 8));

    RefPtr<Sprite> part = Sprite::createWithTexture(TextureCache::get().addImage("a.png"), Rect(2, 2, 4, 4));
    part->setTexture(TextureCache::get().addImage("b.png"));
    EXPECT_EQ(part->getTextureRect(), Rect(2, 2, 4, 4));
    EXPECT_EQ(part->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, AHiddenSpriteAndItsChildrenDrawNothing)
{
    writePicture("a.png", 4, 4);
    RefPtr<Sprite> parent = Sprite::create("a.png");
    parent->addChild(Sprite::create("a.png"));
    RecordingRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), 1.0f);
    // One quad for the parent and one for its child, which proves that both draw before the parent
    // is hidden.
    EXPECT_EQ(renderer.quads.size(), 2u);
    parent->setVisible(false);
    renderer.quads.clear();
    parent->visit(renderer, AffineTransform::identity(), 1.0f);
    EXPECT_TRUE(renderer.quads.empty());
}

} // namespace
