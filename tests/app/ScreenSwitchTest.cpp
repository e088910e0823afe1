// The screen switch: which screen a start and a return to the foreground choose, and what a screen asks for.

#include "app/ScreenSwitch.h"
#include "engine/app/Director.h"
#include "engine/base/Values.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "screens/ringing/mainGame.h"

#include <gtest/gtest.h>

namespace {

class Heard : public engine::Ref {
public:
    Heard() { engine::NotificationCenter::get().addObserver(this, engine::selectorRef(&Heard::heard), "main"); }
    ~Heard() override { engine::NotificationCenter::get().removeAllObservers(this); }
    void heard(engine::Ref* message)
    {
        auto* text = dynamic_cast<engine::String*>(message);
        payloads.push_back(text ? text->text() : "(not a string)");
    }
    std::vector<std::string> payloads;
};

class ScreenSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::get().reset(); }
    void TearDown() override
    {
        engine::Director::get().reset();
        screens::setScreenChanger(nullptr);
    }
    static engine::Scene* running() { return engine::Director::get().getRunningScene(); }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::get().mainLoop(0.05f);
    }
};

} // namespace

// A start rings for any state but 0; a return asks for the ringing screen only with the state 1.
TEST_F(ScreenSwitchTest, TheActivityStateChoosesAtAStartAndOnAReturn)
{
    struct Case {
        int activity;
        int firstScene;
        const char* returnMessage;
    };
    for (Case c : { Case { 0, 1, "title" }, Case { 1, 2, "notify" }, Case { 2, 2, "title" }, Case { -3, 2, "title" },
             Case { 7, 2, "title" } }) {
        engine::Director::get().reset();
        app::ScreenSwitch::get().runFirst(c.activity);
        frames(1);
        ASSERT_NE(running(), nullptr) << c.activity;
        EXPECT_EQ(running()->getTag(), c.firstScene) << "start with activity state " << c.activity;
        if (c.firstScene == 1)
            EXPECT_NE(dynamic_cast<alarmTitle*>(running()->getChildByTag(1)), nullptr);
        else
            EXPECT_NE(dynamic_cast<mainGame*>(running()->getChildByTag(1)), nullptr);
        Heard heard;
        app::ScreenSwitch::get().postReturnMessage(c.activity);
        EXPECT_EQ(heard.payloads, std::vector<std::string> { c.returnMessage }) << "return with state " << c.activity;
    }
}

// The screens know no other screen: without the app's switch a screen message changes nothing.
TEST_F(ScreenSwitchTest, AScreenReachesTheOtherOnlyThroughTheInstalledSwitch)
{
    app::ScreenSwitch::get().runFirst(2);
    frames(1);
    engine::Node* ringing = running()->getChildByTag(1);
    engine::NotificationCenter::get().postNotification("main", engine::String::create("title"));
    frames(4);
    EXPECT_EQ(running()->getChildByTag(1), ringing) << "no switch installed";

    app::ScreenSwitch::install();
    engine::NotificationCenter::get().postNotification("main", engine::String::create("title"));
    frames(4);
    EXPECT_EQ(running()->getTag(), 1);
}

// The Java part's answers reach whichever screen runs, and nothing while another scene does.
TEST_F(ScreenSwitchTest, TheRunningScreensAnswersFollowTheRunningScene)
{
    EXPECT_EQ(app::ScreenSwitch::get().runningAnswers(), nullptr) << "no scene";
    engine::Director::get().runWithScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(app::ScreenSwitch::get().runningAnswers(), nullptr) << "a scene of neither screen";
    for (int activity : { 0, 2 }) {
        engine::Director::get().reset();
        app::ScreenSwitch::get().runFirst(activity);
        frames(1);
        EXPECT_NE(app::ScreenSwitch::get().runningAnswers(), nullptr) << activity;
    }
}
