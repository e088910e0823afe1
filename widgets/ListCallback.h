#pragma once
// One way for a list to call its owner: a member selector on a target it does not own, or a stored callable.

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

#include <functional>

namespace engine {
class Node;
}

class ListCallback {
public:
    ListCallback() = default;
    // A null target or selector makes an empty callback.
    ListCallback(engine::Ref* target, engine::SelectorNode selector);
    ListCallback(engine::Ref* target, engine::SelectorFloat selector);
    explicit ListCallback(std::function<void()> callable);

    // Whether a call would reach anything: a living target with its selector, or a callable.
    explicit operator bool() const;
    // A node selector gets `node`, a float selector `dt`, the callable neither. The target
    // is kept alive for the time of the call; a destroyed target is not called.
    void operator()(engine::Node* node, float dt = 0) const;

    // For the scheduler: the living target of a float selector, and the selector; else nulls.
    engine::Ref* scheduledTarget() const;
    engine::SelectorFloat scheduledSelector() const;

private:
    engine::WeakPtr<engine::Ref> m_target;
    engine::SelectorNode m_nodeSelector = nullptr;
    engine::SelectorFloat m_floatSelector = nullptr;
    std::function<void()> m_callable;
};
