#pragma once
// Actions that happen at once: calls, visibility, placement, removal.

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

#include <functional>

namespace engine {

// Calls a stored callable, or a selector on a target (not retained; once it is destroyed the
// call does nothing), once per run.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callable); // autoreleased
    static CallFunc* create(Ref* target, SelectorVoid selector);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override { execute(); }
    // What the action does when it runs; subclasses replace it.
    virtual void execute();

protected:
    CallFunc() = default;
    std::function<void()> m_callable;
    WeakPtr<Ref> m_selectorTarget;
    SelectorVoid m_selector = nullptr;
};

// Calls a selector with the node the action runs on, or a callable taking it.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* target, SelectorNode selector); // autoreleased
    static CallFuncN* create(std::function<void(Node*)> callable);
    CallFuncN* clone() const override;
    void execute() override;

private:
    SelectorNode m_nodeSelector = nullptr;
    std::function<void(Node*)> m_nodeCallable;
};

class Show : public ActionInstant {
public:
    static Show* create(); // autoreleased
    Show* clone() const override;
    FiniteTimeAction* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create(); // autoreleased
    Hide* clone() const override;
    FiniteTimeAction* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create(); // autoreleased
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position); // autoreleased
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 m_position;
};

// Removes the node from its parent (with or without clean-up).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true); // autoreleased
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return clone(); }
    void update(float t) override;

private:
    bool m_cleanup = true;
};

} // namespace engine
