#pragma once
// Base classes of actions: something a node does over time, stepped by the action manager.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int invalidTag = -1;

    // A fresh, unstarted copy (autoreleased). Actions are templates: running
    // one twice needs a copy.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // dt in seconds since the last step.
    virtual void step(float dt) { }
    // t in [0, 1]: the fraction of the action's time that has passed.
    virtual void update(float t) { }

    // The node the action runs on; not retained, and null once the node is destroyed.
    Node* getTarget() const { return m_target.get(); }
    Node* getOriginalTarget() const { return m_originalTarget.get(); }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    WeakPtr<Node> m_target;
    WeakPtr<Node> m_originalTarget;
    int m_tag = invalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The action played backwards (autoreleased); null when it has no reverse.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float m_duration = 0;
};

// Runs over its duration; update(t) gets the elapsed fraction.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }
    ActionInterval* clone() const override = 0;

protected:
    void initWithDuration(float duration);
    float m_elapsed = 0;
};

// Done at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1); }
    ActionInstant* clone() const override = 0;
};

// Plays its inner action at a speed factor; the factor can change in flight.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* inner, float speed); // autoreleased
    Speed* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
    float m_speed = 1;
};

} // namespace engine
