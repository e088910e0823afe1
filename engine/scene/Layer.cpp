/*
 * Keeps a node's touch and key registrations in step with its time on the stage. The flags hold
 * what is wanted, and the dispatchers hear of it only while the layer runs: onEnter registers what
 * is enabled, onExit removes it, and the setters act at once only in between. Touch registration
 * goes through the virtual registerWithTouchDispatcher each time, so an override applies to all of
 * these paths.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer;
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init()
{
    // The layer's origin lands on its position, while scaling and turning still happen about its
    // centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(Director::get().getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    Director::get().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    // Off the stage the flag alone is stored; onEnter acts on it later.
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::get().getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning())
        Director::get().getTouchDispatcher().setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning())
        registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        Director::get().getKeyDispatcher().addDelegate(this);
    else
        Director::get().getKeyDispatcher().removeDelegate(this);
}

void Layer::onEnter()
{
    // Registered before Node::onEnter, which enters the children, so a parent layer registers
    // ahead of the layers below it.
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        Director::get().getKeyDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (m_touchEnabled)
        Director::get().getTouchDispatcher().removeDelegate(this);
    if (m_keypadEnabled)
        Director::get().getKeyDispatcher().removeDelegate(this);
    Node::onExit();
}

} // namespace engine
