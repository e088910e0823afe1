#pragma once
// An instant action that runs a stored callable: how a sequence of actions ends in a closure.

#include "engine/actions/InstantActions.h"

#include <functional>

class CallFuncCustom : public engine::CallFunc {
public:
    // autoreleased; holds a copy of `callable`, which must not be empty.
    static CallFuncCustom* create(std::function<void()> callable);
    ~CallFuncCustom() override;
    // A copy runs the same callable (sequences are copied before they run).
    CallFuncCustom* clone() const override;
    void execute() override;

private:
    CallFuncCustom() = default;
    std::function<void()> m_function;
};
