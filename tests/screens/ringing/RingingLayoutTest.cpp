// Where the ringing screen puts its fixed elements, and the mascot character it shows and stores.

#include "RingingFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "store/SettingsStore.h"

namespace {

// The tests tell one character picture from another by its content size, so each stored picture
// gets its own width and height.
class RingingLayoutTest : public RingingFixture {
protected:
    // A picture of the given size in the character folder, under the phone path.
    void putCharacter(const std::string& name, int width, int height)
    {
        // The phone path is mapped to a real folder on the machine running the tests. That folder
        // may not exist yet, so it is created before the PNG is written.
        std::filesystem::path folder = engine::FileUtils::get().mapDevicePath("/sdcard/.tovilo_alarm/");
        std::filesystem::create_directories(folder);
        engine::RefPtr<engine::Texture2D> picture = engine::Texture2D::createFilled(width, height, { 255, 0, 0, 255 });
        ASSERT_TRUE(picture->saveToPNG((folder / (name + ".png")).string()));
    }
    static engine::Node* content(mainGame* ringing, int tag) { return ringing->getContentNode()->getChildByTag(tag); }
};

} // namespace

TEST_F(RingingLayoutTest, TheLeftElementsStayInsideTheVisibleStrip)
{
    struct Case {
        float frameWidth;
        float frameHeight;
        float x;
    };
    // The left margin is 10 design units from the visible edge. At 540 × 800 the hidden part is
    // 615 - 540 = 75 units, half of it on each side, so x is 37.5 + 10 = 47.5.
    const Case cases[] = {
        { 615, 800, 10 },
        // 540 of the 615 design units show: the strip starts at 37.5.
        { 540, 800, 47.5f },
        // Wider than the design: the whole width shows.
        { 1000, 800, 10 },
    };
    for (const Case& c : cases) {
        viewFrame(c.frameWidth, c.frameHeight);
        // Built again after each change of the frame, so the positions read below belong to a
        // screen laid out for that frame.
        mainGame* ringing = show(0);
        ASSERT_NE(ringing, nullptr);
        EXPECT_FLOAT_EQ(content(ringing, mainGame::leftEdgeTag)->getPositionX(), c.x) << c.frameWidth;
        EXPECT_FLOAT_EQ(content(ringing, mainGame::controlButtonTag)->getPositionX(), c.x) << c.frameWidth;
    }
}

TEST_F(RingingLayoutTest, TheDoneButtonTakesThePlaceOfItsMark)
{
    mainGame* ringing = show(0);
    ButtonCustom* done = ringing->getDoneButton();
    ASSERT_NE(done, nullptr);
    engine::Node* drag = holder(ringing);
    EXPECT_EQ(drag->getChildByTag(mainGame::doneButtonTag), done);
    EXPECT_EQ(done->getTouchOverSize(), 10);
    EXPECT_TRUE(done->isToggle());
    EXPECT_FLOAT_EQ(done->getPositionX(), drag->getContentSize().width / 2) << "the mark sits in the middle of the holder";
    int marks = 0;
    // The button takes over the mark's tag, so a lookup by `doneButtonTag` has to give the button.
    // The mark stays in the holder and is counted here by its new tag.
    for (engine::Node* child : drag->getChildren())
        marks += child->getTag() == -1 ? 1 : 0;
    EXPECT_EQ(marks, 1) << "the mark is retagged -1";
}

TEST_F(RingingLayoutTest, AStoredCharacterReplacesThePrompt)
{
    putCharacter("fox", 90, 70);
    // Picture and name are both in place before `show`, because this test is about what the screen
    // reads while it is built.
    ASSERT_TRUE(store::saveCharacter(store::databasePath(), "fox"));
    mainGame* ringing = show(0);
    EXPECT_FALSE(content(ringing, mainGame::characterPromptTag)->isVisible());
    EXPECT_EQ(content(ringing, mainGame::characterTag)->getContentSize(), (engine::Size { 90, 70 }));
}

TEST_F(RingingLayoutTest, NoStoredCharacterKeepsTheBuiltInOneAndThePrompt)
{
    mainGame* ringing = show(0);
    // Copied by value, since the second `show` below puts another screen in place of this one.
    const engine::Size builtIn = content(ringing, mainGame::characterTag)->getContentSize();
    EXPECT_TRUE(content(ringing, mainGame::characterPromptTag)->isVisible());
    // A name whose picture is missing keeps the built-in character too.
    ASSERT_TRUE(store::saveCharacter(store::databasePath(), "ghost"));
    ringing = show(0);
    EXPECT_EQ(content(ringing, mainGame::characterTag)->getContentSize(), builtIn);
}

TEST_F(RingingLayoutTest, AChosenCharacterIsShownAndStored)
{
    putCharacter("owl", 64, 80);
    mainGame* ringing = show(0);
    // Called on a screen that is already showing. One call has to hide the prompt, swap the
    // picture and store the name, and no rebuild comes between the call and the checks.
    ringing->initCharacter("owl");
    EXPECT_FALSE(content(ringing, mainGame::characterPromptTag)->isVisible());
    EXPECT_EQ(content(ringing, mainGame::characterTag)->getContentSize(), (engine::Size { 64, 80 }));
    EXPECT_EQ(store::readCharacter(store::databasePath()), "owl");
}
