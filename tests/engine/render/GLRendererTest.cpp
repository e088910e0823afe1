/*
 * Draws small scenes through the shell and checks single pixels, or counts of them, against values
 * worked out from the geometry. Each test adds its nodes to a scene with a plain blue layer, calls
 * draw(), and then reads the window with at(), so a change to a node shows only after another
 * draw(). Blue has no red in it, which lets tests with white shapes find them by the red channel
 * alone.
 */
#include "ShellFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"

#include <sstream>

using namespace engine;

namespace {

constexpr Color4B backdrop { 0, 0, 255, 255 };

class GLRendererTest : public ShellFixture {
protected:
    // The base SetUp comes first, since the scene is handed to the Director that it prepares.
    void SetUp() override
    {
        ShellFixture::SetUp();
        scene = Scene::create();
        scene->addChild(ColorLayer::create(backdrop, 615, 800));
        Director::get().runWithScene(scene.get());
    }
    RefPtr<Scene> scene;
};

// The channels are bytes, which a stream would print as characters, so each is turned into an int
// first.
std::string str(Color4B c)
{
    std::ostringstream out;
    out << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    return out.str();
}

TEST_F(GLRendererTest, ASpriteDrawsTintedAtItsPositionOverTheColourLayer)
{
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createFilled(20, 20, { 255, 255, 255, 255 }));
    sprite->setPosition(100, 100); // covers 90..110
    sprite->setColor({ 255, 0, 0 });
    scene->addChild(sprite);
    Sprite* faded = Sprite::createWithTexture(Texture2D::createFilled(20, 20, { 255, 255, 255, 255 }));
    faded->setPosition(200, 100);
    // White at 128 of 255 gives red and green 255 × 128 / 255 = 128, while blue is full in both
    // colours and stays 255.
    faded->setOpacity(128); // half white over blue
    scene->addChild(faded);
    draw();
    EXPECT_TRUE(near(at(100, 100), { 255, 0, 0, 255 })) << str(at(100, 100));
    // One unit inside the corner at 90; the next two checks lie two units outside an edge, so a
    // sprite of the wrong size or place fails.
    EXPECT_TRUE(near(at(91, 91), { 255, 0, 0, 255 })) << str(at(91, 91));
    EXPECT_TRUE(near(at(112, 100), backdrop)) << str(at(112, 100));
    EXPECT_TRUE(near(at(100, 88), backdrop)) << str(at(100, 88));
    EXPECT_TRUE(near(at(200, 100), { 128, 128, 255, 255 })) << str(at(200, 100));
    // Hidden, it leaves the layer alone.
    sprite->setVisible(false);
    draw();
    EXPECT_TRUE(near(at(100, 100), backdrop));
}

TEST_F(GLRendererTest, ZOrderDecidesWhatIsOnTop)
{
    Sprite* low = Sprite::createWithTexture(Texture2D::createFilled(20, 20, { 255, 0, 0, 255 }));
    Sprite* high = Sprite::createWithTexture(Texture2D::createFilled(20, 20, { 0, 255, 0, 255 }));
    low->setPosition(300, 300);
    high->setPosition(300, 300);
    // The higher one is added first, so the order of adding alone would put red on top.
    scene->addChild(high, 2);
    scene->addChild(low, 1);
    draw();
    EXPECT_TRUE(near(at(300, 300), { 0, 255, 0, 255 })) << str(at(300, 300));
}

TEST_F(GLRendererTest, AClippingNodeCutsItsChildToTheStencil)
{
    DrawNode* stencil = DrawNode::create();
    Vec2 box[] = { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 0, 50 } };
    stencil->drawPolygon(box, 4, { 0, 0, 0, 0 }, 0, {}); // transparent: only its area counts
    ClippingNode* clip = ClippingNode::create(stencil);
    // The stencil moves with the node, so the clip spans 300 to 350 both ways, while the layer
    // inside reaches to 400.
    clip->setPosition(300, 300);
    clip->addChild(ColorLayer::create({ 0, 255, 0, 255 }, 100, 100));
    scene->addChild(clip);
    ClippingNode* inverted = ClippingNode::create(DrawNode::create());
    // The stencil is filled after it was handed to the node, and with an opaque colour, unlike the
    // transparent one above.
    static_cast<DrawNode*>(inverted->getStencil())->drawPolygon(box, 4, { 1, 1, 1, 1 }, 0, {});
    inverted->setInverted(true);
    inverted->setPosition(100, 500);
    inverted->addChild(ColorLayer::create({ 255, 0, 0, 255 }, 100, 100));
    scene->addChild(inverted);
    draw();
    EXPECT_TRUE(near(at(320, 320), { 0, 255, 0, 255 })) << str(at(320, 320));
    EXPECT_TRUE(near(at(370, 370), backdrop)) << "cut off: " << str(at(370, 370));
    // Inside the stencil across but above it, so the cut is checked in one direction by itself.
    EXPECT_TRUE(near(at(320, 370), backdrop)) << str(at(320, 370));
    // The stencil covers 100 to 150 by 500 to 550 and works as a hole in the layer; the next point
    // lies on the layer beyond it.
    EXPECT_TRUE(near(at(120, 520), backdrop)) << "inverted keeps the outside only: " << str(at(120, 520));
    EXPECT_TRUE(near(at(170, 570), { 255, 0, 0, 255 })) << str(at(170, 570));
    // Drawing after the clip is unclipped again.
    Sprite* after = Sprite::createWithTexture(Texture2D::createFilled(10, 10, { 255, 255, 0, 255 }));
    // This place is on the green layer but outside its stencil, so the first clip would cut the
    // sprite away if it were still in force.
    after->setPosition(380, 380);
    scene->addChild(after);
    draw();
    EXPECT_TRUE(near(at(380, 380), { 255, 255, 0, 255 })) << str(at(380, 380));
}

TEST_F(GLRendererTest, ALabelsInkLiesInsideItsContentSize)
{
    LabelTTF* label = LabelTTF::create("가나 アイ Ab", FontFace::shippedFont, 40);
    label->setPosition(300, 600);
    label->setColor({ 255, 255, 255 });
    scene->addChild(label);
    draw();
    Size size = label->getContentSize();
    Rect box(300 - size.width / 2, 600 - size.height / 2, size.width, size.height);
    int inside = 0, outside = 0;
    // The scan goes 20 units past the box on each side, so that ink outside it is found.
    for (int y = static_cast<int>(box.minY()) - 20; y < static_cast<int>(box.maxY()) + 20; ++y) {
        for (int x = static_cast<int>(box.minX()) - 20; x < static_cast<int>(box.maxX()) + 20; ++x) {
            // The text is white on blue, so red above 128 means a pixel more than half covered.
            bool ink = at(static_cast<float>(x), static_cast<float>(y)).r > 128;
            // One unit of margin on each side allows for edges that fall between pixels.
            Rect padded(box.minX() - 1, box.minY() - 1, box.size.width + 2, box.size.height + 2);
            if (ink && padded.containsPoint(Vec2(static_cast<float>(x), static_cast<float>(y))))
                ++inside;
            else if (ink)
                ++outside;
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    // The ink spans most of the measured width: what is measured is what is drawn.
    int first = -1, last = -1;
    // Goes through the columns from left to right and stops in each at its first ink. The first
    // such column sets first, and the latest one is left in last.
    for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            if (at(static_cast<float>(x), static_cast<float>(y)).r > 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    // A label measured 200 wide must have ink spanning more than 170.
    EXPECT_GT(last - first, size.width * 0.85f);
}

TEST_F(GLRendererTest, AnOrbitTurnNarrowsTheNodeInPerspective)
{
    Sprite* card = Sprite::createWithTexture(Texture2D::createFilled(200, 100, { 255, 255, 255, 255 }));
    card->setPosition(307, 400);
    scene->addChild(card);
    // Counts the white pixels along one row of the window, which is the card's width there as
    // nothing else has red in it.
    auto widthAtRow = [&](float y) {
        int count = 0;
        for (int x = 0; x < 615; ++x)
            count += at(static_cast<float>(x), y).r > 128;
        return count;
    };
    auto heightAtColumn = [&](float x) {
        int count = 0;
        for (int y = 0; y < 800; ++y)
            count += at(x, static_cast<float>(y)).r > 128;
        return count;
    };
    draw();
    EXPECT_NEAR(widthAtRow(400), 200, 2);
    // The card is first measured flat; the angle is set on the node directly, with no action
    // running.
    card->orbit().active = true;
    card->orbit().angleZ = 60;
    draw();
    int turned = widthAtRow(400);
    EXPECT_GT(turned, 80);
    EXPECT_LT(turned, 130); // about cos 60° × 200, give or take the perspective
    // One edge comes nearer and looks taller than the other.
    int left = -1, right = -1;
    for (int x = 0; x < 615; ++x) {
        if (at(static_cast<float>(x), 400).r > 128) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    // Measured two pixels inside each end, where the column lies on the card. A plain squeeze to
    // half the width would leave both columns equally tall; only perspective makes them differ.
    EXPECT_NE(heightAtColumn(static_cast<float>(left + 2)), heightAtColumn(static_cast<float>(right - 2)));
    // The cosine of 90° is 0, so the card has no width left; up to two pixels are allowed for
    // rounding.
    card->orbit().angleZ = 90;
    draw();
    EXPECT_LE(widthAtRow(400), 2) << "edge-on";
}

TEST_F(GLRendererTest, ARenderTextureKeepsWhatWasDrawnIntoIt)
{
    RefPtr<RenderTexture> rt = RenderTexture::create(40, 30);
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createFilled(20, 30, { 255, 0, 0, 255 }));
    // With its corner at the origin, the sprite fills the left 20 of the 40 columns over the full
    // height of 30, leaving the right half to the clear colour.
    sprite->setAnchorPoint({ 0, 0 });
    // Drawing goes into the texture only between this call and end(); the pixels are read after
    // that.
    rt->beginWithClear(0, 1, 0, 1);
    rt->drawNode(sprite);
    rt->end();
    Texture2D* picture = rt->getTexture();
    // Rows from the top, as every picture: left half red, right half green.
    EXPECT_EQ(picture->pixelAt(5, 5), (Color4B { 255, 0, 0, 255 }));
    EXPECT_EQ(picture->pixelAt(35, 25), (Color4B { 0, 255, 0, 255 }));
    // And it can be shown like any texture.
    Sprite* shown = Sprite::createWithTexture(picture);
    // Anchored at its corner, the picture starts at (400, 100), so its point (5, 5) is at (405,
    // 105) in the window and (35, 25) at (435, 125).
    shown->setAnchorPoint({ 0, 0 });
    shown->setPosition(400, 100);
    scene->addChild(shown);
    draw();
    EXPECT_TRUE(near(at(405, 105), { 255, 0, 0, 255 })) << str(at(405, 105));
    EXPECT_TRUE(near(at(435, 125), { 0, 255, 0, 255 })) << str(at(435, 125));
}

TEST_F(GLRendererTest, AfterALostContextTexturesAndShadersComeBack)
{
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createFilled(20, 20, { 255, 128, 0, 255 }));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    draw();
    // Asserted before the context goes, so that a failure after it can only come from the loss.
    ASSERT_TRUE(near(at(100, 100), { 255, 128, 0, 255 }));
    std::vector<shell::ContextEvent> heard;
    shell::Shell::get().addContextListener([&](shell::ContextEvent e, int, int) { heard.push_back(e); });
    shell::Shell::get().recreateContext();
    // The whole list is compared, so a second event or one of another kind would fail as well.
    EXPECT_EQ(heard, std::vector<shell::ContextEvent> { shell::ContextEvent::Recreated });
    EXPECT_TRUE(shell::Shell::get().renderer()->isReady());
    draw();
    EXPECT_TRUE(near(at(100, 100), { 255, 128, 0, 255 })) << str(at(100, 100));
    // The layer has to come back too, not only the textured sprite.
    EXPECT_TRUE(near(at(300, 300), backdrop));
}

} // namespace
