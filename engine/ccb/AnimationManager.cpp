/*
 * Plays the keyframe timelines of one loaded scene file by turning them into engine actions. A run
 * stops the previous one, puts the animated properties at their first keyframe or base value,
 * starts one tagged action per node with something to play, and gives the root a separate delay
 * that ends in the completion handling. That handling reports the end and starts the chained
 * timeline, so a chain comes back through runTimeline for each link. m_awaitedId ties the two
 * halves together: a completion whose number no longer matches it is ignored. The root, timelines
 * and nodes must be filled in before a run.
 */
#include "engine/ccb/AnimationManager.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/ccb/PropertyTween.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine {

namespace {
constexpr const char* logTag = "SceneReader";
}

AnimationManager* AnimationManager::create()
{
    auto* manager = new AnimationManager;
    manager->autorelease();
    return manager;
}

AnimationManager::~AnimationManager() = default;

bool AnimationManager::addTimeline(const Timeline& timeline)
{
    // Both keys must be unique because both serve for lookup, and the searches below return the
    // first match.
    if (timelineById(timeline.id) || timelineNamed(timeline.name))
        return false;
    m_timelines.push_back(timeline);
    return true;
}

bool AnimationManager::setChainedTimeline(int id, int chainedId)
{
    // chainedId is stored unchecked. timelineEnded looks it up when the timeline ends and treats a
    // number without a timeline as no chain.
    for (auto& timeline : m_timelines) {
        if (timeline.id == id) {
            timeline.chainedId = chainedId;
            return true;
        }
    }
    return false;
}

// The result points into m_timelines, so it holds only until addTimeline next grows the vector.
// Code that calls out to others has to copy what it needs first, as timelineEnded does with the
// name.
const Timeline* AnimationManager::timelineById(int id) const
{
    for (const auto& timeline : m_timelines) {
        if (timeline.id == id)
            return &timeline;
    }
    return nullptr;
}

const Timeline* AnimationManager::timelineNamed(const std::string& name) const
{
    for (const auto& timeline : m_timelines) {
        if (timeline.name == name)
            return &timeline;
    }
    return nullptr;
}

// The reference points into m_nodes and may dangle once another node gets its entry. Finish with
// it before calling this again for a new node.
AnimatedNode& AnimationManager::animatedNodeFor(Node* node)
{
    for (auto& entry : m_nodes) {
        if (entry.node == node)
            return entry;
    }
    AnimatedNode entry;
    entry.node = node;
    // The root owns this manager, so a strong reference to it here would make a cycle that is
    // never freed. Other nodes are held, which keeps entry.node valid after they leave the tree.
    // The root must therefore be set before its entry is made.
    if (node != m_root)
        entry.keep = node;
    m_nodes.push_back(std::move(entry));
    return m_nodes.back();
}

const AnimatedNode* AnimationManager::findAnimatedNode(const Node* node) const
{
    for (const auto& entry : m_nodes) {
        if (entry.node == node)
            return &entry;
    }
    return nullptr;
}

const PropertyValue* AnimationManager::getBaseValue(const Node* node, PropertyKind kind) const
{
    const AnimatedNode* entry = findAnimatedNode(node);
    return entry ? entry->baseValue(kind) : nullptr;
}

const Timeline* AnimationManager::getRunningTimeline() const
{
    // timelineEnded clears the awaited number before it reports, so this gives null during the
    // callbacks even when a chain leaves getRunningTimelineId at the finished timeline.
    return m_awaitedId < 0 ? nullptr : timelineById(m_awaitedId);
}

void AnimationManager::runTimelineNamed(const std::string& name, float tweenDuration)
{
    const Timeline* timeline = timelineNamed(name);
    if (!timeline) {
        logMessage(LogPriority::Warn, logTag, "scene file '%s' has no timeline named '%s'; nothing runs", m_fileName.c_str(),
            name.c_str());
        return;
    }
    runTimeline(timeline->id, tweenDuration);
}

void AnimationManager::playOnLoad(int id)
{
    runTimeline(id, 0);
}

void AnimationManager::runTimeline(int id, float tweenDuration)
{
    const Timeline* timeline = timelineById(id);
    if (!timeline) {
        logMessage(LogPriority::Warn, logTag, "scene file '%s' has no timeline %d; nothing runs", m_fileName.c_str(), id);
        return;
    }
    if (!m_root) {
        logMessage(LogPriority::Warn, logTag, "scene file '%s' has no root node; timeline %d not run", m_fileName.c_str(), id);
        return;
    }
    // A negative duration counts as no tween: -0.5 becomes 0 and the starting values are set at
    // once.
    const float tween = std::max(tweenDuration, 0.0f);
    // Drops the completion call of the run being replaced, so an interrupted timeline is not
    // reported as completed.
    m_root->stopActionByTag(rootActionTag);
    m_runningId = id;
    for (auto& entry : m_nodes) {
        entry.node->stopActionByTag(nodeActionTag);
        std::vector<FiniteTimeAction*> parts;
        for (PropertyKind kind : entry.properties) {
            if (const AnimatedProperty* property = entry.property(id, kind)) {
                // The first value is applied now even if its keyframe comes later, and the
                // keyframe steps wait for the tween. With a tween of 0.5 s and a first keyframe at
                // 1 s, the value is reached at 0.5 s and held until 1.5 s. front() needs a
                // non-empty list, which the scene parser ensures.
                setAnimatedProperty(kind, entry.node, property->keyframes.front().value, tween);
                FiniteTimeAction* sequence = propertySequence(entry.node, *property, PlayDirection::Forward);
                if (sequence && tween > 0)
                    sequence = Sequence::create({ DelayTime::create(tween), sequence });
                if (sequence)
                    parts.push_back(sequence);
            } else if (const PropertyValue* base = entry.baseValue(kind)) {
                // Another timeline animates this property but this one does not, so it returns to
                // its base value instead of keeping what the last run left.
                setAnimatedProperty(kind, entry.node, *base, tween);
            }
        }
        if (!parts.empty()) {
            // One Spawn carries the sequences of all the node's properties, so a single tag is
            // enough to stop them at the next run.
            Action* action = Spawn::create(parts);
            action->setTag(nodeActionTag);
            entry.node->runAction(action);
        }
    }
    // The end is timed by the timeline's duration, not by the node actions: a duration of 2 s with
    // a tween of 0.5 s completes after 2.5 s. The separate tag matters when the root is animated
    // too, since stopping its node action must not stop this delay.
    Action* ending = Sequence::create({ DelayTime::create(timeline->duration + tween), completionCall(id) });
    ending->setTag(rootActionTag);
    m_root->runAction(ending);
    m_awaitedId = id;
}

void AnimationManager::setCompletedCallback(Ref* target, SelectorVoid selector)
{
    m_callbackCallable = nullptr;
    m_callbackTarget = target;
    m_callbackSelector = selector;
}

void AnimationManager::setCompletedCallback(std::function<void()> callable)
{
    m_callbackTarget = nullptr;
    m_callbackSelector = nullptr;
    m_callbackCallable = std::move(callable);
}

void AnimationManager::clearCompletedCallback()
{
    // The callable overload also clears target and selector, so an empty callable leaves nothing
    // to call.
    setCompletedCallback(std::function<void()>());
}

ActionInterval* AnimationManager::actionForProperty(Node* node, const AnimatedProperty& property, const Keyframe& from,
    const Keyframe& to) const
{
    // Values of different variant types cannot be blended, so such a pair gives no action and
    // propertySequence drops the step.
    if (property.kind == PropertyKind::Unknown || from.value.index() != to.value.index())
        return nullptr;
    if (property.kind == PropertyKind::Frame && !dynamic_cast<Sprite*>(node))
        return nullptr;
    // Reversed play passes the later keyframe first, so the difference can be negative: from 1.5 s
    // to 1 s still lasts 0.5 s.
    return PropertyTween::create(std::fabs(to.time - from.time), property.kind, from.value, to.value);
}

ActionInterval* AnimationManager::easedAction(ActionInterval* action, const KeyframeEasing& easing) const
{
    if (!action)
        return nullptr;
    const float rate = easing.rate > 0 ? easing.rate : defaultEasingRate(easing.kind);
    switch (easing.kind) {
    case EasingKind::Instant:
        return EaseInstant::create(action);
    case EasingKind::Linear:
        return action;
    case EasingKind::EaseIn:
        return EaseIn::create(action, rate);
    case EasingKind::EaseOut:
        return EaseOut::create(action, rate);
    case EasingKind::EaseInOut:
        return EaseInOut::create(action, rate);
    case EasingKind::ExponentialIn:
        return EaseExponentialIn::create(action);
    case EasingKind::ExponentialOut:
        return EaseExponentialOut::create(action);
    case EasingKind::ExponentialInOut:
        return EaseExponentialInOut::create(action);
    case EasingKind::SineIn:
        return EaseSineIn::create(action);
    case EasingKind::SineOut:
        return EaseSineOut::create(action);
    case EasingKind::SineInOut:
        return EaseSineInOut::create(action);
    case EasingKind::BackIn:
        return EaseBackIn::create(action);
    case EasingKind::BackOut:
        return EaseBackOut::create(action);
    case EasingKind::BackInOut:
        return EaseBackInOut::create(action);
    case EasingKind::BounceIn:
        return EaseBounceIn::create(action);
    case EasingKind::BounceOut:
        return EaseBounceOut::create(action);
    case EasingKind::BounceInOut:
        return EaseBounceInOut::create(action);
    case EasingKind::ElasticIn:
        return EaseElasticIn::create(action, rate);
    case EasingKind::ElasticOut:
        return EaseElasticOut::create(action, rate);
    case EasingKind::ElasticInOut:
        return EaseElasticInOut::create(action, rate);
    }
    return action;
}

FiniteTimeAction* AnimationManager::propertySequence(Node* node, const AnimatedProperty& property, PlayDirection direction) const
{
    const auto& keys = property.keyframes;
    // A single keyframe has no step to play; runTimeline has already put its value on the node.
    if (keys.size() < 2)
        return nullptr;
    std::vector<FiniteTimeAction*> steps;
    if (keys.front().time > 0)
        steps.push_back(DelayTime::create(keys.front().time));
    if (direction == PlayDirection::Forward) {
        for (std::size_t k = 0; k + 1 < keys.size(); ++k)
            steps.push_back(easedAction(actionForProperty(node, property, keys[k], keys[k + 1]), keys[k].easing));
    } else {
        for (std::size_t k = keys.size() - 1; k > 0; --k)
            steps.push_back(easedAction(actionForProperty(node, property, keys[k], keys[k - 1]), keys[k].easing));
    }
    std::erase(steps, nullptr);
    if (steps.empty())
        return nullptr;
    return Sequence::create(steps);
}

void AnimationManager::setAnimatedProperty(PropertyKind kind, Node* node, const PropertyValue& value, float tweenDuration)
{
    if (!node)
        return;
    if (tweenDuration > 0) {
        // The tween starts from what the node shows now. If that has another type than the target,
        // for example monostate for a property the node lacks, there is nothing to blend and the
        // value goes to applyNodeProperty directly.
        PropertyValue current = readNodeProperty(node, kind);
        if (current.index() == value.index()) {
            node->runAction(PropertyTween::create(tweenDuration, kind, current, value));
            return;
        }
    }
    applyNodeProperty(node, kind, value);
}

FiniteTimeAction* AnimationManager::completionCall(int timelineId)
{
    // The action holds a strong reference, so the manager outlives the pending call.
    RefPtr<AnimationManager> self(this);
    return CallFunc::create([self, timelineId] { self->timelineEnded(timelineId); });
}

void AnimationManager::timelineEnded(int timelineId)
{
    if (timelineId != m_awaitedId)
        return;
    const Timeline* timeline = timelineById(timelineId);
    if (!timeline)
        return;
    // The callback may remove the root from the stage (and with it, the last
    // reference to this manager); finish the handling first.
    RefPtr<AnimationManager> protector(this);
    RefPtr<Node> rootProtector(m_root);
    // A copy, because a callback that adds timelines could move the storage that the timeline
    // pointer refers to.
    const std::string name = timeline->name;
    const int chained = timelineById(timeline->chainedId) ? timeline->chainedId : -1;
    // Cleared before anything is reported, so a second call for the same run stops at the check
    // above. The running number stays set when a chain follows, because playback goes on.
    m_awaitedId = -1;
    if (chained < 0)
        m_runningId = -1;
    m_lastCompleted = name;
    // The locked owner keeps a delegate that is an engine object alive during the call, even if
    // the call drops its last other reference.
    if (RefPtr<Ref> owner = m_delegateOwner.lock(); AnimationManagerDelegate* delegate = getDelegate())
        delegate->timelineCompleted(this, name);
    if (m_callbackSelector) {
        if (RefPtr<Ref> target = m_callbackTarget.lock())
            (target.get()->*m_callbackSelector)();
    } else if (m_callbackCallable) {
        // The copy lets the callable replace or clear the stored callback while it is still
        // executing.
        auto callable = m_callbackCallable;
        callable();
    }
    if (chained >= 0)
        runTimeline(chained, 0);
}

} // namespace engine
