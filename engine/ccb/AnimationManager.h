#pragma once
// The timelines of one loaded scene file: keyframes per node, base values, runs and their completion.

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"
#include "engine/ccb/AnimatedNode.h"
#include "engine/ccb/Timeline.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ActionInterval;
class AnimationManager;
class FiniteTimeAction;

// Told when a timeline of a manager has played to its end.
class AnimationManagerDelegate {
public:
    virtual ~AnimationManagerDelegate() = default;
    virtual void timelineCompleted(AnimationManager* manager, const std::string& timelineName) = 0;
};

enum class PlayDirection { Forward, Reversed };

// One manager per loaded file; the reader makes it the root node's user
// object, so it lives as long as the root. A player that runs timelines
// another way derives from it and replaces runTimeline (and playOnLoad, which
// the reader calls for the timeline a file plays on load).
class AnimationManager : public Ref {
public:
    // Tags of the actions a run starts: the per-node actions, and the root's
    // delay that ends in the completion handling.
    static constexpr int nodeActionTag = 1;
    static constexpr int rootActionTag = 2;

    static AnimationManager* create(); // autoreleased
    AnimationManager() = default;
    ~AnimationManager() override;

    // What the reader fills in.
    Node* getRootNode() const { return m_root; }
    void setRootNode(Node* root) { m_root = root; } // not retained: the root owns the manager
    // The name the file was loaded under; players key caches by it.
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(std::string name) { m_fileName = std::move(name); }
    // False (nothing added) when the number or the name is taken.
    bool addTimeline(const Timeline& timeline);
    const std::vector<Timeline>& getTimelines() const { return m_timelines; }
    // The timeline that runs when `id` completes (-1 for none); false when `id` is unknown.
    bool setChainedTimeline(int id, int chainedId);
    const Timeline* timelineById(int id) const;
    const Timeline* timelineNamed(const std::string& name) const;
    int getAutoPlayTimelineId() const { return m_autoPlayId; }
    void setAutoPlayTimelineId(int id) { m_autoPlayId = id; }
    // The entry for the node, made on first use; nodes keep the order of first use.
    AnimatedNode& animatedNodeFor(Node* node);
    const std::vector<AnimatedNode>& getAnimatedNodes() const { return m_nodes; }
    const AnimatedNode* findAnimatedNode(const Node* node) const;
    // The value of the property as read from the file, or null.
    const PropertyValue* getBaseValue(const Node* node, PropertyKind kind) const;

    // Runs. A number or name the file lacks is logged and nothing runs.
    virtual void runTimeline(int id, float tweenDuration);
    void runTimelineNamed(const std::string& name, float tweenDuration);
    virtual void playOnLoad(int id);
    // The number of the timeline being run, -1 when none.
    int getRunningTimelineId() const { return m_runningId; }
    // The timeline whose end is awaited, or null.
    const Timeline* getRunningTimeline() const;
    const std::string& getLastCompletedTimelineName() const { return m_lastCompleted; }

    // Completion: after the delegate, the callback runs; a callable replaces a
    // target and selector and the other way round. Neither target nor delegate is retained.
    void setCompletedCallback(Ref* target, SelectorVoid selector);
    void setCompletedCallback(std::function<void()> callable);
    void clearCompletedCallback();
    // Not owned. A delegate that is an engine object is held weakly: once it is destroyed it is
    // told nothing more.
    AnimationManagerDelegate* getDelegate() const { return m_delegateOwner.wasSet() && !m_delegateOwner ? nullptr : m_delegate; }
    void setDelegate(AnimationManagerDelegate* delegate)
    {
        m_delegate = delegate;
        m_delegateOwner = dynamic_cast<Ref*>(delegate);
    }

    // The pieces runs are made of.
    // The action that takes the property from one keyframe to another (the
    // duration is the time between them); null when the reader has none for it.
    virtual ActionInterval* actionForProperty(Node* node, const AnimatedProperty& property, const Keyframe& from,
        const Keyframe& to) const;
    ActionInterval* easedAction(ActionInterval* action, const KeyframeEasing& easing) const;
    // The whole keyframe list as one sequence: a delay up to the first keyframe,
    // then each step with its easing (forward: k → k+1 eased by k; reversed:
    // from the last pair to the first, k+1 → k eased by k+1). Null when there is nothing to play.
    FiniteTimeAction* propertySequence(Node* node, const AnimatedProperty& property, PlayDirection direction) const;
    // Puts the value on the node, over `tweenDuration` seconds when above 0.
    virtual void setAnimatedProperty(PropertyKind kind, Node* node, const PropertyValue& value, float tweenDuration);
    // A call of the completion handling for the timeline (autoreleased).
    FiniteTimeAction* completionCall(int timelineId);
    // The completion handling: when `timelineId` is still the awaited one it is
    // forgotten, recorded as the last completed, reported, and its chained timeline run.
    virtual void timelineEnded(int timelineId);

protected:
    void setRunningTimeline(int id) { m_runningId = id; }
    // Which timeline's end the root's delay reports; -1 to forget it.
    void setAwaitedTimeline(int id) { m_awaitedId = id; }
    int getAwaitedTimelineId() const { return m_awaitedId; }

private:
    Node* m_root = nullptr;
    std::string m_fileName;
    std::vector<Timeline> m_timelines;
    std::vector<AnimatedNode> m_nodes;
    int m_autoPlayId = -1;
    int m_runningId = -1;
    int m_awaitedId = -1;
    std::string m_lastCompleted;
    WeakPtr<Ref> m_callbackTarget; // not owned
    SelectorVoid m_callbackSelector = nullptr;
    std::function<void()> m_callbackCallable;
    AnimationManagerDelegate* m_delegate = nullptr;
    WeakPtr<Ref> m_delegateOwner;
};

} // namespace engine
