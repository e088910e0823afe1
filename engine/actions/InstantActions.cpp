/*
 * Carries out actions that finish in one step: ActionInstant::step calls update, which either
 * changes the target node or, for CallFunc and CallFuncN, goes on to the virtual execute.
 * Factories and clones return autoreleased objects, so a caller that keeps one must retain it.
 * Clones take over the settings, but not the target or the tag.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Returns the concrete type, so each factory can create, release and return its action in one
// expression.
template<typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}
}

CallFunc* CallFunc::create(std::function<void()> callable)
{
    auto* action = new CallFunc;
    action->m_callable = std::move(callable);
    return autoreleased(action);
}

CallFunc* CallFunc::create(Ref* target, SelectorVoid selector)
{
    auto* action = new CallFunc;
    action->m_selectorTarget = target;
    action->m_selector = selector;
    return autoreleased(action);
}

// The callable is copied with its captures: values become separate, while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const
{
    auto* action = new CallFunc;
    action->m_callable = m_callable;
    action->m_selectorTarget = m_selectorTarget;
    action->m_selector = m_selector;
    return autoreleased(action);
}

void CallFunc::execute()
{
    // Keep this action alive through the call: the callable may stop it.
    RefPtr<CallFunc> protector(this);
    // A selector takes precedence over a callable. If its target is gone, the action does nothing.
    if (m_selector) {
        if (RefPtr<Ref> target = m_selectorTarget.lock())
            (target.get()->*m_selector)();
        return;
    }
    if (m_callable) {
        // A copy is called, so changes a mutable callable makes to its own captured values are
        // lost after the run.
        auto callable = m_callable;
        callable();
    }
}

CallFuncN* CallFuncN::create(Ref* target, SelectorNode selector)
{
    auto* action = new CallFuncN;
    action->m_selectorTarget = target;
    action->m_nodeSelector = selector;
    return autoreleased(action);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callable)
{
    auto* action = new CallFuncN;
    action->m_nodeCallable = std::move(callable);
    return autoreleased(action);
}

// The callable and plain selector inherited from CallFunc are not copied, because this class's
// execute never reads them.
CallFuncN* CallFuncN::clone() const
{
    auto* action = new CallFuncN;
    action->m_selectorTarget = m_selectorTarget;
    action->m_nodeSelector = m_nodeSelector;
    action->m_nodeCallable = m_nodeCallable;
    return autoreleased(action);
}

void CallFuncN::execute()
{
    RefPtr<CallFuncN> protector(this);
    // Null if the action was not started, was stopped, or its node is destroyed; it is passed on
    // as it is, so receivers must allow for that.
    Node* node = m_target.get();
    if (m_nodeSelector) {
        if (RefPtr<Ref> target = m_selectorTarget.lock())
            (target.get()->*m_nodeSelector)(node);
        return;
    }
    if (m_nodeCallable) {
        auto callable = m_nodeCallable;
        callable(node);
    }
}

Show* Show::create()
{
    return autoreleased(new Show);
}

Show* Show::clone() const
{
    return create();
}

// The reverse hides the node whatever its visibility was before Show ran; no earlier state is
// recorded.
FiniteTimeAction* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float t)
{
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create()
{
    return autoreleased(new Hide);
}

Hide* Hide::clone() const
{
    return create();
}

FiniteTimeAction* Hide::reverse() const
{
    return Show::create();
}

void Hide::update(float t)
{
    if (m_target)
        m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility);
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

void ToggleVisibility::update(float t)
{
    // The outcome depends on the visibility at the moment of running, so running it twice restores
    // the state.
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position)
{
    auto* action = new Place;
    action->m_position = position;
    return autoreleased(action);
}

Place* Place::clone() const
{
    return create(m_position);
}

// The old position is not saved, and Place keeps the inherited reverse, which returns null.
void Place::update(float t)
{
    if (m_target)
        m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf;
    action->m_cleanup = cleanup;
    return autoreleased(action);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(m_cleanup);
}

void RemoveSelf::update(float t)
{
    // Removal may drop the node's last reference unless the caller holds one, as
    // ActionManager::update does, so nothing here touches the node afterwards.
    if (m_target)
        m_target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine
