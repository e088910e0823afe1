/*
 * Checks that drawing only a part of the window gives the right window as a whole. noted() runs
 * the scene through FrameDamage and returns the box that changed since its last call; drawn()
 * renders the scene, within an area if given one, and reads the whole window back. Both build on
 * what came before, the last scene noted and the last pixels shown, so the order of calls matters
 * in each test.
 */
#include "ShellFixture.h"

#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/FrameDamage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

class GLPartialFrameTest : public ShellFixture {
protected:
    // A backdrop, a picture, a countdown's digits and a list row's clipped digits.
    void build()
    {
        scene = Scene::create();
        scene->addChild(ColorLayer::create({ 20, 40, 90, 255 }));
        Sprite* picture = Sprite::createWithTexture(Texture2D::createFilled(40, 40, { 200, 30, 30, 255 }));
        picture->setPosition(100, 100);
        scene->addChild(picture);
        countdown = LabelTTF::create("02:03:04", FontFace::shippedFont, 40);
        countdown->setPosition(300, 600);
        scene->addChild(countdown);
        DrawNode* stencil = DrawNode::create();
        Vec2 corners[] = { { 200, 300 }, { 400, 300 }, { 400, 400 }, { 200, 400 } };
        stencil->drawPolygon(corners, 4, { 0, 0, 0, 0 }, 0, {});
        ClippingNode* clip = ClippingNode::create(stencil);
        scene->addChild(clip);
        row = LabelTTF::create("07:30", FontFace::shippedFont, 60);
        row->setPosition(300, 395); // half of it above the clip
        clip->addChild(row);
        Director::get().runWithScene(scene.get());
        shell::Shell::get().frame(1.0f / 60);
    }
    std::vector<std::uint8_t> drawn(const Rect* area)
    {
        GLRenderer& renderer = *shell::Shell::get().renderer();
        renderer.beginFrame(*view, { 0, 0, 0, 1 }, area);
        scene->visit(renderer, AffineTransform::identity(), 1.0f);
        renderer.endFrame();
        int w = static_cast<int>(view->getFrameSize().width);
        int h = static_cast<int>(view->getFrameSize().height);
        return renderer.readPixels(w, h);
    }
    // The damage takes the renderer's place in the visit, so nothing is drawn. The box is endless
    // on the first call, empty when nothing changed, and otherwise encloses the changes.
    WorldBox noted()
    {
        damage.beginFrame();
        scene->visit(damage, AffineTransform::identity(), 1.0f);
        return damage.endFrame();
    }

    RefPtr<Scene> scene;
    LabelTTF* countdown = nullptr;
    LabelTTF* row = nullptr;
    // GoogleTest makes a new fixture for each test, so this starts without a scene to compare
    // with.
    FrameDamage damage;
};

TEST_F(GLPartialFrameTest, AFrameDrawnOnlyWhereItChangedShowsWhatAWholeFrameDoes)
{
    build();
    ASSERT_TRUE(noted().isEndless());
    std::vector<std::uint8_t> before = drawn(nullptr);
    ASSERT_TRUE(noted().isEmpty()) << "the same scene draws the same";

    countdown->setString("02:03:03");
    row->setString("07:31");
    // Must come after both texts are set and before any other call to noted(), which would take
    // the change as already known.
    WorldBox changed = noted();
    ASSERT_FALSE(changed.isEmpty());
    ASSERT_FALSE(changed.isEndless());
    EXPECT_LT(changed.maxX - changed.minX, 615) << "only the two texts changed";

    // Turns two corners into an origin and a size: from 200 to 400 becomes 200 with a width of
    // 200.
    Rect area(changed.minX, changed.minY, changed.maxX - changed.minX, changed.maxY - changed.minY);
    // The partial frame has to be drawn first, over the old digits. After the whole frame the
    // window would already hold the new ones, and an area too small would go unnoticed.
    std::vector<std::uint8_t> partial = drawn(&area);
    std::vector<std::uint8_t> whole = drawn(nullptr);
    ASSERT_EQ(partial.size(), whole.size());
    EXPECT_NE(partial, before) << "the new digits were drawn";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
        differing += partial[i] != whole[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(GLPartialFrameTest, OutsideTheAreaTheWindowKeepsWhatItShowed)
{
    build();
    std::vector<std::uint8_t> before = drawn(nullptr);
    // Drawn over a cleared frame, a small area leaves the rest as it was.
    countdown->setString("00:00:00");
    // The area ends at 10 while the text is centred at (300, 600). The scene already holds the new
    // digits, so a draw that ignored the area would show them.
    Rect corner(0, 0, 10, 10);
    std::vector<std::uint8_t> partial = drawn(&corner);
    EXPECT_EQ(partial, before) << "the countdown lies outside the area drawn";
}

} // namespace
