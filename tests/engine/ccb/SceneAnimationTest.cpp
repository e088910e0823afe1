/*
 * Tests how timelines in scene files are read and played. JSON texts are written to the test
 * folder and loaded through SceneReader, and the checks go through the AnimationManager that the
 * loaded root carries as its user object. Loading also puts the root into the fixture's scene, so
 * stepping frames moves its actions forward. Two tests call the manager's action-building methods
 * directly and step no frames.
 */
#include "SceneFixture.h"

#include "engine/ccb/PropertyTween.h"
#include "engine/ccb/SceneReader.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class SceneAnimationTest : public SceneFixture {
protected:
    // Returns null when the reader refuses the text, so callers assert on the result first.
    // Otherwise the scene takes a reference to the root, which keeps the raw pointer usable after
    // the local reader is gone.
    Node* load(const std::string& text)
    {
        writeText("ccb/anim.ccbi", text);
        SceneReader reader;
        reader.getAnimationManager()->setFileName("ccb/anim.ccbi");
        Node* root = reader.readNodeGraphFromFile("ccb/anim.ccbi");
        if (root)
            m_scene->addChild(root);
        return root;
    }
    static AnimationManager* manager(Node* root) { return dynamic_cast<AnimationManager*>(root->getUserObject()); }
};

struct Recorder : AnimationManagerDelegate {
    std::vector<std::string> names;
    void timelineCompleted(AnimationManager*, const std::string& name) override { names.push_back(name); }
};

// "in" has no id and names its follower before that one is defined; the follower's id, 7, differs
// from its list position, 1. The two timelines animate different properties of one node, so each
// run has one property to play and one to put back to its base value, [5, 5] or 200.
const char* twoTimelines = R"({
  "timelines": [{"name": "in", "duration": 1, "next": "idle"}, {"name": "idle", "id": 7, "duration": 0.5}],
  "root": {"type": "Node", "children": [
    {"type": "Node", "tag": 1, "position": [5, 5], "opacity": 200, "animations": {
      "in": {"position": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [100, 0]}]},
      "idle": {"opacity": [{"time": 0, "value": 50}]}}}]}})";

TEST_F(SceneAnimationTest, RecordsTimelinesKeyframesAndBaseValues)
{
    Node* root = load(twoTimelines);
    ASSERT_NE(root, nullptr) << logText();
    AnimationManager* m = manager(root);
    ASSERT_EQ(m->getTimelines().size(), 2u);
    EXPECT_EQ(m->getTimelines()[0].id, 0);
    // The name in "next" is turned into the follower's id, 7, not its index, 1.
    EXPECT_EQ(m->getTimelines()[0].chainedId, 7);
    EXPECT_EQ(m->timelineNamed("idle")->id, 7);
    ASSERT_EQ(m->getAnimatedNodes().size(), 1u);
    const AnimatedNode& entry = m->getAnimatedNodes()[0];
    EXPECT_EQ(entry.node, root->getChildByTag(1));
    ASSERT_NE(entry.property(0, PropertyKind::Position), nullptr);
    EXPECT_EQ(entry.property(0, PropertyKind::Position)->keyframes.size(), 2u);
    // Lookups take a timeline id and a kind: opacity has a keyframe in timeline 7 but none in 0.
    EXPECT_EQ(entry.property(0, PropertyKind::Opacity), nullptr);
    ASSERT_NE(m->getBaseValue(entry.node, PropertyKind::Position), nullptr);
    EXPECT_EQ(std::get<Vec2>(*m->getBaseValue(entry.node, PropertyKind::Position)), Vec2(5, 5));
    EXPECT_EQ(std::get<float>(*m->getBaseValue(entry.node, PropertyKind::Opacity)), 200);
    EXPECT_EQ(m->getRunningTimelineId(), -1); // nothing plays on load
}

TEST_F(SceneAnimationTest, ARunPlaysTheKeyframesResetsOtherPropertiesAndChains)
{
    Node* root = load(twoTimelines);
    ASSERT_NE(root, nullptr) << logText();
    AnimationManager* m = manager(root);
    Node* node = root->getChildByTag(1);
    Recorder recorder;
    m->setDelegate(&recorder);
    int calls = 0;
    m->setCompletedCallback([&] { ++calls; });
    m->runTimelineNamed("idle", 0);
    // Checked before the first frame: the run call itself applies the keyframe at time 0.
    EXPECT_EQ(node->getOpacity(), 50);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5)); // not in "idle": the base value
    frames(40);
    EXPECT_EQ(recorder.names, std::vector<std::string>({ "idle" }));
    EXPECT_EQ(m->getRunningTimelineId(), -1);

    m->runTimeline(0, 0);
    EXPECT_EQ(node->getOpacity(), 200); // back to the base value
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // Half of the one-second move, so x is 50. One frame moves it by 100 / 60, about 1.67, so a
    // tolerance of 1 still catches a slip of a whole frame.
    frames(30, 1.0f / 60);
    EXPECT_NEAR(node->getPositionX(), 50, 1.0);
    frames(29, 1.0f / 60);
    EXPECT_NEAR(node->getPositionX(), 98.3, 1.0);
    // 62 frames make about 1.03 seconds, past the end of "in" but well inside the 0.5 seconds of
    // "idle", so the chained run can be seen while it plays.
    frames(3, 1.0f / 60);
    // "in" ended and chained into "idle", which puts the position back to its base value.
    EXPECT_EQ(m->getLastCompletedTimelineName(), "in");
    EXPECT_EQ(m->getRunningTimelineId(), 7);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getOpacity(), 50);
    frames(40);
    // A chain reports its timelines one by one: the first name is from the run by name above, the
    // other two from "in" and its follower. "idle" has no "next", so nothing runs afterwards.
    EXPECT_EQ(recorder.names, std::vector<std::string>({ "idle", "in", "idle" }));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(m->getRunningTimelineId(), -1);
}

TEST_F(SceneAnimationTest, AMissingTimelineIsLoggedAndRunsNothing)
{
    Node* root = load(twoTimelines);
    ASSERT_NE(root, nullptr);
    AnimationManager* m = manager(root);
    m->runTimeline(3, 0);
    m->runTimelineNamed("out", 0);
    EXPECT_EQ(m->getRunningTimelineId(), -1);
    EXPECT_EQ(root->getChildByTag(1)->numberOfRunningActions(), 0u);
    EXPECT_EQ(root->numberOfRunningActions(), 0u);
    EXPECT_TRUE(logged("no timeline 3"));
    EXPECT_TRUE(logged("no timeline named 'out'"));
}

TEST_F(SceneAnimationTest, AutoPlayRunsOnLoad)
{
    // A scale may be one number for both axes or a pair; this tween goes from (1, 1) to (2, 3).
    Node* root = load(R"({"timelines": [{"name": "a", "duration": 0.25}], "autoPlay": "a",
        "root": {"animations": {"a": {"scale": [{"time": 0, "value": 1}, {"time": 0.25, "value": [2, 3]}]}}}})");
    ASSERT_NE(root, nullptr) << logText();
    EXPECT_EQ(manager(root)->getRunningTimelineId(), 0);
    frames(20);
    EXPECT_EQ(root->getScaleX(), 2);
    EXPECT_EQ(root->getScaleY(), 3);
    EXPECT_EQ(manager(root)->getLastCompletedTimelineName(), "a");
}

TEST_F(SceneAnimationTest, SequencesDelayToTheFirstKeyframeAndEaseEachStep)
{
    // Three keyframes make two steps of one second after a delay of one second, 3 seconds in all.
    // In both directions a step takes the easing of the keyframe it starts from, so the reversed
    // 0→360 uses the last keyframe, which names no easing and runs linear.
    Node* root = load(R"({"timelines": [{"name": "t", "duration": 3}], "root": {"animations": {"t": {"rotation": [
        {"time": 1, "value": 0, "easing": "instant"}, {"time": 2, "value": 360, "easing": {"type": "easeIn", "rate": 3}},
        {"time": 3, "value": 0}]}}}})");
    ASSERT_NE(root, nullptr) << logText();
    AnimationManager* m = manager(root);
    const AnimatedProperty& property = *m->getAnimatedNodes()[0].property(0, PropertyKind::Rotation);
    EXPECT_EQ(property.keyframes[1].easing.kind, EasingKind::EaseIn);
    EXPECT_EQ(property.keyframes[1].easing.rate, 3);
    RefPtr<FiniteTimeAction> forward = m->propertySequence(root, property, PlayDirection::Forward);
    RefPtr<FiniteTimeAction> reversed = m->propertySequence(root, property, PlayDirection::Reversed);
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(forward->getDuration(), 3);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 3);

    struct Sample {
        float time;
        float forward;
        float reversed;
    } samples[] = {
        { 0.5f, 0, 0 }, // the delay before the first keyframe, in both directions
        { 1.5f, 0, 180 }, // forward 0→360 holds (instant, keyframe 0); reversed 0→360 linear (keyframe 2)
        { 2.5f, 315, 315 }, // both 360→0 eased in at rate 3 (keyframe 1): 360 − 0.5³ × 360
    };
    for (const Sample& s : samples) {
        RefPtr<Node> a = Node::create();
        RefPtr<Node> b = Node::create();
        RefPtr<Action> fa = forward->clone();
        RefPtr<Action> ra = reversed->clone();
        fa->startWithTarget(a.get());
        ra->startWithTarget(b.get());
        fa->step(0);
        ra->step(0);
        // A single jump to the sample time: at 2.5 the sequence has to pass over its delay and its
        // first step with no frames in between.
        fa->step(s.time);
        ra->step(s.time);
        EXPECT_NEAR(a->getRotation(), s.forward, 0.01) << s.time;
        EXPECT_NEAR(b->getRotation(), s.reversed, 0.01) << s.time;
    }
    // A single keyframe makes no sequence.
    AnimatedProperty one { "rotation", PropertyKind::Rotation, { Keyframe { 0, 5.0f, {} } } };
    EXPECT_EQ(m->propertySequence(root, one, PlayDirection::Forward), nullptr);
}

TEST_F(SceneAnimationTest, FrameKeyframesSwitchTheSpritesPicture)
{
    SpriteFrame* a = addFrame("a.png", 4, 4);
    SpriteFrame* b = addFrame("b.png", 6, 6);
    Node* root = load(R"({"timelines": [{"name": "t", "duration": 0.5}], "root": {"type": "Sprite",
        "frame": "Resources1/a.png", "visible": true, "animations": {"t": {
          "frame": [{"time": 0, "value": "Resources1/a.png"}, {"time": 0.5, "value": "Resources1/b.png"}],
          "visible": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}}}})");
    ASSERT_NE(root, nullptr) << logText();
    auto* sprite = dynamic_cast<Sprite*>(root);
    AnimationManager* m = manager(root);
    ASSERT_NE(m->getBaseValue(root, PropertyKind::Frame), nullptr);
    EXPECT_EQ(std::get<RefPtr<SpriteFrame>>(*m->getBaseValue(root, PropertyKind::Frame)).get(), a);
    m->runTimeline(0, 0);
    // Still before 0.5 seconds, so both properties hold their first keyframe: pictures and
    // visibility switch at a keyframe and are not blended.
    frames(10);
    EXPECT_EQ(sprite->displayFrame(), a);
    EXPECT_TRUE(sprite->isVisible());
    frames(30);
    EXPECT_EQ(sprite->displayFrame(), b);
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(SceneAnimationTest, EasingsAreWrappedByName)
{
    RefPtr<AnimationManager> m = AnimationManager::create();
    struct Case {
        const char* name;
        bool wrapped;
    } cases[] = { { "linear", false }, { "instant", true }, { "easeInOut", true }, { "exponentialOut", true },
        { "backInOut", true }, { "bounceOut", true }, { "elasticIn", true }, { "sineOut", true } };
    for (const Case& c : cases) {
        KeyframeEasing easing;
        ASSERT_TRUE(easingKindForName(c.name, easing.kind)) << c.name;
        ActionInterval* inner = PropertyTween::create(1, PropertyKind::Rotation, 0.0f, 10.0f);
        ActionInterval* eased = m->easedAction(inner, easing);
        // A linear easing gives back the very action passed in, so comparing pointers tells
        // whether a wrapper was made. The wrapper must keep the duration of 1, or later steps of a
        // sequence would shift.
        EXPECT_EQ(eased != inner, c.wrapped) << c.name;
        EXPECT_FLOAT_EQ(eased->getDuration(), 1) << c.name;
    }
}

} // namespace
