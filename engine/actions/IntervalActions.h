/*
 * Declares actions in two groups: those that write one property of a node from a progress value,
 * and those that own other actions and pass progress on to them. A create call fixes the settings,
 * startWithTarget captures the state of the run, and update or step applies it. Settings are kept
 * apart from run state, so clone copies the settings alone and a running action yields a fresh,
 * unstarted copy. A reverse may be null, and the combining actions that offer one pass that null
 * on.
 */
#pragma once
// Actions that change a node over a duration, and the ones that compose other actions.

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Moves by an offset from wherever the node stands at the start; also the base that does the
// moving for MoveTo.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta); // autoreleased
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // For MoveBy this is a setting; MoveTo works it out again at each start.
    Vec2 m_delta;
    Vec2 m_start;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position); // autoreleased
    MoveTo* clone() const override;
    // An end point alone does not tell where the move began, so there is nothing to go back to.
    // Sequence, Spawn and Repeat then return null from their own reverse too.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    const Vec2& getEndPosition() const { return m_end; }

private:
    Vec2 m_end;
};

// Brings the scale to fixed values, separately for x and y, so the two can end at different
// scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale); // autoreleased
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The end values in ScaleTo, but factors on the starting scale in ScaleBy.
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
    float m_deltaX = 0, m_deltaY = 0;
};

// Multiplies the starting scale. It shares ScaleTo's fields and update and differs in how the
// start works out the change.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale); // autoreleased
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
public:
    // Turns the short way round to `degrees`.
    static RotateTo* create(float duration, float degrees); // autoreleased
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Degrees. m_end is the setting; m_start and m_delta are set at each start, with m_delta
    // already chosen for the shorter way.
    float m_end = 0, m_start = 0, m_delta = 0;
};

// Turns by a signed amount that may be more than a full turn.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees); // autoreleased
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_delta = 0, m_start = 0;
};

// Goes from the opacity found at the start to a fixed one, unlike FadeIn and FadeOut, which fix
// both ends.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity); // autoreleased
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t m_end = 255, m_start = 255;
};

// From fully transparent to opaque, whatever the opacity at the start.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration); // autoreleased
    FadeIn* clone() const override;
    FiniteTimeAction* reverse() const override;
    void update(float t) override;
};

// From opaque to fully transparent.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration); // autoreleased
    FadeOut* clone() const override;
    FiniteTimeAction* reverse() const override;
    void update(float t) override;
};

// Goes from the colour found at the start to a fixed one, channel by channel.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue); // autoreleased
    static TintTo* create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_end, m_start;
};

// Adds signed amounts to the colour found at the start; each channel stays within 0 to 255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int red, int green, int blue); // autoreleased
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Plain ints, as a change can be negative, which a colour byte cannot hold.
    int m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_start;
};

// Changes nothing on the node; it takes up time, for example as a gap between two parts of a
// Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration); // autoreleased
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override { }
};

// One action after the other; instant actions in it run exactly once when reached.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions); // autoreleased; nulls skipped
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return m_actions; }

private:
    // Holds no nulls and is filled once by create; m_starts has one entry for each action, at the
    // same index.
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts;
    // The part that is running or next in line; equal to the number of actions once all have
    // ended.
    std::size_t m_index = 0;
    // True between the start and the stop of the part at m_index. Update also reads it after an
    // inner call to learn whether the sequence was stopped meanwhile.
    bool m_currentStarted = false;
};

// All actions at once; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions); // autoreleased; nulls skipped
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // One flag for each action, true once it has been stopped. Empty until the first start.
    std::vector<bool> m_finished;
};

// The inner action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times); // autoreleased
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> m_inner;
    // At least 1, as create raises a 0.
    unsigned m_times = 1;
    // Rounds completed in this run, from 0 up to m_times; set back to 0 at each start.
    unsigned m_done = 0;
};

// The inner action again and again until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action); // autoreleased
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Has no end of its own, so it must be stopped from outside. It derives from Action, not
    // ActionInterval, and so has no length to give to a Sequence or Spawn.
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    // An ActionInterval, because step needs its elapsed time and its length to carry the excess
    // into the next round.
    RefPtr<ActionInterval> m_inner;
};

// Turns the node in 3D around its centre: radius, angle about z and about x (degrees) with their changes.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
        float deltaAngleX); // autoreleased
    OrbitCamera* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Each value comes with its total change over the whole duration, not a rate per second.
    float m_radius = 1, m_deltaRadius = 0, m_angleZ = 0, m_deltaAngleZ = 0, m_angleX = 0, m_deltaAngleX = 0;
};

} // namespace engine
