/*
 * Drives the ccbDefault wrapper through loading, forward and reversed runs, stopping, pausing and
 * removal, using a popup scene written afresh for each test. A test opens a wrapper, which puts
 * its root on the stage, starts a timeline by id or by name and steps frames until the pose, the
 * completion calls or the root's parent can be checked. Frame counts bracket an end: one check
 * shortly before it and one shortly after. Prepared actions are kept in the shared timelineCache
 * under the file name, and several tests count its entries.
 */
#include "SceneFileFixture.h"

#include "ccbDefault.h"

#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

// Ids of the timelines also run by the names "in" and "still"; they have to match the scene text
// in popupScene.
constexpr int in = 0;
constexpr int still = 2;

class ccbDefaultTest : public SceneFileFixture {
protected:
    void SetUp() override
    {
        SceneFileFixture::SetUp();
        writeScene("ccb/popup.ccbi", popupScene);
    }
    // A wrapper owned by the test, its root on the stage.
    RefPtr<ccbDefault> open(Node* parent = nullptr)
    {
        RefPtr<ccbDefault> popup = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/popup.ccbi"));
        // A file that cannot be loaded leaves the wrapper without a root, and then there is
        // nothing to put on the stage.
        if (popup->getRootNode())
            (parent ? parent : m_scene.get())->addChild(popup->getRootNode());
        return popup;
    }
    // Needs a wrapper that still has its root; after "bust" has removed it, getRootNode gives
    // null.
    static Node* content(ccbDefault* popup) { return popup->getRootNode()->getChildByTag(1); }
};

TEST_F(ccbDefaultTest, LoadsTheFileWithTheDefaultsAndTheNameAsCacheKey)
{
    RefPtr<ccbDefault> popup = open();
    ASSERT_NE(popup->getRootNode(), nullptr);
    // Adopting takes over the reference that create returns, so at this point the test is the only
    // owner.
    EXPECT_EQ(popup->referenceCount(), 1u);
    EXPECT_EQ(popup->getSpeed(), 1.0f);
    EXPECT_EQ(popup->getStartPercent(), 0);
    ASSERT_NE(popup->ani(), nullptr);
    // The manager hangs on the root as its user object, so whoever holds the root can reach it.
    EXPECT_EQ(popup->ani(), popup->getRootNode()->getUserObject());
    EXPECT_EQ(popup->ani()->getFileName(), "ccb/popup.ccbi");
    EXPECT_NE(popup->getRootNode()->getChildByTag(2), nullptr);
}

TEST_F(ccbDefaultTest, ForwardAndReversedRunsKeepOneCacheEntryEach)
{
    RefPtr<ccbDefault> first = open();
    first->runAni(in);
    Array* forward = timelineCache()->get<Array>("ccb/popup.ccbi");
    ASSERT_NE(forward, nullptr);
    // One entry per animated node, in file order: content, badge, node 3.
    EXPECT_EQ(forward->count(), 3u);
    // A node's dictionary has one entry for each timeline that animates it: four for the content,
    // but one for node 3, which only "still" turns.
    EXPECT_EQ(forward->at<Dictionary>(0)->count(), 4u);
    EXPECT_EQ(forward->at<Dictionary>(2)->count(), 1u);
    first->runAniReverse(in);
    Array* reversed = timelineCache()->get<Array>("ccb/popup.ccbi_r");
    ASSERT_NE(reversed, nullptr);
    EXPECT_NE(reversed, forward);
    EXPECT_EQ(timelineCache()->count(), 2u);

    // A second load of the same name reuses both entries.
    RefPtr<ccbDefault> second = open();
    second->runAni(in);
    second->runAniReverse(in);
    EXPECT_EQ(timelineCache()->count(), 2u);
    EXPECT_EQ(timelineCache()->get<Array>("ccb/popup.ccbi"), forward);
    // The same array by address, not an equal copy: the second wrapper took the cached set, and
    // its latest run was the reversed one.
    EXPECT_EQ(second->ani()->getPreparedActions(), reversed);
}

TEST_F(ccbDefaultTest, ForwardStartsAtTheFirstKeyframeAndReversedAtTheLast)
{
    RefPtr<ccbDefault> popup = open();
    Node* node = content(popup.get());
    popup->runAni(in);
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(32);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getOpacity(), 255);

    // The node already stands in its end pose, so the proof of the reversal is the overshoot eight
    // frames in and the zero at the end.
    popup->runAniReverse(in);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1); // the last keyframe
    EXPECT_EQ(node->getOpacity(), 255);
    frames(8);
    EXPECT_GT(node->getScaleX(), 1.0f); // back through the 1.2 keyframe
    frames(24);
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ccbDefaultTest, SingleKeyframesAreSetAndNeverAnimatedYetCompletionWaitsForTheTimeline)
{
    RefPtr<ccbDefault> popup = open();
    int completions = 0;
    popup->setCompleteAniCall([&] { ++completions; });
    popup->runAni(std::string("still"));
    Node* node = content(popup.get());
    Node* turned = popup->getRootNode()->getChildByTag(3);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(turned->getRotation(), 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(turned->numberOfRunningActions(), 0u);
    // With no action on either node, the wait for the 0.2 s of "still" is kept apart from them:
    // unfinished after 10 frames, done by 14.
    frames(10);
    EXPECT_EQ(completions, 0);
    frames(4);
    EXPECT_EQ(completions, 1);
    // "in" animates the content but not its position, which goes back to the
    // value in the file; node 3 has nothing in "in" and is left as it is.
    popup->runAni(in);
    EXPECT_EQ(node->getPosition(), Vec2(300, 400));
    EXPECT_EQ(turned->getRotation(), 30);
}

TEST_F(ccbDefaultTest, TwoLoadsOfOneFilePlayIndependently)
{
    RefPtr<ccbDefault> a = open();
    RefPtr<ccbDefault> b = open();
    a->runAni(in);
    frames(15);
    EXPECT_GT(content(a.get())->getScaleX(), 0.5f);
    EXPECT_EQ(content(b.get())->getScaleX(), 1); // as read
    // Held here because "bust" ends with the root gone, after which content(b.get()) would go
    // through a null root.
    RefPtr<Node> bContent = content(b.get());
    b->runAni(std::string("bust"));
    // Together with the 15 frames before, a has had 31, enough for "in" to finish, while the
    // shorter "bust" of b ends within these 16.
    frames(16);
    EXPECT_FLOAT_EQ(content(a.get())->getScaleX(), 1);
    EXPECT_EQ(bContent->getScaleX(), 0);
    EXPECT_NE(a->getRootNode()->getParent(), nullptr);
    EXPECT_EQ(b->getRootNode(), nullptr); // "bust" took it off the stage and it went
}

TEST_F(ccbDefaultTest, BustRemovesTheRootUnlessACallableIsSetOrCompletionIsPassed)
{
    // Removal depends on the callable alone: once one is set the root stays, even if the pass flag
    // keeps it from being called. So the third row expects neither a removal nor a call.
    struct Case {
        bool callable;
        bool pass;
        bool removed;
        int calls;
    } cases[] = {
        { false, false, true, 0 }, { true, false, false, 1 }, { true, true, false, 0 },
        { false, true, true, 0 }, // the pass flag only silences the callable
    };
    for (const Case& c : cases) {
        RefPtr<ccbDefault> popup = open();
        // Keeps the root alive after its removal, so its parent can still be asked for.
        RefPtr<Node> root = popup->getRootNode();
        int calls = 0;
        if (c.callable)
            popup->setCompleteAniCall([&] { ++calls; });
        popup->setCompleteAniPass(c.pass);
        popup->runAni(std::string("bust"));
        frames(10);
        EXPECT_EQ(root->getParent(), m_scene.get()) << "mid-way";
        frames(8);
        EXPECT_EQ(root->getParent() == nullptr, c.removed) << c.callable << c.pass;
        EXPECT_EQ(calls, c.calls) << c.callable << c.pass;
        // The rows with a callable leave their root on the stage; it goes before the next popup is
        // opened.
        root->removeFromParent();
    }
}

TEST_F(ccbDefaultTest, RunAniDefaultShowsTheEndPoseAndCompletesOnTheNextFrame)
{
    RefPtr<ccbDefault> popup = open();
    int completions = 0;
    // Set on the manager before the run and still called after it: runAniDefault with an id leaves
    // this callback in place.
    popup->ani()->setCompletedCallback([&] { ++completions; });
    popup->runAniDefault(in);
    // The end is not reported from inside the call. A caller still has time to act between the
    // start and the next frame.
    EXPECT_EQ(completions, 0);
    frames(1);
    Node* node = content(popup.get());
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(popup->getRootNode()->getChildByTag(2000)->getRotation(), 90);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(popup->ani()->getLastCompletedTimelineName(), "in");
}

TEST_F(ccbDefaultTest, StopAniSparesNodesTaggedFromTwoThousand)
{
    RefPtr<ccbDefault> popup = open();
    popup->runAni(in);
    frames(3);
    Node* badge = popup->getRootNode()->getChildByTag(2000);
    ASSERT_GT(content(popup.get())->numberOfRunningActions(), 0u);
    // The badge carries tag 2000 and keeps its action, so it turns on to 90 by itself although the
    // manager no longer reports a running timeline.
    popup->stopAni();
    EXPECT_EQ(content(popup.get())->numberOfRunningActions(), 0u);
    EXPECT_EQ(popup->getRootNode()->numberOfRunningActions(), 0u);
    EXPECT_EQ(badge->numberOfRunningActions(), 1u);
    EXPECT_EQ(popup->ani()->getRunningTimelineId(), -1);
    EXPECT_EQ(popup->ani()->getRunningTimeline(), nullptr);
    frames(32);
    EXPECT_EQ(badge->getRotation(), 90);
}

TEST_F(ccbDefaultTest, RunAniDestroyRemovesTheRootsParentOrTheRootAfterTheAction)
{
    // The holder stands between scene and root, so it shows which of the two was taken off. The
    // 0.2 s delay has not run out after 6 frames and has after 14.
    for (bool removeParent : { true, false }) {
        RefPtr<Node> holder = Node::create();
        m_scene->addChild(holder.get());
        RefPtr<ccbDefault> popup = open(holder.get());
        RefPtr<Node> root = popup->getRootNode();
        popup->runAniDestroy(DelayTime::create(0.2f), 1, removeParent);
        frames(6);
        EXPECT_EQ(holder->getParent(), m_scene.get());
        EXPECT_EQ(root->getParent(), holder.get());
        frames(8);
        if (removeParent) {
            EXPECT_EQ(holder->getParent(), nullptr);
            // The holder leaves as a whole: the root stays its child and is not detached
            // separately.
            EXPECT_EQ(root->getParent(), holder.get());
        } else {
            EXPECT_EQ(holder->getParent(), m_scene.get());
            EXPECT_EQ(root->getParent(), nullptr);
        }
        holder->removeFromParent();
    }
}

TEST_F(ccbDefaultTest, RemovalsDoNothingWithoutRootOrParent)
{
    // Not through open, which would give the root a parent.
    RefPtr<ccbDefault> popup = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/popup.ccbi"));
    RefPtr<Node> root = popup->getRootNode();
    popup->ccbRemove();
    popup->ccbRemoveParent();
    EXPECT_EQ(root->getParent(), nullptr);
    // A removal that finds no parent must not make the wrapper let go of its root either.
    EXPECT_EQ(popup->getRootNode(), root.get());
}

TEST_F(ccbDefaultTest, AMissingFileGivesAWrapperWithoutRootWhoseRunsDoNothing)
{
    RefPtr<ccbDefault> missing = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/absent.ccbi"));
    // A failed load still returns a wrapper, so callers have to test getRootNode and not the
    // pointer from create.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getRootNode(), nullptr);
    EXPECT_EQ(missing->ani(), nullptr);
    EXPECT_TRUE(logged("ccb/absent.ccbi"));
    missing->runAni(in);
    missing->runAniReverse(std::string("in"));
    missing->runAniDefault(in);
    missing->runAniDestroy(DelayTime::create(1), 1, true);
    missing->pauseAni();
    missing->resumeAni();
    missing->stopAni();
    missing->ccbRemove();
    missing->ccbRemoveParent();
    EXPECT_TRUE(logged("has no loaded scene"));
    // The refused runs leave no empty entry behind in the shared cache.
    EXPECT_EQ(timelineCache()->count(), 0u);
}

TEST_F(ccbDefaultTest, ATimelineTheFileLacksIsLoggedAndNothingCompletes)
{
    RefPtr<ccbDefault> popup = open();
    int calls = 0;
    popup->setCompleteAniCall([&] { ++calls; });
    popup->runAni(9);
    popup->runAni(std::string("out"));
    // Longer than "in" needs, so a completion that was merely late would show up here.
    frames(40);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(popup->getRootNode()->getParent(), m_scene.get());
    EXPECT_TRUE(logged("no timeline 9"));
    EXPECT_TRUE(logged("no timeline named 'out'"));
}

TEST_F(ccbDefaultTest, AScreenCallbackSetAfterANamedRunReplacesTheWrappersChoice)
{
    RefPtr<ccbDefault> popup = open();
    int screenCalls = 0;
    popup->runAni(std::string("bust"));
    // The manager keeps one completion callback and the later one wins. Without this line the end
    // of "bust" would take the root off the stage, as no callable is set on the wrapper.
    popup->ani()->setCompletedCallback([&] { ++screenCalls; });
    frames(18);
    EXPECT_EQ(screenCalls, 1);
    ASSERT_NE(popup->getRootNode(), nullptr);
    EXPECT_EQ(popup->getRootNode()->getParent(), m_scene.get());
}

TEST_F(ccbDefaultTest, AChainedTimelineRunsAfterTheFirstWithTheSameSettings)
{
    RefPtr<ccbDefault> popup = open();
    popup->runAni(std::string("chain"));
    frames(8);
    EXPECT_EQ(popup->ani()->getLastCompletedTimelineName(), "chain");
    // The follower is already running when the first is reported as completed: the last completed
    // name is "chain" while the running id is that of "still".
    EXPECT_EQ(popup->ani()->getRunningTimelineId(), still);
    EXPECT_EQ(content(popup.get())->getPosition(), Vec2(10, 10));
    frames(14);
    EXPECT_EQ(popup->ani()->getLastCompletedTimelineName(), "still");
    EXPECT_EQ(popup->ani()->getRunningTimelineId(), -1);
}

TEST_F(ccbDefaultTest, PauseHoldsTheRunAndResumeGoesOn)
{
    RefPtr<ccbDefault> popup = open();
    popup->runAni(in);
    frames(6);
    const float held = content(popup.get())->getScaleX();
    popup->pauseAni();
    frames(40);
    EXPECT_EQ(content(popup.get())->getScaleX(), held);
    // A paused timeline still counts as the running one; the id goes back to -1 only at its end.
    EXPECT_EQ(popup->ani()->getRunningTimelineId(), in);
    popup->resumeAni();
    // The 40 paused frames do not count: 6 before and 30 now carry "in" past its end.
    frames(30);
    EXPECT_FLOAT_EQ(content(popup.get())->getScaleX(), 1);
    EXPECT_EQ(popup->ani()->getRunningTimelineId(), -1);
}

TEST_F(ccbDefaultTest, CreateWithCcbRenamesTheCacheKeyWithoutReading)
{
    RefPtr<ccbDefault> loaded = open();
    // Both wrappers now share one root. The second name is not that of any file written here,
    // which shows that nothing is read.
    RefPtr<ccbDefault> wrapped = RefPtr<ccbDefault>::adopt(ccbDefault::createWithCCB(loaded->getRootNode(), "ccb/other.ccbi"));
    EXPECT_EQ(wrapped->getRootNode(), loaded->getRootNode());
    EXPECT_EQ(wrapped->ani()->getFileName(), "ccb/other.ccbi");
    wrapped->runAni(in);
    EXPECT_NE(timelineCache()->get<Array>("ccb/other.ccbi"), nullptr);
    // Nothing was run under the old name, and loading alone makes no entry for a scene that does
    // not play by itself.
    EXPECT_EQ(timelineCache()->get<Array>("ccb/popup.ccbi"), nullptr);
}

TEST_F(ccbDefaultTest, AutoPlayAndNestedFilesUseTheirOwnCacheKeys)
{
    writeScene("ccb/badge.ccbi", R"({"timelines": [{"name": "pulse", "duration": 0.2}], "autoPlay": "pulse",
        "root": {"animations": {"pulse": {"scale": [{"time": 0, "value": 1}, {"time": 0.2, "value": 2}]}}}})");
    writeScene("ccb/card.ccbi", R"({"root": {"children": [{"type": "SceneFile", "file": "badge.ccb", "tag": 4}]}})");
    RefPtr<ccbDefault> badge = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/badge.ccbi"));
    // The name may come without its extension, and the nested "badge.ccb" is found beside the
    // card. Both loads therefore arrive at the key ccb/badge.ccbi.
    RefPtr<ccbDefault> card = RefPtr<ccbDefault>::adopt(ccbDefault::create("ccb/card"));
    ASSERT_NE(card->getRootNode(), nullptr);
    // No run was asked for yet: autoPlay prepared the actions during the load.
    EXPECT_NE(timelineCache()->get<Array>("ccb/badge.ccbi"), nullptr);
    EXPECT_EQ(timelineCache()->count(), 1u); // the nested copy found the entry its name shares
    m_scene->addChild(badge->getRootNode());
    m_scene->addChild(card->getRootNode());
    frames(14);
    EXPECT_FLOAT_EQ(badge->getRootNode()->getScaleX(), 2);
    EXPECT_FLOAT_EQ(card->getRootNode()->getChildByTag(4)->getScaleX(), 2);
}

TEST_F(ccbDefaultTest, AnAutoreleasedWrapperStillAnswersTheEndOfItsTimeline)
{
    Node* root = nullptr;
    {
        // Not adopted, unlike the wrappers from create: the pool owns this one, and the pointer
        // must not be used after the next frame.
        ccbDefault* form = ccbDefault::createLoading("ccb/popup.ccbi");
        root = form->getRootNode();
        m_scene->addChild(root);
        form->runAni(std::string("bust"));
    }
    frames(1); // the pool lets go of the wrapper
    // The scene has kept the root alive so far; from here the test does too, since "bust" is about
    // to remove it.
    RefPtr<Node> keep = root;
    frames(17);
    EXPECT_EQ(keep->getParent(), nullptr);
}

} // namespace
