/*
 * Drives the director through changes of scene, pausing, ending and the mapping from frame to
 * design area. The scene tests use scenes that write their own enter, exit and destruction into a
 * log, so one comparison checks both what happened and in which order. Requests such as
 * replaceScene and end take effect in the next frame, which is why expectations stand on both
 * sides of a frames() call.
 */
#include "EngineFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct TrackedScene : Scene {
    TrackedScene(std::vector<std::string>& log, std::string name)
        : log(log)
        , name(std::move(name))
    {
        init();
    }
    ~TrackedScene() override { log.push_back(name + ":destroyed"); }
    void onEnter() override
    {
        // The base class goes first, so a line in the log means that the step is done.
        Scene::onEnter();
        log.push_back(name + ":enter");
    }
    void onExit() override
    {
        Scene::onExit();
        log.push_back(name + ":exit");
    }
    static TrackedScene* create(std::vector<std::string>& log, std::string name)
    {
        auto* scene = new TrackedScene(log, std::move(name));
        scene->autorelease();
        return scene;
    }
    // Belongs to the fixture and must outlive the scene, whose destructor still writes to it. The
    // director is reset in TearDown, while the fixture's members exist.
    std::vector<std::string>& log;
    std::string name;
};

class Runner : public EngineFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(Runner, ReplacedSceneLeavesAndIsDestroyedWhenTheNextFrameStarts)
{
    Director::get().runWithScene(TrackedScene::create(log, "first"));
    frames(1);
    Director::get().replaceScene(TrackedScene::create(log, "second"));
    // Nothing has changed yet: the replacement waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string> { "first:enter" }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string> { "first:enter", "first:exit", "first:destroyed", "second:enter" }));
    EXPECT_EQ(static_cast<TrackedScene*>(Director::get().getRunningScene())->name, "second");
}

TEST_F(Runner, CrossFadeHandsOverAtTheHalfAndEndsOnTheNewScene)
{
    Director::get().runWithScene(TrackedScene::create(log, "old"));
    frames(1);
    log.clear();
    Scene* next = TrackedScene::create(log, "new");
    Director::get().replaceScene(TransitionFade::create(0.5f, next));
    frames(1, 0.1f); // the transition starts: both still there
    EXPECT_TRUE(log.empty());
    // 0.4 s of frames have now run: the half at 0.25 s is past, the end at 0.5 s still ahead. So
    // the scenes have changed over, but the old one is not yet destroyed.
    frames(3, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string> { "old:exit", "new:enter" }));
    frames(3, 0.1f);
    // The new scene itself is running, no longer the transition around it.
    EXPECT_EQ(Director::get().getRunningScene(), next);
    EXPECT_EQ(log.back(), "old:destroyed");
    EXPECT_TRUE(next->isRunning());
}

TEST_F(Runner, PauseStopsTimeAndResumeGoesOn)
{
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, { 10, 0 }));
    Director::get().pause();
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    Director::get().resume();
    // 0.5 s of the 1 s move gives 5; the paused frames add nothing.
    frames(5, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 5, 0.01f);
}

TEST_F(Runner, EndLetsTheSceneGoAndStopsTheLoop)
{
    Director::get().runWithScene(TrackedScene::create(log, "only"));
    frames(1);
    Director::get().end();
    EXPECT_FALSE(Director::get().isEnded());
    frames(1);
    EXPECT_TRUE(Director::get().isEnded());
    EXPECT_FALSE(Director::get().isAnimating());
    EXPECT_EQ(Director::get().getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "only:enter", "only:exit", "only:destroyed" }));
}

TEST_F(Runner, NoBorderCropsTheLongerSide)
{
    GLView view;
    view.setFrameSize({ 1080, 1920 });
    view.setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
    Director::get().setOpenGLView(&view);
    // 1920 / 800 = 2.4 > 1080 / 615: the height decides, the sides are cropped.
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.4f);
    EXPECT_EQ(Director::get().getWinSize(), Size(615, 800));
    // The visible part is the frame divided by the scale: 1080 / 2.4 = 450 wide. The rest is
    // cropped equally on both sides: (615 - 450) / 2 = 82.5.
    EXPECT_NEAR(Director::get().getVisibleSize().width, 450, 1e-3f);
    EXPECT_NEAR(Director::get().getVisibleOrigin().x, 82.5f, 1e-3f);
    // The frame's centre pixel is the design centre; its top left pixel is the visible top left.
    Vec2 centre = view.frameToDesign({ 540, 960 });
    EXPECT_NEAR(centre.x, 307.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 400, 1e-3f);
    Vec2 topLeft = view.frameToDesign({ 0, 0 });
    EXPECT_NEAR(topLeft.x, 82.5f, 1e-3f);
    // Frame y grows downwards and design y upwards, so 0 becomes 800.
    EXPECT_NEAR(topLeft.y, 800, 1e-3f);
    // The director holds a pointer to the local view, which ends with this test; TearDown still
    // uses the director.
    Director::get().setOpenGLView(&m_view);
}

} // namespace
