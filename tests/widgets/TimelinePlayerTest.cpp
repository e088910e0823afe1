/*
 * Plays keyframe timelines on loaded scenes and checks the poses, the actions on the nodes and the
 * moment of completion. SetUp writes two scene files, open loads one through ccbDefault and puts
 * its root on the stage, and the manager behind ani() does the playing. Start settings go in
 * through animateProperty before runTimeline, and time passes only when a test calls frames. The
 * prepared actions live in a cache shared by the whole program, which the last test swaps and puts
 * back.
 */
#include "SceneFileFixture.h"

#include "TimelinePlayer.h"
#include "ccbDefault.h"

#include "engine/actions/Action.h"

using namespace engine;

namespace {

class TimelinePlayerTest : public SceneFileFixture {
protected:
    void SetUp() override
    {
        SceneFileFixture::SetUp();
        writeScene("ccb/popup.ccbi", popupScene);
        // Three keyframes against four, so one percentage picks different indexes. The position
        // times are uneven to show that the count decides and not the time: at 67 percent the
        // keyframe at 0.6 s has passed, yet the one at 0.3 s is expected.
        writeScene("ccb/steps.ccbi", R"({"timelines": [{"name": "t", "duration": 1}], "root": {"children": [
            {"type": "Node", "tag": 1, "animations": {"t": {
              "rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}, {"time": 1, "value": 20}],
              "position": [{"time": 0, "value": [0, 0]}, {"time": 0.3, "value": [1, 0]}, {"time": 0.6, "value": [2, 0]},
                           {"time": 1, "value": [3, 0]}]}}}]}})");
    }
    RefPtr<ccbDefault> open(const char* file)
    {
        RefPtr<ccbDefault> wrapper = RefPtr<ccbDefault>::adopt(ccbDefault::create(file));
        m_scene->addChild(wrapper->getRootNode());
        return wrapper;
    }
};

TEST_F(TimelinePlayerTest, TheStartPercentPicksTheKeyframeAndOnlyTheEndsPlay)
{
    // The keyframe is count × percent / 100, cut to a whole number, less one and never below 0, so
    // 0 percent also gives keyframe 0.
    struct Case {
        int percent;
        float rotation; // of keyframes 0, 10, 20
        float x; // of keyframes 0, 1, 2, 3
        bool plays;
    } cases[] = {
        { 0, 0, 0, true }, { 34, 0, 0, false }, // 3 × 0.34 → 1 → keyframe 0; 4 × 0.34 → 1 → 0
        { 50, 0, 1, false }, // 1.5 → 0; 2 → 1
        { 67, 10, 1, false }, // 2.01 → 1; 2.68 → 1
        { 100, 20, 3, true }, // the last of each, also for 3 × 100 / 100 exactly
    };
    RefPtr<ccbDefault> steps = open("ccb/steps.ccbi");
    Node* node = steps->getRootNode()->getChildByTag(1);
    for (const Case& c : cases) {
        // Takes the previous row's action off the node, so the lookup by tag below finds only what
        // this row started.
        steps->stopAni();
        steps->ani()->animateProperty(1.0f, c.percent, false);
        // No frame is stepped before the checks: the start pose must be in place as soon as this
        // returns.
        steps->ani()->runTimeline(0, 0);
        EXPECT_EQ(node->getRotation(), c.rotation) << c.percent;
        EXPECT_EQ(node->getPositionX(), c.x) << c.percent;
        EXPECT_EQ(node->getActionByTag(AnimationManager::nodeActionTag) != nullptr, c.plays) << c.percent;
        // The root reports completion whatever the start.
        EXPECT_NE(steps->getRootNode()->getActionByTag(AnimationManager::rootActionTag), nullptr) << c.percent;
    }
}

TEST_F(TimelinePlayerTest, SetSpeedChangesTheRunsInFlight)
{
    // The speed stretches time: actions run at a factor of 1 / speed.
    RefPtr<ccbDefault> slow = open("ccb/popup.ccbi");
    RefPtr<ccbDefault> normal = open("ccb/popup.ccbi");
    int completions = 0;
    slow->setCompleteAniCall([&] { ++completions; });
    slow->runAni(std::string("in"));
    normal->runAni(0);
    frames(2);
    // From here 30 frames advance the slow run by 15, to 17 in all, while the normal one reaches
    // 32 and ends. The 28 after that bring the slow run to 31, enough to finish.
    slow->ani()->setSpeed(2);
    EXPECT_EQ(slow->ani()->getSpeed(), 2);
    auto* running = dynamic_cast<Speed*>(slow->getRootNode()->getChildByTag(1)->getActionByTag(AnimationManager::nodeActionTag));
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getSpeed(), 0.5f);
    frames(30);
    EXPECT_EQ(normal->ani()->getRunningTimelineId(), -1);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(slow->getRootNode()->getChildByTag(1)->getOpacity(), 200);
    frames(28);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(slow->getRootNode()->getChildByTag(1)->getOpacity(), 255);
}

TEST_F(TimelinePlayerTest, ATweenEasesIntoTheStartPoseAndDelaysCompletion)
{
    RefPtr<ccbDefault> popup = open("ccb/popup.ccbi");
    Node* content = popup->getRootNode()->getChildByTag(1);
    int completions = 0;
    popup->ani()->setCompletedCallback([&] { ++completions; });
    popup->ani()->animateProperty(1.0f, 0, false);
    popup->ani()->runTimeline(2, 0.2f); // "still": position (10, 10), 0.2 s long
    EXPECT_EQ(content->getPosition(), Vec2(300, 400));
    frames(6);
    EXPECT_GT(content->getPositionX(), 10);
    EXPECT_LT(content->getPositionX(), 300);
    frames(8);
    EXPECT_EQ(content->getPosition(), Vec2(10, 10));
    // The 0.2 s tween is over by frame 14, but the timeline's own 0.2 s starts only then, so
    // completion comes by frame 26.
    EXPECT_EQ(completions, 0);
    frames(12);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimelinePlayerTest, PreparedActionsAreTemplatesEveryRunCopies)
{
    RefPtr<ccbDefault> popup = open("ccb/popup.ccbi");
    popup->runAni(0);
    Array* prepared = popup->ani()->getPreparedActions();
    ASSERT_NE(prepared, nullptr);
    // One dictionary per animated node, keyed by the timeline id written as text.
    auto* sequences = prepared->at<Dictionary>(0)->get<Array>("0");
    ASSERT_NE(sequences, nullptr);
    EXPECT_EQ(sequences->count(), 2u); // scale and opacity of the content in "in"
    // The single keyframe of "still" makes no sequence.
    EXPECT_EQ(prepared->at<Dictionary>(0)->get<Array>("2")->count(), 0u);
    Ref* first = sequences->objectAtIndex(0);
    frames(40);
    // Counted once the first run has ended, so a higher count during the second would mean that
    // the run holds the template.
    const unsigned held = first->referenceCount();
    popup->runAni(0);
    frames(1);
    // Running did not start or hand out the template itself.
    EXPECT_EQ(sequences->objectAtIndex(0), first);
    EXPECT_EQ(first->referenceCount(), held);
    EXPECT_EQ(dynamic_cast<Action*>(first)->getTarget(), nullptr);
}

TEST_F(TimelinePlayerTest, TheInstalledCacheIsTheOneEveryLoadUses)
{
    RefPtr<Dictionary> appCache = makeRef<Dictionary>();
    Dictionary* before = timelineCache();
    // Keeps the former cache alive while another is installed, so the pointer put back at the end
    // is still valid.
    RefPtr<Dictionary> keepBefore = before;
    setTimelineCache(appCache.get());
    EXPECT_EQ(timelineCache(), appCache.get());
    RefPtr<ccbDefault> popup = open("ccb/popup.ccbi");
    popup->runAni(0);
    EXPECT_NE(appCache->get<Array>("ccb/popup.ccbi"), nullptr);
    setTimelineCache(before);
}

} // namespace
