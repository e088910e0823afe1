/*
 * Plays a scene file's timelines on its animated nodes. Keyframe sequences are prepared per file
 * name and direction, stored in the timeline cache and cloned for a run, so the stored ones stay
 * free for the next. animateProperty fixes speed, start percent and direction for the runTimeline
 * that follows; runTimeline then poses the nodes, starts their clones and puts a delayed
 * completion call on the root. Running actions are found again by tag when the speed changes, and
 * stopping clears both the running and the awaited timeline number.
 */
#include "TimelinePlayer.h"

#include "SceneFileGlobals.h"
#include "ccbDefault.h"

#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace {
constexpr const char* logTag = "TimelinePlayer";
}

TimelinePlayer* TimelinePlayer::create()
{
    auto* player = new TimelinePlayer;
    player->autorelease();
    return player;
}

TimelinePlayer::~TimelinePlayer()
{
    // The wrappers are not owned. rootGone clears the wrapper's root without calling
    // detachWrapper, so the list does not change during this loop, and the wrapper no longer
    // reaches this player through ani().
    for (ccbDefault* wrapper : m_wrappers)
        wrapper->rootGone();
}

void TimelinePlayer::attachWrapper(ccbDefault* wrapper)
{
    // Null and repeated wrappers are ignored, so a wrapper hears of the player's end once.
    if (wrapper && std::find(m_wrappers.begin(), m_wrappers.end(), wrapper) == m_wrappers.end())
        m_wrappers.push_back(wrapper);
}

void TimelinePlayer::detachWrapper(ccbDefault* wrapper)
{
    std::erase(m_wrappers, wrapper);
}

void TimelinePlayer::animateProperty(float speed, int start, bool reversed)
{
    m_speed = speed;
    // A reversed run ignores start: it has to begin at the last keyframe, which is where the
    // reversed sequences set off.
    m_startPercent = reversed ? 100 : start;
    m_prepared = nullptr;
    loadSequences(getFileName(), reversed);
}

void TimelinePlayer::loadSequences(const std::string& name, bool reversed)
{
    setFileName(name);
    // Both directions of one file need their own entry, because the direction is built into the
    // sequences: "a" plays forward and "a_r" backward.
    const std::string key = reversed ? name + "_r" : name;
    engine::Dictionary* cache = timelineCache();
    // A cached array may have been built by another player with the same file name, so runTimeline
    // matches its entries to nodes by position alone.
    if (auto* prepared = cache->get<engine::Array>(key)) {
        m_prepared = prepared;
        return;
    }
    m_prepared = buildPreparedActions(reversed);
    cache->setObject(m_prepared.get(), key);
}

// Makes one dictionary per animated node, in the order of getAnimatedNodes. A node that no
// timeline touches still gets an empty one, otherwise index n in runTimeline would point at
// another node's actions.
engine::Array* TimelinePlayer::buildPreparedActions(bool reversed) const
{
    const auto direction = reversed ? engine::PlayDirection::Reversed : engine::PlayDirection::Forward;
    auto* prepared = engine::Array::create();
    for (const auto& entry : getAnimatedNodes()) {
        auto* byTimeline = engine::Dictionary::create();
        for (const auto& timeline : getTimelines()) {
            const auto* properties = entry.propertiesIn(timeline.id);
            if (!properties)
                continue;
            auto* sequences = engine::Array::create();
            for (const auto& property : *properties) {
                // A property without a sequence is left out, so the array can be shorter than the
                // property list, or empty.
                if (engine::FiniteTimeAction* sequence = propertySequence(entry.node, property, direction))
                    sequences->addObject(sequence);
            }
            byTimeline->setObject(sequences, std::to_string(timeline.id));
        }
        prepared->addObject(byTimeline);
    }
    return prepared;
}

int TimelinePlayer::keyframeIndex(std::size_t keyframeCount, int startPercent)
{
    // The integer part of count / 100 × percent, less one; whole numbers keep
    // 100 % of three keyframes from landing on the second.
    const long long scaled = static_cast<long long>(keyframeCount) * startPercent;
    // The negative branch rounds down, as the positive one does by truncation. Ten keyframes at 50
    // give 500 / 100 - 1 = 4; three at 50 give 1 - 1 = 0; three at 100 give 2.
    const long long index = (scaled >= 0 ? scaled / 100 : -((-scaled + 99) / 100)) - 1;
    // Nothing below 0 leaves here, but a percent above 100 can pass the last keyframe: four at 150
    // give 5, which applyWantFrame holds to 3.
    return index < 1 ? 0 : static_cast<int>(index);
}

// Both early exits come before any state is changed, so a call with an unknown id leaves the
// present run as it was.
void TimelinePlayer::runTimeline(int id, float tweenDuration)
{
    const engine::Timeline* timeline = timelineById(id);
    if (!timeline) {
        engine::logMessage(engine::LogPriority::Warn, logTag, "scene file '%s' has no timeline %d; nothing runs",
            getFileName().c_str(), id);
        return;
    }
    engine::Node* root = getRootNode();
    if (!root) {
        engine::logMessage(engine::LogPriority::Warn, logTag, "scene file '%s' has no root; timeline %d not run",
            getFileName().c_str(), id);
        return;
    }
    // Without an earlier animateProperty the forward sequences are used, with the speed and start
    // percent the player has now.
    if (!m_prepared)
        loadSequences(getFileName(), false);
    // Has to precede the loop: applyWantFrame picks its keyframes by the running timeline number.
    setRunningTimeline(id);
    // The speed value stretches time: 2 gives a factor of 0.5, so the run takes twice as long.
    const float factor = 1.0f / m_speed;
    const std::string key = std::to_string(id);
    const auto& nodes = getAnimatedNodes();
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const engine::AnimatedNode& entry = nodes[n];
        const auto* properties = entry.propertiesIn(id);
        if (!properties)
            continue;
        int moving = 0;
        // Goes through the node's animated properties, not just those of this timeline; the others
        // return to their base value, so nothing of an earlier timeline's pose remains.
        for (engine::PropertyKind kind : entry.properties) {
            const engine::AnimatedProperty* property = entry.property(id, kind);
            applyWantFrame(entry, kind, tweenDuration, property ? keyframeIndex(property->keyframes.size(), m_startPercent) : 0);
            if (property && property->keyframes.size() > 1)
                ++moving;
        }
        // A single keyframe is fully shown by the pose. A start percent such as 40 gives a still
        // picture too, though the root still reports completion.
        if (moving == 0 || (m_startPercent != 0 && m_startPercent != 100))
            continue;
        auto* byTimeline = m_prepared ? m_prepared->at<engine::Dictionary>(n) : nullptr;
        auto* sequences = byTimeline ? byTimeline->get<engine::Array>(key) : nullptr;
        if (!sequences || sequences->empty()) {
            engine::logMessage(engine::LogPriority::Warn, logTag,
                "prepared actions of '%s' do not fit the file (node %zu, timeline %d); that node stays still",
                getFileName().c_str(), n, id);
            continue;
        }
        std::vector<engine::FiniteTimeAction*> parts;
        for (const auto& item : sequences->items()) {
            if (auto* sequence = dynamic_cast<engine::FiniteTimeAction*>(item.get()))
                parts.push_back(sequence);
        }
        // The clone runs in place of the cached sequences, which other runs and players share.
        engine::Action* run = engine::Speed::create(engine::Spawn::create(parts)->clone(), factor);
        run->setTag(nodeActionTag);
        entry.node->runAction(run);
    }
    // The delay sits under the same factor as the node actions, so both end together: a 2 second
    // timeline at speed 2 reports after 4 seconds.
    auto* ending = engine::Sequence::create(
        { engine::DelayTime::create(timeline->duration + tweenDuration), completionCall(id) });
    engine::Action* report = engine::Speed::create(ending, factor);
    report->setTag(rootActionTag);
    root->runAction(report);
    setAwaitedTimeline(id);
}

void TimelinePlayer::playOnLoad(int id)
{
    // Replaces whatever speed and start percent were set before.
    animateProperty(1.0f, 0, false);
    runTimeline(id, 0);
}

void TimelinePlayer::setWantFrame(engine::Node* node, engine::PropertyKind property, float tween, int index)
{
    if (const engine::AnimatedNode* entry = findAnimatedNode(node))
        applyWantFrame(*entry, property, tween, index);
}

void TimelinePlayer::applyWantFrame(const engine::AnimatedNode& entry, engine::PropertyKind property, float tween, int index)
{
    const engine::AnimatedProperty* animated = entry.property(getRunningTimelineId(), property);
    if (!animated || animated->keyframes.empty()) {
        if (const engine::PropertyValue* base = entry.baseValue(property))
            setAnimatedProperty(property, entry.node, *base, tween);
        return;
    }
    // The index is held to the keyframes present: -1 becomes 0, and 7 of three becomes 2. The
    // empty case has returned above, as size() - 1 would wrap around there.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), animated->keyframes.size() - 1);
    setAnimatedProperty(property, entry.node, animated->keyframes[at].value, tween);
}

void TimelinePlayer::setSpeed(float speed)
{
    m_speed = speed;
    const float factor = 1.0f / speed;
    // Nodes and root must get the same factor, or completion would come before or after the
    // visible end.
    for (const auto& entry : getAnimatedNodes()) {
        if (auto* running = dynamic_cast<engine::Speed*>(entry.node->getActionByTag(nodeActionTag)))
            running->setSpeed(factor);
    }
    if (engine::Node* root = getRootNode()) {
        if (auto* running = dynamic_cast<engine::Speed*>(root->getActionByTag(rootActionTag)))
            running->setSpeed(factor);
    }
}

void TimelinePlayer::stopAnimationCCB()
{
    // The completion action runs on the root, so a stopped run does not report its end. Other
    // actions of the root stop as well, whatever its tag.
    if (engine::Node* root = getRootNode())
        root->stopAllActions();
    setRunningTimeline(-1);
    setAwaitedTimeline(-1);
    for (const auto& entry : getAnimatedNodes()) {
        if (entry.node->getTag() < keepActionsFromTag)
            entry.node->stopAllActions();
    }
}

void TimelinePlayer::pauseAnimationCCB()
{
    // The running timeline number is kept, so resuming carries on from the same point. Scheduled
    // callbacks of these nodes pause along with their actions.
    if (engine::Node* root = getRootNode())
        root->pauseSchedulerAndActions();
    for (const auto& entry : getAnimatedNodes())
        entry.node->pauseSchedulerAndActions();
}

void TimelinePlayer::resumeAnimationCCB()
{
    for (const auto& entry : getAnimatedNodes())
        entry.node->resumeSchedulerAndActions();
    if (engine::Node* root = getRootNode())
        root->resumeSchedulerAndActions();
}
