// Start, background and foreground with the Java part answering the activity state.

#include "app/App.h"
#include "app/GLSurface.h"
#include "engine/app/Director.h"
#include "engine/base/Values.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "screens/ringing/mainGame.h"
#include "support/JavaPart.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;

namespace {

// Records the screen messages posted on "main".
class MessageListener : public engine::Ref {
public:
    // Listening lasts as long as the object: the constructor registers it and the destructor
    // removes it, so a listener made inside a loop hears that round alone.
    MessageListener()
    {
        engine::NotificationCenter::get().addObserver(this, engine::selectorRef(&MessageListener::heard), "main");
    }
    ~MessageListener() override { engine::NotificationCenter::get().removeAllObservers(this); }
    void heard(engine::Ref* message)
    {
        auto* text = dynamic_cast<engine::String*>(message);
        // A null or foreign object is recorded under a marker instead of being skipped, so a wrong
        // message still shows up in the comparison.
        payloads.push_back(text ? text->text() : "(not a string)");
    }
    std::vector<std::string> payloads;
};

// Starts the app through the surface report of the Java side, then drives it by calling the
// background and foreground methods and stepping frames by hand. The activity state has to be set
// before each of these steps, since it is asked at launch and again on return.
class LifecycleTest : public javapart::Test {
protected:
    void SetUp() override
    {
        javapart::Test::SetUp();
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
    }
    void TearDown() override
    {
        engine::Director::get().reset();
        javapart::Test::TearDown();
    }

    // A first start through the shell's renderer, as the Java part reports the surface.
    static void firstStart(int activity)
    {
        testjvm::hostCallInt("setActivity", activity);
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
        testjvm::hostCallInts("reportSurface", 1080, 1920);
        engine::Director::get().mainLoop(0);
        // Drops the record of the launch, so a test sees later calls only. Tests that need a state
        // other than 0 on return set it again.
        testjvm::hostCall("reset");
    }

    static engine::Scene* running() { return engine::Director::get().getRunningScene(); }
    // 0 stands for no scene; the main screen's scene has tag 1 and the ringing screen's tag 2.
    static int runningTag() { return running() ? running()->getTag() : 0; }
    static engine::Node* runningLayer() { return running() ? running()->getChildByTag(1) : nullptr; }

    // Advances time by count times dt, so three frames of 0.04 s make 0.12 s.
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::get().mainLoop(dt);
    }
};

} // namespace

TEST_F(LifecycleTest, TheActivityStateChoosesTheFirstScreen)
{
    struct Case {
        int activity;
        int sceneTag;
    };
    // Zero alone opens the main screen; any other tested value, a negative one included, opens the
    // ringing screen.
    for (Case c : { Case { 0, 1 }, Case { 1, 2 }, Case { 2, 2 }, Case { -3, 2 } }) {
        testjvm::hostCall("reset");
        testjvm::hostCallInt("setActivity", c.activity);
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
        testjvm::hostCallInts("reportSurface", 1080, 1920);
        engine::Director::get().mainLoop(0);
        EXPECT_EQ(runningTag(), c.sceneTag) << "activity state " << c.activity;
        if (c.sceneTag == 1)
            EXPECT_NE(dynamic_cast<alarmTitle*>(runningLayer()), nullptr);
        else
            EXPECT_NE(dynamic_cast<mainGame*>(runningLayer()), nullptr);
        const std::vector<std::string> calls = javapart::calls();
        // Counted and not compared as a whole, so that other calls made by the main screen do not
        // matter. The ringing screen's full sequence is checked below.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "getCurrentActivity"), 1) << "asked once, at launch";
        if (c.sceneTag == 2) {
            EXPECT_THAT(calls, ElementsAre("getCurrentActivity", "getCurrentSlot", "request", "register 0 7", "register 0 8"))
                << "the ringing screen asks for its entry and reports itself";
        }
    }
}

TEST_F(LifecycleTest, TheSurfaceReportedAgainDoesNotLaunchAgain)
{
    firstStart(0);
    engine::Node* layer = runningLayer();
    // A second launch would read this 1 and open the ringing screen, so the unchanged layer and
    // tag below prove that none took place.
    testjvm::hostCallInt("setActivity", 1);
    testjvm::hostCallInts("reportSurface", 1080, 1920);
    engine::Director::get().mainLoop(0);
    EXPECT_EQ(runningLayer(), layer);
    EXPECT_EQ(runningTag(), 1);
    EXPECT_TRUE(javapart::calls().empty()) << "a recreated context asks the Java part nothing";
}

TEST_F(LifecycleTest, ReturningToTheForegroundPostsTheScreenMessageOfTheState)
{
    firstStart(0);
    struct Case {
        int activity;
        const char* payload;
    };
    // On return only 1 means "notify". State 2 opens the ringing screen at launch but gives
    // "title" here, so the two decisions follow different rules.
    for (Case c : { Case { 1, "notify" }, Case { 2, "title" }, Case { 0, "title" }, Case { 7, "title" } }) {
        testjvm::hostCallInt("setActivity", c.activity);
        MessageListener listener;
        app::application()->applicationWillEnterForeground();
        EXPECT_THAT(listener.payloads, ElementsAre(c.payload)) << "activity state " << c.activity;
    }
}

TEST_F(LifecycleTest, BackgroundPausesAndForegroundResumes)
{
    firstStart(0);
    engine::Director& director = engine::Director::get();
    app::application()->applicationDidEnterBackground();
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isAnimating());
    app::application()->applicationWillEnterForeground();
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
}

TEST_F(LifecycleTest, RingingAgainWhileTheMainScreenRunsFadesIntoTheRingingScreen)
{
    firstStart(0);
    engine::Node* before = runningLayer();
    app::application()->applicationDidEnterBackground();
    testjvm::hostCallInt("setActivity", 1);
    app::application()->applicationWillEnterForeground();
    // Two frames make 0.08 s, short of the 0.1 s delay; the third brings it to 0.12 s and starts
    // the change.
    frames(2, 0.04f);
    EXPECT_EQ(runningLayer(), before) << "nothing changes before 0.1 s";
    frames(1, 0.04f);
    ASSERT_NE(running(), nullptr);
    EXPECT_TRUE(running()->isTransition()) << "the change is a cross-fade";
    // Twelve frames are 0.48 s of fading. The five after them bring it to 0.68 s, by which time
    // the transition must have given way to the ringing scene.
    frames(12, 0.04f);
    EXPECT_TRUE(running()->isTransition()) << "still fading 0.48 s into the fade";
    frames(5, 0.04f);
    EXPECT_EQ(runningTag(), 2);
    EXPECT_NE(dynamic_cast<mainGame*>(runningLayer()), nullptr);
}

TEST_F(LifecycleTest, RingingAgainWhileTheRingingScreenRunsGivesAFreshRingingScreen)
{
    firstStart(1);
    // Kept to compare addresses: the tag is 2 before and after, so only a different layer shows
    // that the screen was made anew.
    engine::Node* before = runningLayer();
    testjvm::hostCallInt("setActivity", 1);
    app::application()->applicationWillEnterForeground();
    frames(3, 0.04f);
    EXPECT_TRUE(running()->isTransition());
    // Fifteen frames are 0.60 s, enough for the fade to finish.
    frames(15, 0.04f);
    EXPECT_EQ(runningTag(), 2);
    EXPECT_NE(runningLayer(), before);
    EXPECT_NE(dynamic_cast<mainGame*>(runningLayer()), nullptr);
}

TEST_F(LifecycleTest, NothingRingingWhileTheRingingScreenRunsGoesBackToTheMainScreen)
{
    // State 2 opens the ringing screen at launch, and the same state on return posts "title",
    // which leads away from it.
    firstStart(2);
    testjvm::hostCallInt("setActivity", 2);
    app::application()->applicationWillEnterForeground();
    frames(2, 0.04f);
    EXPECT_EQ(runningTag(), 2);
    // At 0.12 s in all, tag 1 is already the running scene's own, which rules out a transition
    // scene in between.
    frames(1, 0.04f);
    EXPECT_EQ(runningTag(), 1) << "at once after 0.1 s, without a transition";
    EXPECT_NE(dynamic_cast<alarmTitle*>(runningLayer()), nullptr);
}

TEST_F(LifecycleTest, NothingRingingWhileTheMainScreenRunsChangesNothing)
{
    firstStart(0);
    engine::Node* before = runningLayer();
    app::application()->applicationWillEnterForeground();
    // A full second, well past the 0.1 s delay and the length of a fade, so a late change would be
    // seen too.
    frames(60, 1.0f / 60);
    EXPECT_EQ(runningLayer(), before);
    EXPECT_EQ(runningTag(), 1);
}
