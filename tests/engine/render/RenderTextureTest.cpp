/*
 * Clears a render texture to red after an empty begin and end, checks the colour in its own
 * pixels, and checks it again in a PNG saved and read back.
 */
#include "engine/render/RenderTexture.h"
#include "DrawingFixture.h"

using namespace engine;

namespace {

using RenderTextureTest = DrawingFixture;

TEST_F(RenderTextureTest, HeadlessItKeepsItsSizeClearsItsPixelsAndSavesAPNG)
{
    RefPtr<RenderTexture> rt = RenderTexture::create(12, 7);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 12);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), 7);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(12, 7));
    rt->begin();
    rt->end();
    rt->clear(1, 0, 0, 1);
    EXPECT_EQ(rt->getTexture()->pixelAt(3, 3), (Color4B { 255, 0, 0, 255 }));

    std::string path = (m_folder / "shot.png").string();
    ASSERT_TRUE(rt->saveToFile(path));
    RefPtr<Texture2D> back = Texture2D::createWithFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getContentSize(), Size(12, 7));
    // The last pixel of 12 × 7, so the fill reached the far corner.
    EXPECT_EQ(back->pixelAt(11, 6), (Color4B { 255, 0, 0, 255 }));
    // A side of zero gives no object.
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
}

} // namespace
