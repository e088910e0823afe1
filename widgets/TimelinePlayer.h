#pragma once
// The app's way of running a scene file's timelines: actions prepared once per file and direction, runs from a start percent at a speed.

#include "engine/base/Values.h"
#include "engine/ccb/AnimationManager.h"

#include <string>
#include <vector>

class ccbDefault;

class TimelinePlayer : public engine::AnimationManager {
public:
    // Animated nodes tagged this or higher keep their actions when a run is stopped.
    static constexpr int keepActionsFromTag = 2000;

    static TimelinePlayer* create(); // autoreleased
    TimelinePlayer() = default;
    ~TimelinePlayer() override;

    // speed := speed; start percent := 100 when reversed, else start; then the
    // prepared actions of the file name for that direction (built on first use).
    void animateProperty(float speed, int start, bool reversed);
    // file name := name; prepared actions from the timeline cache, built and stored there when missing.
    void loadSequences(const std::string& name, bool reversed);

    // Every animated node takes the pose of the keyframe at the start percent;
    // at 0 or 100 the prepared actions play (wrapped in speed 1 / speed, tag 1)
    // and the root reports completion after the timeline's length (tag 2).
    void runTimeline(int id, float tweenDuration) override;
    // A file's timeline played on load runs forward from the start at speed 1.
    void playOnLoad(int id) override;

    // Puts the property to keyframe `index` of the running timeline, or to the
    // base value when the timeline leaves the property alone.
    void setWantFrame(engine::Node* node, engine::PropertyKind property, float tween, int index);
    // Changes the speed of the runs in flight too.
    void setSpeed(float speed);
    void stopAnimationCCB();
    void pauseAnimationCCB();
    void resumeAnimationCCB();

    float getSpeed() const { return m_speed; }
    int getStartPercent() const { return m_startPercent; }
    // One dictionary per animated node (timeline number → array of sequences); owned by the cache.
    engine::Array* getPreparedActions() const { return m_prepared.get(); }

    // Wrappers showing this file learn when its root (and so this player) goes.
    void attachWrapper(ccbDefault* wrapper);
    void detachWrapper(ccbDefault* wrapper);

private:
    engine::Array* buildPreparedActions(bool reversed) const;
    void applyWantFrame(const engine::AnimatedNode& entry, engine::PropertyKind property, float tween, int index);
    static int keyframeIndex(std::size_t keyframeCount, int startPercent);

    engine::RefPtr<engine::Array> m_prepared;
    float m_speed = 1;
    int m_startPercent = 0;
    std::vector<ccbDefault*> m_wrappers;
};
