// How the two screens follow the screen messages on "main".

#include "app/ScreenSwitch.h"
#include "engine/app/Director.h"
#include "engine/base/Values.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "screens/ringing/mainGame.h"

#include <gtest/gtest.h>

namespace {

// The director, the notification center and the screen changer are shared by the whole process, so
// each test starts from a reset director and a newly installed switch.
class ScreenMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::get().reset();
        // The screens reach each other through the app's switch, as after a launch.
        app::ScreenSwitch::install();
    }
    void TearDown() override
    {
        engine::Director::get().reset();
        // The changer outlives the test object, so it is taken out here to keep it from serving a
        // later test.
        screens::setScreenChanger(nullptr);
    }

    static void show(engine::Scene* scene)
    {
        // The scene counts as running only once a frame has passed; a frame of zero length brings
        // it on without using up any of a delay under test.
        engine::Director::get().runWithScene(scene);
        engine::Director::get().mainLoop(0);
    }
    static void post(engine::Ref* message) { engine::NotificationCenter::get().postNotification("main", message); }
    static void post(const char* payload) { post(engine::String::create(payload)); }
    static void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::get().mainLoop(dt);
    }
    static engine::Scene* running() { return engine::Director::get().getRunningScene(); }
    // Both screens sit under tag 1 in their scene, so this works for either one, and gives null
    // while no scene runs.
    static engine::Node* layer() { return running() ? running()->getChildByTag(1) : nullptr; }
};

} // namespace

TEST_F(ScreenMessageTest, ScenesCarryTheirTagsAndTheScreenAsChildOne)
{
    engine::Scene* mainScene = alarmTitle::scene();
    engine::Scene* ringingScene = mainGame::scene();
    EXPECT_EQ(mainScene->getTag(), 1);
    EXPECT_NE(dynamic_cast<alarmTitle*>(mainScene->getChildByTag(1)), nullptr);
    EXPECT_EQ(ringingScene->getTag(), 2);
    EXPECT_NE(dynamic_cast<mainGame*>(ringingScene->getChildByTag(1)), nullptr);
}

TEST_F(ScreenMessageTest, OnlyTheScreenOnTheStageListens)
{
    engine::Scene* scene = alarmTitle::scene();
    engine::Node* screen = scene->getChildByTag(1);
    EXPECT_FALSE(engine::NotificationCenter::get().hasObserver(screen, "main")) << "not yet on the stage";
    show(scene);
    EXPECT_TRUE(engine::NotificationCenter::get().hasObserver(screen, "main"));
    // The extra reference keeps the old screen alive after its scene has been replaced, so the
    // pointer still names that screen in the check below. The release at the end balances it.
    screen->retain();
    engine::Director::get().replaceScene(mainGame::scene());
    frames(1, 0);
    EXPECT_FALSE(engine::NotificationCenter::get().hasObserver(screen, "main")) << "left the stage";
    EXPECT_TRUE(engine::NotificationCenter::get().hasObserver(layer(), "main"));
    screen->release();
}

TEST_F(ScreenMessageTest, TheMainScreenOpensTheRingingScreenAfterTheDelay)
{
    show(alarmTitle::scene());
    post("notify");
    // Two frames add up to 0.09 s, when the main screen must still be there; the third brings
    // 0.135 s, by which time the transition must have begun.
    frames(2, 0.045f);
    EXPECT_EQ(running()->getTag(), 1);
    frames(1, 0.045f);
    ASSERT_TRUE(running()->isTransition());
    // Fifteen frames of 0.04 s give the transition 0.6 s to finish, after which the ringing scene
    // itself is the running one.
    frames(15, 0.04f);
    EXPECT_EQ(running()->getTag(), 2);
}

TEST_F(ScreenMessageTest, TheMainScreenIgnoresEverythingElse)
{
    show(alarmTitle::scene());
    // Keeping the pointer catches a replacement by another main screen, which the tag alone would
    // not show.
    engine::Node* before = layer();
    post("title");
    // The payload is matched with its case: "notify" opens the ringing screen, "Notify" does not.
    post("Notify");
    post("");
    post(engine::Integer::create(1));
    // The cast picks the overload for a message object; a bare nullptr would fit both versions of
    // post and not compile.
    post(static_cast<engine::Ref*>(nullptr));
    // A full second goes by, well beyond the 0.135 s within which an accepted message takes
    // effect.
    frames(60, 1.0f / 60);
    EXPECT_EQ(layer(), before);
    EXPECT_FALSE(running()->isTransition());
}

TEST_F(ScreenMessageTest, TheRingingScreenGoesToTheMainScreenWithoutTransition)
{
    show(mainGame::scene());
    post("title");
    frames(2, 0.045f);
    EXPECT_EQ(running()->getTag(), 2);
    // This is the frame at which the other tests find a transition running; here the new scene
    // must be in place at once.
    frames(1, 0.045f);
    EXPECT_EQ(running()->getTag(), 1);
    EXPECT_NE(dynamic_cast<alarmTitle*>(layer()), nullptr);
}

TEST_F(ScreenMessageTest, TheRingingScreenMakesWayForAFreshOne)
{
    show(mainGame::scene());
    // The old and the new scene both carry tag 2, so only a different layer proves the change. The
    // pointer is just compared, never followed, as the old screen may be gone by then.
    engine::Node* before = layer();
    post("notify");
    frames(3, 0.045f);
    ASSERT_TRUE(running()->isTransition());
    frames(15, 0.04f);
    EXPECT_EQ(running()->getTag(), 2);
    EXPECT_NE(layer(), before);
}

TEST_F(ScreenMessageTest, TheRingingScreenIgnoresOtherPayloads)
{
    show(mainGame::scene());
    engine::Node* before = layer();
    // "main" is the name the notifications are posted under, and as a payload it must mean nothing
    // to the screen.
    post("main");
    post(engine::Integer::create(1));
    frames(60, 1.0f / 60);
    EXPECT_EQ(layer(), before);
}
