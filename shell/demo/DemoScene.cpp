/*
 * Builds a complete sample scene in code, with its picture generated in memory instead of loaded.
 * The window size is read from the director at the start and places most of the parts, so it has
 * to be set before the scene is made. Parts are added from back to front, which matters where a
 * coloured layer serves as the backing of a control. Animation runs through repeating actions, and
 * a press on the button comes back to the scene's own layer, which shows a toast.
 */
#include "demo/DemoScene.h"

#include "Shell.h"

#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"

namespace shell {

using namespace engine;

namespace {
// A picture made here, so the demo needs no files: a soft-edged square with a light border.
Texture2D* tile(int size)
{
    // Four bytes a pixel: red, green, blue and alpha.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The border is three pixels wide on every side; for a size of 64 that is indexes 0 to
            // 2 and 61 to 63.
            bool edge = x < 3 || y < 3 || x >= size - 3 || y >= size - 3;
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * size + x) * 4];
            // Equal channels keep the picture a neutral grey and white, so the hue comes from the
            // colour set on each sprite.
            p[0] = p[1] = p[2] = edge ? 255 : 200;
            p[3] = 255;
        }
    return Texture2D::createWithRGBA(std::move(pixels), size, size);
}

class Demo : public Layer {
public:
    // The new layer's reference is left to the autorelease pool, so a caller that wants to keep it
    // must have it retained, as adding it to a scene does.
    static Demo* create()
    {
        auto* layer = new Demo;
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Reached through the button's TouchUpInside event; the node argument is there for the
    // selector's signature and is not used.
    void pressed(Node*) { shell::showToast("버튼을 눌렀습니다 · ボタン · Button pressed"); }
};
}

Scene* createDemoScene()
{
    Scene* scene = Scene::create();
    Size win = Director::get().getWinSize();
    scene->addChild(ColorLayer::create({ 30, 40, 60, 255 }, win.width, win.height));
    Demo* layer = Demo::create();
    scene->addChild(layer);

    // One texture serves the turning squares, the clipped stripes and the card, which differ only
    // in the colour, scale and position of their sprites.
    Texture2D* picture = tile(64);
    const Color3B tints[] = { { 255, 90, 90 }, { 90, 200, 120 }, { 90, 140, 255 }, { 250, 210, 80 } };
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setColor(tints[i]);
        // The centres fall at x 110, 240, 370 and 500, all 100 below the top.
        sprite->setPosition(static_cast<float>(110 + 130 * i), win.height - 100);
        // The turns take 4, 5, 6 and 7 seconds, so the squares drift out of step with each other.
        sprite->runAction(RepeatForever::create(RotateBy::create(4.0f + static_cast<float>(i), 360)));
        layer->addChild(sprite);
    }

    const char* lines[] = { "알람과 타이머", "アラームとタイマー", "Alarms & timers" };
    for (int i = 0; i < 3; ++i) {
        LabelTTF* label = LabelTTF::create(lines[i], FontFace::shippedFont, 36);
        label->setPosition(win.width / 2, win.height - 200 - static_cast<float>(50 * i));
        layer->addChild(label);
    }

    // A picture seen through a round window.
    DrawNode* hole = DrawNode::create();
    // The dot is the stencil: a circle of radius 70 around the clipping node's own origin, so
    // moving the node moves the window and the stripes together.
    hole->drawDot({ 0, 0 }, 70, { 1, 1, 1, 1 });
    ClippingNode* clip = ClippingNode::create(hole);
    clip->setPosition(150, 300);
    for (int i = 0; i < 3; ++i) {
        Sprite* stripe = Sprite::createWithTexture(picture);
        // At one unit a texel a stripe is 192 wide, more than the circle's 140, and about 38 high.
        // With centres 50 apart, gaps of about 12 stay between the stripes.
        stripe->setScaleX(3);
        stripe->setScaleY(0.6f);
        stripe->setColor(tints[i]);
        stripe->setPosition(0, static_cast<float>(-50 + 50 * i));
        clip->addChild(stripe);
    }
    layer->addChild(clip);

    DrawNode* shapes = DrawNode::create();
    Vec2 triangle[] = { { 0, 0 }, { 120, 0 }, { 60, 100 } };
    shapes->drawPolygon(triangle, 3, { 0.9f, 0.5f, 0.2f, 0.9f }, 3, { 1, 1, 1, 1 });
    shapes->drawSegment({ 0, -30 }, { 120, -30 }, 4, { 0.3f, 0.9f, 0.9f, 1 });
    shapes->setPosition(380, 260);
    layer->addChild(shapes);

    // A card that keeps turning like a list row being rebuilt.
    Sprite* card = Sprite::createWithTexture(picture);
    card->setScaleX(4);
    card->setColor({ 180, 120, 250 });
    card->setPosition(win.width / 2, 440);
    // A full turn takes one second and a pause of one second follows, so the cycle repeats every
    // two seconds.
    card->runAction(
        RepeatForever::create(Sequence::create({ OrbitCamera::create(1.0f, 1, 0, 0, 360, 0, 0), DelayTime::create(1.0f) })));
    layer->addChild(card);

    LabelTTF* title = LabelTTF::create("토스트 · Toast", FontFace::shippedFont, 28);
    // The button gets a sprite with no picture as its background; the coloured layer added below
    // gives it a visible face.
    ControlButton* button = ControlButton::create(title, Scale9Sprite::create());
    button->setPreferredSize({ 220, 60 });
    button->setPosition(win.width / 2, 130);
    // The layer is both the target and the button's parent, so the object that handles the press
    // is there while the button hangs in this tree.
    button->addTargetWithActionForControlEvents(layer, selectorNode(&Demo::pressed), ControlEvent::TouchUpInside);
    {
        auto* backing = ColorLayer::create({ 70, 90, 140, 255 }, 220, 60);
        // The layer is placed by its lower left corner and the button by its centre: half of 220
        // by 60 taken from a centre height of 130 gives 110 to the left and a bottom of 100. A
        // change to the button's size or place has to be repeated here.
        backing->setPosition(win.width / 2 - 110, 100);
        layer->addChild(backing);
    }
    layer->addChild(button);

    EditBox* memo = EditBox::create({ 400, 44 }, Scale9Sprite::create());
    memo->setPosition(win.width / 2, 50);
    memo->setPlaceHolder("메모하려면 누르세요.");
    memo->setMaxLength(15);
    memo->setFontColor({ 255, 255, 255 });
    auto* field = ColorLayer::create({ 0, 0, 0, 120 }, 400, 44);
    // The same sum for the edit box: half of 400 to the left, and 50 less half of 44 gives 28. The
    // field is added before the box so that the text lies over it.
    field->setPosition(win.width / 2 - 200, 28);
    layer->addChild(field);
    layer->addChild(memo);
    return scene;
}

} // namespace shell
