/*
 * Turns touches on a node into control events for registered targets and handlers, and keeps its
 * title, colour, background and size matched to its state. The dispatcher calls the touch methods
 * between onEnter and onExit; they update m_pushed and m_highlighted first, then send the event.
 * getState reduces the flags to one state, and needsLayout uses that state to pick the looks.
 * Setters that change a flag or a look end in needsLayout, which needs m_title, so initWithTitle
 * must have succeeded before any of them runs.
 */
#include "engine/ui/ControlButton.h"

#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/text/FontFace.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float marginX = 12;
constexpr float marginY = 2;
constexpr float zoomFactor = 1.1f;
}

// Returns nullptr when there is no title. The result is autoreleased, so a caller that wants to
// keep it must retain it or add it to a parent.
ControlButton* ControlButton::create(LabelTTF* title, Scale9Sprite* background)
{
    auto* button = new ControlButton;
    if (!button->initWithTitle(title, background)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

ControlButton* ControlButton::create(Scale9Sprite* background)
{
    return create(LabelTTF::create("", FontFace::shippedFont, 30), background);
}

ControlButton* ControlButton::create()
{
    return create(LabelTTF::create("", FontFace::shippedFont, 30), Scale9Sprite::create());
}

ControlButton::~ControlButton()
{
    if (m_registered)
        Director::get().getTouchDispatcher().removeDelegate(this);
}

bool ControlButton::initWithTitle(LabelTTF* title, Scale9Sprite* background)
{
    if (!title)
        return false;
    init();
    setAnchorPoint({ 0.5f, 0.5f });
    // The title is stored before the background is set, because setBackgroundSpriteForState runs
    // needsLayout, which dereferences m_title.
    m_title = title;
    m_title->setAnchorPoint({ 0.5f, 0.5f });
    addChild(title, 1);
    // The Normal entries are the fallback for states without their own title or colour.
    m_titles[ControlState::Normal] = title->getString();
    m_titleColors[ControlState::Normal] = title->getColor();
    if (background)
        setBackgroundSpriteForState(background, ControlState::Normal);
    needsLayout();
    return true;
}

void ControlButton::addTargetWithActionForControlEvents(Ref* target, SelectorNode selector, ControlEvent events)
{
    if (!target || !selector)
        return;
    m_targets.push_back({ target, selector, {}, static_cast<unsigned>(events) });
}

// Clears only the given event bits. A target added for TouchDown and TouchUpInside has events 1 +
// 32 = 33; removing TouchDown leaves 32 and the entry stays, and removing TouchUpInside as well
// leaves 0 and the entry is erased. A null selector matches every selector of the target.
void ControlButton::removeTargetWithActionForControlEvents(Ref* target, SelectorNode selector, ControlEvent events)
{
    for (Target& t : m_targets) {
        if (t.target == target && (!selector || t.selector == selector))
            t.events &= ~static_cast<unsigned>(events);
    }
    std::erase_if(m_targets, [](const Target& t) { return t.events == 0; });
}

void ControlButton::addHandlerForControlEvents(std::function<void(Node*)> handler, ControlEvent events)
{
    if (handler)
        m_targets.push_back({ nullptr, nullptr, std::move(handler), static_cast<unsigned>(events) });
}

void ControlButton::sendActionsForControlEvents(ControlEvent events)
{
    RefPtr<ControlButton> keep(this); // a handler may remove the button
    // The loop walks a copy, since a handler may add or remove targets and so invalidate iterators
    // into m_targets. A target removed during the send is therefore still called this time, and
    // one added waits for the next event.
    std::vector<Target> targets = m_targets;
    for (const Target& t : targets) {
        if (!(t.events & static_cast<unsigned>(events)))
            continue;
        // An entry whose target was once set but has since died is skipped. The lock holds a
        // living target through its own call.
        if (t.target.wasSet()) {
            if (RefPtr<Ref> target = t.target.lock())
                (target.get()->*t.selector)(this);
        } else if (t.handler) {
            t.handler(this);
        }
    }
}

// The order of the checks is the priority: a disabled button looks disabled even if it is also
// selected, and a highlight covers the selection while a finger is down.
ControlState ControlButton::getState() const
{
    if (!m_enabled)
        return ControlState::Disabled;
    if (m_highlighted)
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

void ControlButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // With m_pushed cleared, the end of a touch already in progress sends no event.
    if (!enabled) {
        m_pushed = false;
        m_highlighted = false;
    }
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted)
{
    // Without this return a second highlight would save the zoomed scale as the original: 1
    // becomes 1.1, then 1.21, and the release would restore 1.1 instead of 1.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    if (m_zoomOnTouchDown) {
        if (highlighted) {
            m_scaleBeforeZoom = getScale();
            setScale(m_scaleBeforeZoom * zoomFactor);
        } else {
            setScale(m_scaleBeforeZoom);
        }
    }
    needsLayout();
}

void ControlButton::setSelected(bool selected)
{
    m_selected = selected;
    needsLayout();
}

void ControlButton::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    // An unregistered button only stores the value; onEnter passes it on when it registers.
    if (m_registered)
        Director::get().getTouchDispatcher().setPriority(priority, this);
}

void ControlButton::setTitleForState(const std::string& title, ControlState state)
{
    m_titles[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const
{
    if (auto found = m_titles.find(state); found != m_titles.end())
        return found->second;
    auto normal = m_titles.find(ControlState::Normal);
    return normal == m_titles.end() ? std::string() : normal->second;
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state)
{
    m_titleColors[state] = color;
    needsLayout();
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state)
{
    // The state's old sprite leaves the tree before it is replaced, or it would remain a child
    // that needsLayout no longer hides.
    if (auto found = m_backgrounds.find(state); found != m_backgrounds.end() && found->second) {
        if (m_shownBackground == found->second.get())
            m_shownBackground = nullptr;
        found->second->removeFromParentAndCleanup(true);
    }
    if (!sprite) {
        m_backgrounds.erase(state);
    } else {
        m_backgrounds[state] = sprite;
        sprite->setAnchorPoint({ 0.5f, 0.5f });
        // Starts hidden; needsLayout shows it if it belongs to the current state.
        sprite->setVisible(false);
        addChild(sprite, -1);
    }
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const
{
    if (auto found = m_backgrounds.find(state); found != m_backgrounds.end())
        return found->second.get();
    auto normal = m_backgrounds.find(ControlState::Normal);
    return normal == m_backgrounds.end() ? nullptr : normal->second.get();
}

Scale9Sprite* ControlButton::getBackgroundSprite() const
{
    return getBackgroundSpriteForState(getState());
}

void ControlButton::setPreferredSize(const Size& size)
{
    m_preferredSize = size;
    needsLayout();
}

// Applies the current state's looks, then sizes the button and centres its parts. The title string
// is set before its content size is read, because the size depends on it.
void ControlButton::needsLayout()
{
    ControlState state = getState();
    m_title->setString(getTitleForState(state));
    auto color = m_titleColors.find(state);
    if (color == m_titleColors.end())
        color = m_titleColors.find(ControlState::Normal);
    if (color != m_titleColors.end())
        m_title->setColor(color->second);

    Scale9Sprite* background = getBackgroundSpriteForState(state);
    Size size = m_preferredSize;
    // One side at zero or less makes both sides automatic. A 100 by 30 title gets margins to
    // become 124 by 34; with a 150 by 20 picture the button is 150 by 34, the larger value on each
    // axis. A title side of zero gets no margin.
    if (size.width <= 0 || size.height <= 0) {
        Size title = m_title->getContentSize();
        Size picture = background ? background->getOriginalSize() : Size();
        size.width = std::max(title.width > 0 ? title.width + 2 * marginX : 0.0f, picture.width);
        size.height = std::max(title.height > 0 ? title.height + 2 * marginY : 0.0f, picture.height);
    }
    setContentSize(size);
    m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
    // All sprites are hidden first, as the one from the previous state may still be showing.
    for (auto& [s, sprite] : m_backgrounds)
        sprite->setVisible(false);
    m_shownBackground = background;
    if (background) {
        background->setVisible(true);
        background->setPreferredSize(size);
        background->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

bool ControlButton::isTouchInside(const Touch* touch) const
{
    Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(point);
}

void ControlButton::onEnter()
{
    Node::onEnter();
    if (!m_registered) {
        Director::get().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority, true);
        m_registered = true;
    }
}

void ControlButton::onExit()
{
    if (m_registered) {
        Director::get().getTouchDispatcher().removeDelegate(this);
        m_registered = false;
    }
    // Leaving the scene ends the press without an event, and dropping the highlight restores the
    // scale saved before the zoom.
    m_pushed = false;
    setHighlighted(false);
    Node::onExit();
}

bool ControlButton::touchBegan(Touch* touch)
{
    if (!m_enabled || !isRunning() || !isVisible())
        return false;
    // A node's own visible flag says nothing about its ancestors, so a button inside a hidden
    // parent has to be ruled out here.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible())
            return false;
    }
    if (!isTouchInside(touch))
        return false;
    m_pushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

// m_highlighted doubles as the memory of which side the finger was on. A finger that slides off
// and back gives TouchDragInside, one TouchDragExit, TouchDragOutside while it stays away, then
// one TouchDragEnter. A selected button loses its highlight and sends no drag events.
void ControlButton::touchMoved(Touch* touch)
{
    if (!m_enabled || !m_pushed || m_selected) {
        setHighlighted(false);
        return;
    }
    bool inside = isTouchInside(touch);
    if (inside && !m_highlighted) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::TouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::TouchDragInside);
    } else if (m_highlighted) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::TouchDragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::TouchDragOutside);
    }
}

void ControlButton::touchEnded(Touch* touch)
{
    // The press may have been ended by setEnabled(false) or onExit since the touch began.
    if (!m_pushed)
        return;
    m_pushed = false;
    setHighlighted(false);
    // Taken before the handlers run: they may move or remove the button.
    bool inside = isTouchInside(touch);
    sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void ControlButton::touchCancelled(Touch* touch)
{
    m_pushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

} // namespace engine
