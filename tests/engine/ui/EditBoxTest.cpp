/*
 * Taps and types into an edit box in a running scene and checks its text, its focus and the events
 * its delegate hears. Taps go through the touch dispatcher, while typed text is handed straight to
 * the box, which takes it only while editing. The fixture's delegate writes each event into one
 * log, so a test can compare the order as well as the content.
 */
#include "engine/ui/EditBox.h"
#include "DrawingFixture.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// One shared log rather than a counter for each event: the order between the kinds of event is
// part of what is checked.
struct Events : EditBoxDelegate {
    std::vector<std::string> log;
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
};

class EditBoxTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        scene = Scene::create();
        box = EditBox::create(Size(200, 40), Scale9Sprite::create());
        box->setPosition(300, 400); // covers (200..400, 380..420)
        box->setDelegate(&events);
        scene->addChild(box.get());
        Director::get().runWithScene(scene.get());
        frames(1);
    }
    void tap(Vec2 at)
    {
        Director::get().getTouchDispatcher().touchDown(1, at);
        Director::get().getTouchDispatcher().touchUp(1, at);
    }
    RefPtr<Scene> scene;
    RefPtr<EditBox> box;
    Events events;
};

TEST_F(EditBoxTest, ATapStartsEditingAndTypedTextArrivesWithItsEvents)
{
    EXPECT_FALSE(box->isEditing());
    tap({ 300, 400 });
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::focused(), box.get());
    box->insertText("Hi ");
    box->insertText("알람");
    // Each Hangul syllable takes three bytes in UTF-8. One step back removes a whole character, so
    // the text shrinks from nine bytes to six, not to eight.
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "Hi 알");
    // The line break ends editing and does not become part of the text: the log gains "ended" and
    // then "return", with no "changed" between.
    box->insertText("\n");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::focused(), nullptr);
    std::vector<std::string> expected { "began", "changed:Hi ", "changed:Hi 알람", "changed:Hi 알", "ended", "return" };
    EXPECT_EQ(events.log, expected);
    // Typing while not editing does nothing.
    box->insertText("x");
    EXPECT_EQ(box->getText(), "Hi 알");
}

// A screen that takes the box's events, as the editor popup does.
struct ScreenEvents : Node, EditBoxDelegate {
    explicit ScreenEvents(int* heard)
        : heard(heard)
    {
    }
    void editBoxReturn(EditBox*) override { ++*heard; }
    // The count lives outside the object, so the test can still read it after the screen is
    // destroyed.
    int* heard;
};

TEST_F(EditBoxTest, ADestroyedDelegateIsToldNothingMore)
{
    int heard = 0;
    RefPtr<ScreenEvents> screen = makeRef<ScreenEvents>(&heard);
    box->setDelegate(screen.get());
    tap({ 300, 400 });
    box->insertText("\n");
    EXPECT_EQ(heard, 1);
    screen = nullptr; // gone without clearing the delegate
    // The box has to learn of the destruction by itself, since nobody called setDelegate again. A
    // pointer left behind would be used by the next tap and line break.
    EXPECT_EQ(box->getDelegate(), nullptr);
    tap({ 300, 400 });
    box->insertText("\n");
    EXPECT_EQ(heard, 1);
}

TEST_F(EditBoxTest, TheMaximumLengthCountsCharactersNotBytes)
{
    box->setMaxLength(3);
    box->attachWithIME();
    // Four characters in twelve bytes against a limit of three: the text is cut to the first three
    // characters, nine bytes, rather than refused as a whole.
    box->insertText("가나다라");
    EXPECT_EQ(box->getText(), "가나다");
    // Drops the events of the first insertion, so that an empty log speaks for the second one
    // alone.
    events.log.clear();
    box->insertText("a");
    EXPECT_EQ(box->getText(), "가나다");
    EXPECT_TRUE(events.log.empty()) << "nothing changed, nothing reported";
    // The limit holds for text set by the program as well as for typed text.
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(EditBoxTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty)
{
    box->setPlaceHolder("Tap to note.");
    box->setPlaceholderFontColor({ 1, 2, 3 });
    box->setFontColor({ 0, 0, 0 });
    // The same label shows the placeholder and the text, so both its string and its colour have to
    // change over once there is text.
    EXPECT_EQ(box->getLabel()->getString(), "Tap to note.");
    EXPECT_EQ(box->getLabel()->getColor(), (Color3B { 1, 2, 3 }));
    box->setText("memo");
    EXPECT_EQ(box->getLabel()->getString(), "memo");
    EXPECT_EQ(box->getLabel()->getColor(), (Color3B { 0, 0, 0 }));
}

TEST_F(EditBoxTest, ATouchElsewhereEndsEditingAndADisabledBoxIgnoresTaps)
{
    tap({ 300, 400 });
    ASSERT_TRUE(box->isEditing());
    // Far outside 200..400 and 380..420: the box has to notice a touch that does not hit it.
    tap({ 10, 10 });
    EXPECT_FALSE(box->isEditing());
    box->setTouchEnabled(false);
    tap({ 300, 400 });
    EXPECT_FALSE(box->isEditing());
    // Editing works again after this, which shows that the refusal came from the switch and not
    // from a box left stuck by the earlier taps.
    box->setTouchEnabled(true);
    tap({ 300, 400 });
    EXPECT_TRUE(box->isEditing());
    // Leaving the stage ends editing and unregisters.
    box->removeFromParent();
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(Director::get().getTouchDispatcher().isRegistered(box.get()));
}

} // namespace
