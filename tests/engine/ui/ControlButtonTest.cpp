/*
 * Sends touches through the dispatcher to a button in a running scene and checks what the button
 * reports back. The fixture gives the button two actions on one counting node, so a test presses
 * and releases at stage points and then reads the counters, the highlight or the title. The points
 * are worked out from the button's position and size, so moving or resizing it in the set-up
 * changes which touches count as inside.
 */
#include "engine/ui/ControlButton.h"
#include "DrawingFixture.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct Screen : Node {
    int taps = 0;
    int downs = 0;
    void tapped(Node*) { ++taps; }
    void down(Node*) { ++downs; }
};

class ControlButtonTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        scene = Scene::create();
        screen = makeRef<Screen>();
        button = ControlButton::create(LabelTTF::create("OK", "ccb/fonts/GodoM.ttf", 20), Scale9Sprite::create());
        button->setPreferredSize(Size(100, 50));
        button->setPosition(300, 400); // covers (250..350, 375..425)
        button->addTargetWithActionForControlEvents(screen.get(), selectorNode(&Screen::tapped), ControlEvent::TouchUpInside);
        button->addTargetWithActionForControlEvents(screen.get(), selectorNode(&Screen::down), ControlEvent::TouchDown);
        scene->addChild(button.get());
        Director::get().runWithScene(scene.get());
        // The tests expect the button to be registered for touches already, so the scene has to be
        // entered before the set-up ends.
        frames(1);
    }
    TouchDispatcher& touches() { return Director::get().getTouchDispatcher(); }
    RefPtr<Scene> scene;
    RefPtr<Screen> screen;
    RefPtr<ControlButton> button;
};

TEST_F(ControlButtonTest, ATapInsideCallsTheTargetOnce)
{
    EXPECT_TRUE(touches().isRegistered(button.get()));
    touches().touchDown(1, { 300, 400 });
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(screen->downs, 1);
    // Still within 250..350 and 375..425, so a finger that drifts a little between press and
    // release counts as a tap.
    touches().touchUp(1, { 310, 410 });
    EXPECT_EQ(screen->taps, 1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, ReleasedOutsideOrDisabledOrHiddenItDoesNotFire)
{
    touches().touchDown(1, { 300, 400 });
    // 500 lies past the right edge at 350: the highlight goes on the move itself, before the
    // release.
    touches().touchMove(1, { 500, 400 });
    EXPECT_FALSE(button->isHighlighted());
    touches().touchUp(1, { 500, 400 });
    EXPECT_EQ(screen->taps, 0);

    // 200 is left of the edge at 250. The release in the middle must not fire, because the touch
    // did not begin on the button.
    touches().touchDown(1, { 200, 400 }); // outside
    touches().touchUp(1, { 300, 400 });
    EXPECT_EQ(screen->taps, 0);

    button->setEnabled(false);
    touches().touchDown(1, { 300, 400 });
    touches().touchUp(1, { 300, 400 });
    EXPECT_EQ(screen->taps, 0);
    // Enabled again, so that only being hidden can explain the silence in the next step.
    button->setEnabled(true);

    button->setVisible(false);
    touches().touchDown(1, { 300, 400 });
    touches().touchUp(1, { 300, 400 });
    EXPECT_EQ(screen->taps, 0);
}

TEST_F(ControlButtonTest, RegistersOnEnterWithItsPriorityAndLeavesOnExit)
{
    button->setTouchPriority(-2);
    EXPECT_EQ(touches().priorityOf(button.get()), -2);
    button->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(button.get()));
    // The fixture's own reference keeps the button alive while it has no parent, and the priority
    // has to survive the round trip.
    scene->addChild(button.get());
    EXPECT_TRUE(touches().isRegistered(button.get()));
    EXPECT_EQ(touches().priorityOf(button.get()), -2);
}

TEST_F(ControlButtonTest, TitlesFollowTheState)
{
    button->setTitleForState("Press", ControlState::Highlighted);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel()->getString(), "Press");
    // Only Highlighted was given a title of its own, so Disabled falls back to the first one, even
    // while the button is highlighted.
    EXPECT_EQ(button->getTitleForState(ControlState::Disabled), "OK");
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
}

} // namespace
