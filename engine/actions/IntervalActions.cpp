/*
 * Builds the timed actions that move, scale, rotate, fade, tint or orbit a node, and the ones that
 * chain, overlap or repeat other actions. An action is made by create(), bound to a node by
 * startWithTarget(), which reads whatever starting state it needs, and then driven by update(t)
 * with t as the share of its duration, 1 being the end. The simple actions compute an absolute
 * value from t, so skipped frames cost no accuracy. The composites turn their own t into a local t
 * for their parts, start a part before updating it, and look at their state again after a part's
 * update, because that update may have stopped the whole composite.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame steps rarely add up exactly (three steps of 0.1 s fall short of 0.3 s
// in floating point); a part this close to its end counts as ended.
constexpr float tolerance = 1e-5f;

// Gives the creating reference to the autorelease pool, so the caller of a create() owns nothing.
// Whoever keeps the action past the next drain of the pool must hold a reference, as the
// composites do through RefPtr.
template<typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

// Rounds to the nearest step instead of truncating: 0 to 255 at t = 0.5 gives 127.5 and so 128.
// The clamp comes before the cast because a t outside 0..1 could leave the byte range and wrap.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t)
{
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Null entries are dropped here, so the composites can walk their parts without a null check.
std::vector<RefPtr<FiniteTimeAction>> holdAll(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<RefPtr<FiniteTimeAction>> held;
    for (FiniteTimeAction* action : actions) {
        if (action)
            held.emplace_back(action);
    }
    return held;
}

// The copies come back as plain pointers whose references belong to the pool. They have to go
// straight into a create(), which takes references of its own.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions)
        copies.push_back(action->clone());
    return copies;
}
}

// MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* action = new MoveBy;
    action->initWithDuration(duration);
    action->m_delta = delta;
    return autoreleased(action);
}

MoveBy* MoveBy::clone() const
{
    return create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const
{
    return create(m_duration, -m_delta);
}

// The start is read here and not in create(), so one action object can run again from wherever the
// node stands by then, which Repeat relies on.
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// Sets the position outright from the recorded start. Two moves running on one node therefore do
// not add up: the one updated last in a frame wins.
void MoveBy::update(float t)
{
    if (m_target)
        m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* action = new MoveTo;
    action->initWithDuration(duration);
    action->m_end = position;
    return autoreleased(action);
}

MoveTo* MoveTo::clone() const
{
    return create(m_duration, m_end);
}

// The base call must come first, since it records m_start. With the delta worked out from it,
// MoveBy::update does the rest.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

// ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo;
    action->initWithDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    return autoreleased(action);
}

ScaleTo* ScaleTo::clone() const
{
    return create(m_duration, m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t)
{
    if (!m_target)
        return;
    m_target->setScaleX(m_startX + m_deltaX * t);
    m_target->setScaleY(m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleBy;
    action->initWithDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    return autoreleased(action);
}

ScaleBy* ScaleBy::clone() const
{
    return create(m_duration, m_endX, m_endY);
}

// The inverse factor undoes the scaling: 4 becomes 0.25. A factor of 0 has no inverse and stays 0,
// which avoids the division by zero.
ScaleBy* ScaleBy::reverse() const
{
    return create(m_duration, m_endX != 0 ? 1 / m_endX : 0, m_endY != 0 ? 1 / m_endY : 0);
}

// In this class m_endX and m_endY hold factors, not final scales, so the deltas that ScaleTo
// computes are replaced. With a start of 2 and a factor of 3, ScaleTo leaves 3 - 2 = 1; the right
// delta is 2 * 3 - 2 = 4, which ends at 6.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo;
    action->initWithDuration(duration);
    action->m_end = degrees;
    return autoreleased(action);
}

RotateTo* RotateTo::clone() const
{
    return create(m_duration, m_end);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Whole turns already on the node are dropped, or they would be unwound on the way. fmod keeps
    // the sign, so -370 becomes -10.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_delta = m_end - m_start;
    // A difference of more than half a turn goes the other way round. From 350 to 10 the delta is
    // -340, which becomes 20, so the node ends at 370, the same heading as 10.
    if (m_delta > 180)
        m_delta -= 360;
    if (m_delta < -180)
        m_delta += 360;
}

void RotateTo::update(float t)
{
    if (m_target)
        m_target->setRotation(m_start + m_delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new RotateBy;
    action->initWithDuration(duration);
    action->m_delta = degrees;
    return autoreleased(action);
}

RotateBy* RotateBy::clone() const
{
    return create(m_duration, m_delta);
}

RotateBy* RotateBy::reverse() const
{
    return create(m_duration, -m_delta);
}

// Unlike RotateTo, neither the start nor the delta is reduced to one turn, so a delta of 720 spins
// the node twice.
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (m_target)
        m_target->setRotation(m_start + m_delta * t);
}

// Fades

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    auto* action = new FadeTo;
    action->initWithDuration(duration);
    action->m_end = opacity;
    return autoreleased(action);
}

FadeTo* FadeTo::clone() const
{
    return create(m_duration, m_end);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target)
        m_target->setOpacity(lerpByte(m_start, m_end, t));
}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn;
    action->initWithDuration(duration);
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const
{
    return create(m_duration);
}

FiniteTimeAction* FadeIn::reverse() const
{
    return FadeOut::create(m_duration);
}

// Runs from 0 whatever opacity the node had, so a half-visible node jumps to transparent at the
// first update. FadeOut likewise jumps to 255.
void FadeIn::update(float t)
{
    if (m_target)
        m_target->setOpacity(lerpByte(0, 255, t));
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut;
    action->initWithDuration(duration);
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const
{
    return create(m_duration);
}

FiniteTimeAction* FadeOut::reverse() const
{
    return FadeIn::create(m_duration);
}

void FadeOut::update(float t)
{
    if (m_target)
        m_target->setOpacity(lerpByte(255, 0, t));
}

// Tints

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto* action = new TintTo;
    action->initWithDuration(duration);
    action->m_end = { red, green, blue };
    return autoreleased(action);
}

TintTo* TintTo::clone() const
{
    return create(m_duration, m_end);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t)
{
    if (m_target)
        m_target->setColor({ lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t), lerpByte(m_start.b, m_end.b, t) });
}

TintBy* TintBy::create(float duration, int red, int green, int blue)
{
    auto* action = new TintBy;
    action->initWithDuration(duration);
    action->m_dr = red;
    action->m_dg = green;
    action->m_db = blue;
    return autoreleased(action);
}

TintBy* TintBy::clone() const
{
    return create(m_duration, m_dr, m_dg, m_db);
}

TintBy* TintBy::reverse() const
{
    return create(m_duration, -m_dr, -m_dg, -m_db);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float t)
{
    if (!m_target)
        return;
    // The deltas are signed ints, so a channel can go down as well as up, and the sum is clipped
    // to the byte range: 200 with a delta of 100 reaches 250 at t = 0.5 and stays at 255 from t =
    // 0.55 on.
    auto channel = [t](std::uint8_t start, int delta) {
        return static_cast<std::uint8_t>(
            std::clamp(std::lround(static_cast<float>(start) + static_cast<float>(delta) * t), 0L, 255L));
    };
    m_target->setColor({ channel(m_start.r, m_dr), channel(m_start.g, m_dg), channel(m_start.b, m_db) });
}

// DelayTime

DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime;
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const
{
    return create(m_duration);
}

// Waiting has no direction, so the reverse is an equal delay. It must not be null, or a Sequence
// holding a delay could not be reversed.
DelayTime* DelayTime::reverse() const
{
    return create(m_duration);
}

// Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* action = new Sequence;
    action->m_actions = holdAll(actions);
    // m_starts[i] is the time at which part i begins, the sum of the durations before it. Parts of
    // 1, 0.5 and 2 seconds give 0, 1 and 1.5, and a total of 3.5. It is filled from the list
    // already rid of nulls, so both vectors share their indices.
    float total = 0;
    for (const auto& inner : action->m_actions) {
        action->m_starts.push_back(total);
        total += inner->getDuration();
    }
    action->initWithDuration(total);
    return autoreleased(action);
}

Sequence* Sequence::clone() const
{
    return create(clones(m_actions));
}

// Reverses each part and their order, so A, B becomes B reversed, then A reversed. One part
// without a reverse makes the whole result null, and callers must check for that.
Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* inner = (*it)->reverse();
        if (!inner)
            return nullptr;
        reversed.push_back(inner);
    }
    return create(reversed);
}

// No part is started yet. update() starts each one when its turn comes, because a part reads the
// node's state at its start and that has to include what the parts before it did.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_index = 0;
    m_currentStarted = false;
}

// Only the part under way is stopped: earlier ones were stopped as they ended, later ones never
// started. Clearing m_currentStarted also tells an update() further up the call stack that the
// sequence was stopped from inside.
void Sequence::stop()
{
    if (m_currentStarted && m_index < m_actions.size())
        m_actions[m_index]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    Node* target = m_target.get();
    const float now = t * m_duration;
    while (m_target && m_index < m_actions.size()) {
        FiniteTimeAction* current = m_actions[m_index].get();
        if (!m_currentStarted) {
            current->startWithTarget(target);
            m_currentStarted = true;
        }
        const float start = m_starts[m_index];
        const float length = current->getDuration();
        // At t >= 1 the remaining parts all run to their end, whatever rounding left in now. A
        // part of no length ends here as soon as it is reached, with a single update(1).
        if (t >= 1 || now + tolerance >= start + length) {
            current->update(1);
            // The inner action may have stopped this sequence (say, a call that stops all actions).
            if (!m_currentStarted || !m_target)
                return;
            current->stop();
            ++m_index;
            m_currentStarted = false;
            continue;
        }
        // The clamp matters just after a part that ended early within the tolerance: now may then
        // lie slightly before this part's start, and the share would be negative.
        current->update(length > 0 ? std::clamp((now - start) / length, 0.0f, 1.0f) : 1.0f);
        return;
    }
}

// Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* action = new Spawn;
    action->m_actions = holdAll(actions);
    float longest = 0;
    for (const auto& inner : action->m_actions)
        longest = std::max(longest, inner->getDuration());
    action->initWithDuration(longest);
    return autoreleased(action);
}

Spawn* Spawn::clone() const
{
    return create(clones(m_actions));
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& inner : m_actions) {
        FiniteTimeAction* back = inner->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

// All parts start together and so read the same state of the node. The flags are reset first, as
// update() and stop() index them by part.
void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (auto& inner : m_actions)
        inner->startWithTarget(target);
}

// Parts that ended earlier were already stopped by update() and are left alone. Before the first
// start m_finished is empty, so no part is touched. Marking all of them finished keeps an update()
// still on the stack from stopping a part twice.
void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (i < m_finished.size() && !m_finished[i])
            m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

// Each part runs on its own length within the longest one. With parts of 1 and 2 seconds and t =
// 0.25, now is 0.5, and they get 0.5 and 0.25. The shorter part is stopped at t = 0.5 while the
// other goes on.
void Spawn::update(float t)
{
    const float now = t * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i])
            continue;
        const float length = m_actions[i]->getDuration();
        float local = length > 0 ? std::clamp(now / length, 0.0f, 1.0f) : 1.0f;
        // now / length can round to just under 1 for the longest part, which would then never be
        // marked finished.
        if (t >= 1)
            local = 1;
        m_actions[i]->update(local);
        if (local >= 1 && m_target && !m_finished[i]) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    // Zero times counts as one. A null action gives a duration of 0, and isDone() is then true
    // from the beginning.
    auto* repeat = new Repeat;
    repeat->m_inner = action;
    repeat->m_times = std::max(times, 1u);
    repeat->initWithDuration(action ? action->getDuration() * static_cast<float>(repeat->m_times) : 0);
    return autoreleased(repeat);
}

Repeat* Repeat::clone() const
{
    return create(m_inner ? m_inner->clone() : nullptr, m_times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = m_inner ? m_inner->reverse() : nullptr;
    return back ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_inner)
        m_inner->startWithTarget(target);
}

// Once m_done has reached m_times, update() has already stopped the inner action after its last
// round.
void Repeat::stop()
{
    if (m_inner && m_done < m_times)
        m_inner->stop();
    ActionInterval::stop();
}

// Counts finished rounds instead of elapsed time, so rounding in the clock cannot end the action
// before its last round has had its update(1).
bool Repeat::isDone() const
{
    return !m_inner || m_done >= m_times;
}

// Closes every round that t has passed, then places the inner action within the current one. With
// 3 times and t = 0.5, cycles is 1.5: round one ends, the inner action restarts, and it gets 0.5.
// The restart makes it read the node again, so a MoveBy goes on from where the last round left it.
void Repeat::update(float t)
{
    if (!m_inner)
        return;
    Node* target = m_target.get();
    const float cycles = t * static_cast<float>(m_times);
    while (m_target && m_done < m_times && (t >= 1 || cycles + tolerance >= static_cast<float>(m_done + 1))) {
        m_inner->update(1);
        // A cleared m_target means the inner update stopped this action, and stop() has already
        // dealt with the inner one.
        if (!m_target)
            return;
        m_inner->stop();
        ++m_done;
        if (m_done < m_times)
            m_inner->startWithTarget(target);
    }
    if (m_target && m_done < m_times)
        m_inner->update(std::clamp(cycles - static_cast<float>(m_done), 0.0f, 1.0f));
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* repeat = new RepeatForever;
    repeat->m_inner = action;
    return autoreleased(repeat);
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner ? m_inner->clone() : nullptr);
}

// Calls Action directly, as there is no total duration to keep. The inner action counts its own
// time, and step() is passed on to it whole.
void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_inner)
        m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!m_inner || !m_target)
        return;
    Node* target = m_target.get();
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone())
        return;
    // Carry the time past the end into the next round; a round of no length
    // runs once per frame instead of looping here for ever.
    float overflow = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(target);
    // fmod keeps the carried time within one round: with a duration of 1 and 2.25 seconds left
    // over, the new round is advanced by 0.25.
    if (m_inner->getDuration() > 0 && overflow > 0)
        m_inner->step(std::fmod(overflow, m_inner->getDuration()));
}

// OrbitCamera

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
    float deltaAngleX)
{
    auto* action = new OrbitCamera;
    action->initWithDuration(duration);
    action->m_radius = radius;
    action->m_deltaRadius = deltaRadius;
    action->m_angleZ = angleZ;
    action->m_deltaAngleZ = deltaAngleZ;
    action->m_angleX = angleX;
    action->m_deltaAngleX = deltaAngleX;
    return autoreleased(action);
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(m_duration, m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ, m_angleX, m_deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    target->orbit().active = true;
    target->noteChange();
}

// Radius and angles come from the values given to create(), not from the node, so the orbit begins
// at those values whatever the node had before. noteChange() follows the writes because they go
// straight into the node's orbit state.
void OrbitCamera::update(float t)
{
    if (!m_target)
        return;
    OrbitState& orbit = m_target->orbit();
    orbit.radius = m_radius + m_deltaRadius * t;
    orbit.angleZ = m_angleZ + m_deltaAngleZ * t;
    orbit.angleX = m_angleX + m_deltaAngleX * t;
    orbit.active = true;
    m_target->noteChange();
}

} // namespace engine
