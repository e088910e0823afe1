/*
 * Drives ButtonCustom with simulated touches and direct calls, then checks its check state, its
 * look, the callbacks sent and its touch registration. The fixture puts each placed button into a
 * holder node in the scene, so a test can move or hide the parent without touching the button.
 * Taps reach the button through the touch dispatcher and come back as calls to Receiver::onTap. A
 * "check" button flips on each tap and stays registered, while a "push" button stays pressed and
 * unregistered until setNormal() is called.
 */
#include "WidgetFixture.h"

#include "ButtonCustom.h"
#include "LabelBmV.h"

#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

using namespace engine;

namespace {

// Counts the button callbacks it receives.
class Receiver : public Ref {
public:
    void onTap(Node* node)
    {
        ++taps;
        last = node;
    }
    int taps = 0;
    // Not owned; it is only compared with the address of the button that was tapped.
    Node* last = nullptr;
};

class ButtonCustomTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the holder is added to m_scene.
        WidgetFixture::SetUp();
        m_receiver = makeRef<Receiver>();
        m_holder = Node::create();
        m_scene->addChild(m_holder.get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the fixture's own references go before the base takes its part
        // down.
        m_holder = nullptr;
        m_receiver = nullptr;
        WidgetFixture::TearDown();
    }
    // A 40 × 40 button centred at (100, 100).
    ButtonCustom* place(ButtonCustom* button)
    {
        // The holder starts at the origin, so the button's position is also the point to touch.
        // Adding it to the holder is what registers it for touches.
        button->setPosition(100, 100);
        m_holder->addChild(button);
        return button;
    }
    ButtonCustom* imageButton(const std::string& mode, const std::string& type)
    {
        return place(ButtonCustom::createWithImage(flatSprite(40, 40), flatSprite(40, 40), mode, type, m_receiver.get(),
            selectorNode(&Receiver::onTap)));
    }

    // Buttons are given this as a raw pointer, and the tests read its counts after the taps, so
    // the fixture holds the reference.
    RefPtr<Receiver> m_receiver;
    RefPtr<Node> m_holder;
};

TEST_F(ButtonCustomTest, ToggleFlipsAndSwapsTheImageOnEachTap)
{
    // Both sprites are held here because their textures are compared with the shown one after the
    // taps.
    RefPtr<Sprite> normal = flatSprite(40, 40);
    RefPtr<Sprite> pressed = flatSprite(40, 40);
    ButtonCustom* button = place(ButtonCustom::createWithImage(normal.get(), pressed.get(), "image", "check", m_receiver.get(),
        selectorNode(&Receiver::onTap)));
    ASSERT_TRUE(button->getNormal());
    EXPECT_EQ(button->getNormal()->getTag(), ButtonCustom::uncheckedTag);

    tap({ 100, 100 });
    EXPECT_TRUE(button->getCheck());
    // The swap shows as a new texture on the node that getNormal() returns, and the tag of that
    // node follows the check state.
    EXPECT_EQ(button->getNormal()->getTexture(), pressed->getTexture());
    EXPECT_EQ(button->getNormal()->getTag(), ButtonCustom::checkedTag);
    EXPECT_EQ(m_receiver->taps, 1);
    EXPECT_EQ(m_receiver->last, button);
    EXPECT_TRUE(button->isTouchRegistered()); // a toggle registers again at once

    tap({ 100, 100 });
    EXPECT_FALSE(button->getCheck());
    EXPECT_EQ(button->getNormal()->getTexture(), normal->getTexture());
    EXPECT_EQ(button->getNormal()->getTag(), ButtonCustom::uncheckedTag);
    EXPECT_EQ(m_receiver->taps, 2);
}

TEST_F(ButtonCustomTest, TapCountsOnlyWhileTheButtonMovedAtMostFivePoints)
{
    // The limit is inclusive and applies in both directions: 5 still counts, while 6 and -6 do
    // not.
    struct Case {
        float shift;
        int taps;
        bool checked;
    } cases[] = { { 5, 1, true }, { 6, 0, false }, { -6, 0, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        m_receiver->taps = 0;
        // The previous case left the holder shifted; without this the button would not be centred
        // under the touch.
        m_holder->setPosition(0, 0);
        ButtonCustom* button = imageButton("image", "check");
        down({ 100, 100 });
        // The list around the button scrolls under the finger.
        m_holder->setPosition(0, c.shift);
        // The finger lifts where it went down, and after a shift of 6 the button spans 86 to 126
        // vertically, so the point is still inside. The refusal can therefore come only from the
        // distance the button moved.
        up({ 100, 100 });
        EXPECT_EQ(m_receiver->taps, c.taps);
        EXPECT_EQ(button->getCheck(), c.checked);
        // Otherwise the next case would have two buttons competing for the same touch.
        button->removeFromParent();
    }
}

TEST_F(ButtonCustomTest, PushButtonScalesWhileHeldAndFollowsTheFingerOnAndOff)
{
    ButtonCustom* button = imageButton("scale", "push");
    Sprite* image = button->getNormal();
    down({ 100, 100 });
    frames(7); // the look takes 0.1 s
    EXPECT_FLOAT_EQ(image->getScale(), 1.2f);
    // This point is outside the 80 to 120 square, so the look goes back to normal, but the press
    // is not dropped: coming back enlarges the image again and the release counts as a tap.
    move({ 200, 200 });
    frames(7);
    EXPECT_FLOAT_EQ(image->getScale(), 1.0f);
    move({ 101, 101 });
    frames(7);
    EXPECT_FLOAT_EQ(image->getScale(), 1.2f);
    up({ 101, 101 });
    EXPECT_EQ(m_receiver->taps, 1);

    // Pressed and unregistered until the screen puts it back.
    EXPECT_FALSE(button->isTouchRegistered());
    tap({ 100, 100 });
    EXPECT_EQ(m_receiver->taps, 1);
    button->setNormal();
    EXPECT_TRUE(button->isTouchRegistered());
    tap({ 100, 100 });
    EXPECT_EQ(m_receiver->taps, 2);
}

TEST_F(ButtonCustomTest, RefusesTouchesWhenHiddenDisabledOrOutside)
{
    ButtonCustom* button = imageButton("image", "push");
    // The button covers 80 to 120 on both axes. A touch at x = 128 is 8 points out and needs the
    // margin of 10, which reaches 130; y = 131 is beyond that margin too.
    struct Case {
        const char* name;
        bool parentVisible;
        bool enabled;
        int overSize;
        Vec2 at;
        bool taken;
    } cases[] = {
        { "inside", true, true, 0, { 100, 100 }, true },
        { "parent hidden", false, true, 0, { 100, 100 }, false },
        { "disabled", true, false, 0, { 100, 100 }, false },
        { "8 points outside, no margin", true, true, 0, { 128, 100 }, false },
        { "8 points outside, margin 10", true, true, 10, { 128, 100 }, true },
        { "11 points outside, margin 10", true, true, 10, { 100, 131 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_receiver->taps = 0;
        m_holder->setVisible(c.parentVisible);
        button->enabled = c.enabled;
        button->setTouchOverSize(c.overSize);
        tap(c.at);
        EXPECT_EQ(m_receiver->taps, c.taken ? 1 : 0);
        // A push button that took the tap stays pressed and unregistered, so without this the next
        // row would be refused whatever its settings.
        button->setNormal();
    }
}

TEST_F(ButtonCustomTest, CaptionColoursAndLooks)
{
    LabelTTF* white = LabelTTF::create("OK", font, 20);
    white->setColor({ 255, 255, 255 });
    ButtonCustom* light = place(ButtonCustom::createWithTTF(nullptr, nullptr, white, "", "color", "push", m_receiver.get(),
        selectorNode(&Receiver::onTap)));
    // Each channel of the expected pressed colour is the distance of the caption's channel from
    // 128: 255 gives 127, and 0 gives 128 for the black caption below.
    EXPECT_EQ(light->getPressedColor(), Color3B({ 127, 127, 127 }));
    // With no image, the button takes its size from the caption.
    EXPECT_EQ(light->getContentSize(), white->getContentSize());
    EXPECT_EQ(light->getLabelNode(), white);

    LabelTTF* black = LabelTTF::create("No", font, 20);
    black->setColor({ 0, 0, 0 });
    // Held by a reference because the button joins the holder only after the first checks.
    RefPtr<ButtonCustom> dark = ButtonCustom::createWithTTF(nullptr, nullptr, black, "Yes", "color", "check", m_receiver.get(),
        selectorNode(&Receiver::onTap));
    EXPECT_EQ(dark->getPressedColor(), Color3B({ 128, 128, 128 }));
    EXPECT_EQ(black->getTag(), ButtonCustom::uncheckedTag);
    place(dark.get());

    dark->setPressed();
    // The colour changes over time, so it is read only after the frames have run.
    frames(7);
    EXPECT_EQ(black->getString(), "Yes");
    EXPECT_EQ(black->getColor(), Color3B({ 128, 128, 128 }));
    EXPECT_EQ(black->getTag(), ButtonCustom::checkedTag);
    dark->setNormal();
    frames(7);
    EXPECT_EQ(black->getString(), "No");
    EXPECT_EQ(black->getColor(), Color3B({ 0, 0, 0 }));
    EXPECT_FALSE(dark->getCheck());
}

TEST_F(ButtonCustomTest, BitmapCaptionScalesOnItsOwnScale)
{
    LabelBMFont* caption = LabelBMFont::create("01", bitmapFont);
    ASSERT_TRUE(caption);
    caption->setScale(0.5f);
    ButtonCustom* button = place(ButtonCustom::createWithBm(flatSprite(40, 40), nullptr, caption, "", "scale", "push",
        m_receiver.get(), selectorNode(&Receiver::onTap)));
    button->setScaleValue(1.1f);
    button->PressFunc();
    frames(7);
    // The press factor multiplies the caption's own scale, 0.5 × 1.1 = 0.55, while the image goes
    // from 1 to 1.1. Going back to normal must restore 0.5, not 1.
    EXPECT_FLOAT_EQ(caption->getScale(), 0.55f);
    EXPECT_FLOAT_EQ(button->getNormal()->getScale(), 1.1f);
    button->setNormal();
    frames(7);
    EXPECT_FLOAT_EQ(caption->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(button->getNormal()->getScale(), 1.0f);
}

TEST_F(ButtonCustomTest, VerticalCaptionTakesColoursAtOnce)
{
    LabelBmV* caption = LabelBmV::create("01", 20, 20, bitmapFont);
    caption->setColor({ 200, 10, 0 });
    ButtonCustom* button = place(ButtonCustom::createWithBmV(nullptr, nullptr, caption, "10", "scolor", "check", m_receiver.get(),
        selectorNode(&Receiver::onTap)));
    // The distance from 128 again, channel by channel: 200 gives 72, 10 gives 118 and 0 gives 128.
    EXPECT_EQ(button->getPressedColor(), Color3B({ 72, 118, 128 }));
    button->setPressed();
    EXPECT_EQ(caption->getColor(), Color3B({ 72, 118, 128 })); // no tint: at once
    EXPECT_EQ(caption->getString(), "10");
    // The first colour is the normal one and the second the pressed one.
    button->setColor({ 1, 2, 3 }, { 4, 5, 6 });
    EXPECT_EQ(caption->getColor(), Color3B({ 4, 5, 6 })); // checked: the pressed colour shows
}

TEST_F(ButtonCustomTest, ProgrammaticClickAndCallable)
{
    RefPtr<ButtonCustom> toggle = ButtonCustom::createWithImage(flatSprite(40, 40), flatSprite(40, 40), "", "check", nullptr,
        nullptr);
    int calls = 0;
    // With no target or selector given, this callable is the only thing a click can call.
    toggle->initWithFunc([&calls] { ++calls; });
    // Acts like a tap without any touch: it flips the check state and runs the callable each time.
    toggle->setClicked();
    EXPECT_TRUE(toggle->getCheck());
    toggle->setClicked();
    EXPECT_FALSE(toggle->getCheck());
    EXPECT_EQ(calls, 2);

    RefPtr<ButtonCustom> push = ButtonCustom::createWithImage(flatSprite(40, 40), nullptr, "", "push", nullptr, nullptr);
    push->setClicked(); // no callback: back to normal and registered
    EXPECT_TRUE(push->isTouchRegistered());
}

TEST_F(ButtonCustomTest, HitRectangleFollowsAnchorAndIgnoresTheScaleSign)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize({ 40, 20 });
    node->setPosition(100, 50);
    node->setAnchorPoint({ 0.5f, 0.5f });
    // The left edge is 100 - 20 - 2 = 78 and the lower one 50 - 10 - 2 = 38; the margin is added
    // on both sides, so 40 × 20 becomes 44 × 24.
    EXPECT_EQ(ButtonCustom::onoffTouch(node.get(), 2), Rect(78, 38, 44, 24));
    // A mirrored node has a negative scale; using it with its sign would give a rectangle of
    // negative width.
    node->setScaleX(-1);
    EXPECT_EQ(ButtonCustom::onoffTouch(node.get(), 2), Rect(78, 38, 44, 24));
    node->setScaleX(1);
    node->setAnchorPoint({ 0, 0 });
    // With the anchor in the corner, only the margin is taken off the position: 100 - 3 = 97 and
    // 50 - 3 = 47.
    EXPECT_EQ(ButtonCustom::onoffTouch(node.get(), 3), Rect(97, 47, 46, 26));
}

TEST_F(ButtonCustomTest, RegistersOnTheStageOnlyAndChangesPriority)
{
    RefPtr<ButtonCustom> button = ButtonCustom::createWithImage(flatSprite(40, 40), nullptr, "", "push", nullptr, nullptr);
    // Set before the button is on the stage, the priority is kept and used once addChild registers
    // it.
    button->zSetTouchPriority(3);
    EXPECT_FALSE(button->isTouchRegistered());
    m_holder->addChild(button.get());
    ASSERT_TRUE(button->isTouchRegistered());
    EXPECT_EQ(Director::get().getTouchDispatcher().priorityOf(button.get()), 3);
    // On a registered button the change must reach the dispatcher at once, without removing and
    // adding the node.
    button->zSetTouchPriority(-2);
    EXPECT_EQ(Director::get().getTouchDispatcher().priorityOf(button.get()), -2);
    button->removeFromParent();
    EXPECT_FALSE(Director::get().getTouchDispatcher().isRegistered(button.get()));
}

} // namespace
