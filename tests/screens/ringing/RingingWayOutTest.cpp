// The ways out of the ringing screen: the snooze drag to either picture, the slide
// back, the tap on the done button and the back key; and what entering the stage
// and the screen's other controls tell the Java part.

#include "RingingFixture.h"

#include "engine/ui/ControlButton.h"

using Calls = std::vector<std::string>;

namespace {

// Each test starts with an entry already ringing and an empty call log, so the calls it compares
// are those its own gestures caused. Gestures are given in world space, while the button's place
// is read in the space of its holder.
class RingingWayOutTest : public RingingFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, since the entry and the screen are made with its helpers.
        RingingFixture::SetUp();
        m_rowid = addEntry(1, "wake up", "mp3/normal.ogg");
        m_ringing = show(m_rowid);
        // A fatal failure in `SetUp` makes gtest skip the test body, so the tests can use
        // `m_ringing` without a check of their own.
        ASSERT_NE(m_ringing, nullptr);
        // Building and entering the screen log calls of their own, which are dropped here.
        FakeJavaPart::calls().clear();
    }

    // Takes the done button and drags it along x by `dx`, in steps, then lets go.
    void drag(float dx)
    {
        const engine::Vec2 start = doneButtonWorld(m_ringing);
        down(start);
        // With `dx` = 100 the moves are at 25, 50, 75 and 100 along x, while y shifts by 1 a step.
        // The release is at the point of the last move, so letting go adds no movement.
        for (int step = 1; step <= 4; ++step)
            move({ start.x + dx * step / 4, start.y + step });
        up({ start.x + dx, start.y + 4 });
    }
    float doneX() const { return m_ringing->getDoneButton()->getPositionX(); }
    // The drag from the centre that brings the button to `x` in the holder's space.
    float towards(float x) const { return x - doneX(); }
    static engine::Vec2 centreOf(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        // Half the content size is the middle in the node's own space. It is converted because
        // touches are given in world space.
        return node->convertToWorldSpace({ size.width / 2, size.height / 2 });
    }
    // For row 4 and code 3 this gives "register 4 3".
    std::string snooze(int code) const { return "register " + std::to_string(m_rowid) + " " + std::to_string(code); }

    int m_rowid = 0;
    mainGame* m_ringing = nullptr;
};

} // namespace

TEST_F(RingingWayOutTest, EnteringTheStageTellsTheJavaPartAfterTheBuildAskedForTheSlot)
{
    FakeJavaPart::slot() = m_rowid;
    // Lets go of the screen that `SetUp` started. The log is cleared after this, so it begins with
    // the build of the new scene.
    engine::Director::get().reset();
    FakeJavaPart::calls().clear();
    // Building the scene logs only these two calls. The two "register" calls have to wait until
    // the scene is run and the loop has turned once.
    engine::Scene* scene = mainGame::scene();
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "getCurrentSlot", "request" }));
    engine::Director::get().runWithScene(scene);
    // A step of zero seconds is enough to enter the stage, so the calls depend on no passing time.
    engine::Director::get().mainLoop(0);
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "getCurrentSlot", "request", "register 0 7", "register 0 8" }));
}

TEST_F(RingingWayOutTest, DraggingTheDoneButtonSnoozesOrSlidesBack)
{
    // Read once from the screen made in `SetUp`; the screens built for the cases are expected to
    // have the same layout.
    const float right = markerX(m_ringing, mainGame::rightMarkerTag);
    const float left = markerX(m_ringing, mainGame::leftMarkerTag);
    struct Case {
        const char* what;
        float to; // where the drag takes the button, in the holder's space
        int code; // 0: slides back and keeps ringing
    };
    // The limits are strict: 29 units short of the right marker snoozes with code 3, exactly 30
    // slides back. The left side mirrors this with code 2. The far cases show that overshooting a
    // picture still counts as reaching it.
    const Case cases[] = {
        { "1 short of R - 30", right - 29, 3 },
        { "at R - 30", right - 30, 0 },
        { "far past the snooze-10 picture", right + 400, 3 },
        { "1 past Lm + 30", left + 29, 2 },
        { "at Lm + 30", left + 30, 0 },
        { "far past the snooze-5 picture", left - 400, 2 },
        { "a little to the right", right - 60, 0 },
    };
    for (const Case& c : cases) {
        // A snooze ends the director, so each case needs a screen of its own.
        m_ringing = show(m_rowid);
        ASSERT_NE(m_ringing, nullptr);
        // The runner lets go of the screen once it has ended; its button is read afterwards.
        engine::RefPtr<mainGame> kept(m_ringing);
        const float centre = doneX();
        // Drops what `show` logged for this case, so the log can be compared whole.
        FakeJavaPart::calls().clear();
        drag(towards(c.to));
        // Letting go only starts the slide. The Java part is told once the button has arrived,
        // which the 24 frames below leave time for.
        EXPECT_TRUE(FakeJavaPart::calls().empty()) << c.what << ": nothing before the button has arrived";
        frames(24, 1.0f / 60); // 0.4 s
        if (c.code == 0) {
            EXPECT_TRUE(FakeJavaPart::calls().empty()) << c.what;
            EXPECT_FLOAT_EQ(doneX(), centre) << c.what << ": back in the middle";
            EXPECT_FALSE(engine::Director::get().isEnded()) << c.what;
            EXPECT_TRUE(engine::AudioEngine::get().isBackgroundMusicPlaying()) << c.what << ": still ringing";
        } else {
            // Code 3 belongs to the snooze-10 picture and code 2 to the snooze-5 picture.
            const int picture = c.code == 3 ? mainGame::snooze10Tag : mainGame::snooze5Tag;
            // The order counts too: the volume is restored before the snooze is registered.
            EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore", snooze(c.code) })) << c.what;
            EXPECT_FLOAT_EQ(doneX(), markerX(m_ringing, picture)) << c.what << ": on its snooze picture";
            EXPECT_TRUE(engine::Director::get().isEnded()) << c.what;
        }
    }
}

TEST_F(RingingWayOutTest, TheButtonStopsAtTheSnoozePictures)
{
    const engine::Vec2 start = doneButtonWorld(m_ringing);
    down(start);
    // Both moves belong to one touch that is never lifted, so the button has to follow from one
    // end to the other and stop at each picture.
    move({ start.x + 1000, start.y });
    EXPECT_FLOAT_EQ(doneX(), markerX(m_ringing, mainGame::snooze10Tag));
    move({ start.x - 1000, start.y });
    EXPECT_FLOAT_EQ(doneX(), markerX(m_ringing, mainGame::snooze5Tag));
}

TEST_F(RingingWayOutTest, ACancelledDragSlidesBackAndKeepsRinging)
{
    const float centre = doneX();
    const engine::Vec2 start = doneButtonWorld(m_ringing);
    down(start);
    move({ start.x + 150, start.y });
    // Takes the place of `up`: the touch ends 150 units from where it began, and that must not
    // count as choosing a snooze.
    engine::Director::get().getTouchDispatcher().touchCancel(0);
    frames(24);
    EXPECT_FLOAT_EQ(doneX(), centre);
    EXPECT_TRUE(FakeJavaPart::calls().empty());
    EXPECT_FALSE(engine::Director::get().isEnded());
}

TEST_F(RingingWayOutTest, ADragThatBeganBesideTheButtonMovesNothing)
{
    const float centre = doneX();
    // The touch starts 120 units off the button along y. Where a touch begins decides whether it
    // holds the button, so the 200 units it then travels move nothing.
    const engine::Vec2 beside = doneButtonWorld(m_ringing) + engine::Vec2(0, 120);
    down(beside);
    move(beside + engine::Vec2(200, 0));
    up(beside + engine::Vec2(200, 0));
    frames(30);
    EXPECT_FLOAT_EQ(doneX(), centre);
    EXPECT_TRUE(FakeJavaPart::calls().empty());
}

TEST_F(RingingWayOutTest, ATapOnTheDoneButtonDismisses)
{
    const engine::Vec2 done = doneButtonWorld(m_ringing);
    down(done);
    up(done);
    // The volume is restored as soon as the finger lifts, before another frame runs. No "register"
    // call follows, which is what sets a dismissal apart from a snooze.
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore" }));
    // The director ends in the next frame, not inside the touch handler.
    frames(1);
    EXPECT_TRUE(engine::Director::get().isEnded());
    EXPECT_EQ(engine::Director::get().getRunningScene(), nullptr);
}

TEST_F(RingingWayOutTest, TheBackKeyDismisses)
{
    // The same result as a tap on the done button: one call at once, and the end one frame later.
    back();
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore" }));
    frames(1);
    EXPECT_TRUE(engine::Director::get().isEnded());
}

TEST_F(RingingWayOutTest, AChosenSnoozeIsNotUndoneByATouchOrTheBackKeyWhileTheButtonSlides)
{
    // The marker itself lies 30 units past the limit, so this release chooses snooze 10.
    drag(towards(markerX(m_ringing, mainGame::rightMarkerTag)));
    // Three frames leave the button in the middle of its slide, when a late touch could still
    // interfere.
    frames(3);
    // Read again because the button has moved; the tap has to land where it is now.
    const engine::Vec2 done = doneButtonWorld(m_ringing);
    down(done);
    up(done);
    back();
    // A tap or the back key would normally restore the volume at once, so an empty log shows that
    // both were ignored.
    EXPECT_TRUE(FakeJavaPart::calls().empty());
    frames(24);
    // A single "setVolumeRestore" shows that the ignored dismissal was not carried out later
    // either.
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "setVolumeRestore", snooze(3) }));
}

TEST_F(RingingWayOutTest, TheControlButtonAndTheCharacterPromptAskTheJavaPart)
{
    engine::Node* content = m_ringing->getContentNode();
    engine::Node* control = content->getChildByTag(mainGame::controlButtonTag);
    engine::Node* prompt = content->getChildByTag(mainGame::characterPromptTag);
    // Both points are taken before any touch, so the hidden prompt is later tapped at exactly the
    // place where it answered while visible.
    const engine::Vec2 controlAt = centreOf(control);
    const engine::Vec2 promptAt = centreOf(prompt);

    down(controlAt);
    up(controlAt);
    down(controlAt);
    up(controlAt);
    down(promptAt);
    up(promptAt);
    // The control button sends the same request on each tap and keeps no on or off state that
    // would change the second one.
    EXPECT_EQ(FakeJavaPart::calls(), (Calls { "register 0 5", "register 0 5", "register 0 10" }));

    // Hidden but still a child of the content node, so it is visibility that has to stop the
    // touch.
    prompt->setVisible(false);
    FakeJavaPart::calls().clear();
    down(promptAt);
    up(promptAt);
    EXPECT_TRUE(FakeJavaPart::calls().empty()) << "a hidden prompt asks for nothing";
}
