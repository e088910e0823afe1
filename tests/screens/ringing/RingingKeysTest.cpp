// The ringing screen by keyboard: Enter dismisses, 5 and 0 snooze five and ten minutes, each by the
// way a finger takes; nothing once a way out is under way.

#include "RingingFixture.h"

#include "engine/input/KeyDispatcher.h"

using Calls = std::vector<std::string>;

namespace {

// Starts each test with one entry ringing and an empty call record, so a test can compare the
// whole record with what its keys caused.
class RingingKeysTest : public RingingFixture {
protected:
    void SetUp() override
    {
        RingingFixture::SetUp();
        m_rowid = addEntry(1, "wake up", "mp3/normal.ogg");
        m_ringing = show(m_rowid);
        ASSERT_NE(m_ringing, nullptr);
        FakeJavaPart::calls().clear();
    }
    // The result says whether the screen took the key, not whether the key did anything: a key
    // that comes too late is still taken.
    static bool press(engine::Key key, int digit = 0)
    {
        return engine::Director::get().getKeyDispatcher().dispatchKey({ .key = key, .digit = digit });
    }
    std::string snooze(int code) const { return "register " + std::to_string(m_rowid) + " " + std::to_string(code); }

    int m_rowid = 0;
    mainGame* m_ringing = nullptr;
};

TEST_F(RingingKeysTest, EnterDismissesAsATapOnTheDoneButton)
{
    EXPECT_TRUE(press(engine::Key::Enter));
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore" }));
    frames(1);
    EXPECT_TRUE(engine::Director::get().isEnded());
}

TEST_F(RingingKeysTest, FiveAndZeroSlideTheButtonToTheirPictureAndSnooze)
{
    struct Case {
        int digit;
        int picture; // the drag holder's child the button slides to
        int code; // the snooze the Java part is told
    };
    for (const Case& c : { Case { 5, mainGame::snooze5Tag, 2 }, Case { 0, mainGame::snooze10Tag, 3 } }) {
        m_ringing = show(m_rowid);
        ASSERT_NE(m_ringing, nullptr);
        // Keeps the screen alive once the snooze has ended it, since the button's position is read
        // after that.
        engine::RefPtr<mainGame> kept(m_ringing);
        FakeJavaPart::calls().clear();
        EXPECT_TRUE(press(engine::Key::Digit, c.digit)) << c.digit;
        EXPECT_TRUE(FakeJavaPart::calls().empty()) << "the button slides first";
        frames(24);
        EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore", snooze(c.code) })) << c.digit;
        EXPECT_FLOAT_EQ(kept->getDoneButton()->getPositionX(), markerX(kept.get(), c.picture)) << c.digit;
    }
}

// The second and third keys are taken but change nothing. Code 2, the five-minute snooze, is the
// only one recorded; the later 0 would have added code 3.
TEST_F(RingingKeysTest, AChosenWayOutIsNotUndoneByAnotherKey)
{
    EXPECT_TRUE(press(engine::Key::Digit, 5));
    frames(3);
    EXPECT_TRUE(press(engine::Key::Enter));
    EXPECT_TRUE(press(engine::Key::Digit, 0));
    EXPECT_TRUE(FakeJavaPart::calls().empty());
    frames(24);
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore", snooze(2) }));
}

TEST_F(RingingKeysTest, OtherKeysAndADraggedButtonLeaveTheRingingAlone)
{
    EXPECT_FALSE(press(engine::Key::Digit, 3));
    EXPECT_FALSE(press(engine::Key::Space));
    EXPECT_FALSE(press(engine::Key::Delete));
    // The finger takes hold of the button before the key arrives, and letting go 40 units away
    // chooses nothing either.
    const engine::Vec2 start = doneButtonWorld(m_ringing);
    down(start);
    move({ start.x + 40, start.y });
    EXPECT_TRUE(press(engine::Key::Digit, 5)) << "the screen's key, but the finger has the button";
    up({ start.x + 40, start.y });
    // Longer than the 24 frames a snooze gets in the tests above, so one that had started after
    // all would be in the record by now.
    frames(30);
    EXPECT_TRUE(FakeJavaPart::calls().empty());
    EXPECT_FALSE(engine::Director::get().isEnded());
}

} // namespace
