#pragma once
// The app's scrolling list: entries along one axis, clipped to a view, lazily attached, with fling, bounce and snap.

#include "ListCallback.h"
#include "ListScrollBar.h"
#include "NodeCustom.h"
#include "ScrollArrows.h"
#include "ScrollEntries.h"
#include "ScrollMotion.h"
#include "TouchRegistration.h"

#include "engine/base/Values.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/ParallaxNode.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class ColorLayer;
class FiniteTimeAction;
class Sprite;
class Touch;
}

class scrollParallax : public engine::ParallaxNode, public engine::TouchDelegate {
public:
    // Entry children with these tags are buttons that own a tap on them.
    static constexpr int keepContentTag = ScrollEntries::keepContentTag;
    static constexpr int backgroundTagBase = ScrollEntries::backgroundTagBase;
    static constexpr int removedItemZ = ScrollEntries::removedItemZ;
    static constexpr int removedBackgroundZ = ScrollEntries::removedBackgroundZ;
    static constexpr int listTag = 1;
    static constexpr int overlayTag = 2;

    // Both return the container (a clipping node whose child 1 is the list), or null.
    static engine::Node* create(const std::string& mode, int gap, const engine::Size& viewSize);
    static engine::Node* create(const std::string& mode, int gap, const engine::Vec2& startPoint, const engine::Size& viewSize);
    // The list inside a container made by create, or null.
    static scrollParallax* fromContainer(engine::Node* container)
    {
        return container ? dynamic_cast<scrollParallax*>(container->getChildByTag(listTag)) : nullptr;
    }

    ~scrollParallax() override;
    bool initWithMode(const std::string& mode, int gap, const engine::Vec2& startPoint, const engine::Size& viewSize);

    // The diagonal of the display in inches, for the fling scale; values of 0
    // or less mean unknown. Defaults to the Java part's answer.
    using DisplayInchProvider = float (*)();
    static void setDisplayInchProvider(DisplayInchProvider provider);
    static float displayInch();

    // Set-up.
    void setDesignSize(const engine::Size& size, int margin);
    void setScSize(const engine::Size& size);
    void setStencilNode(engine::Node* stencil);
    void setViewConutOrSize(int count) { m_viewCount = count; }
    int getViewCount() const { return m_viewCount; }
    void setScrollDirect(int direction);
    int getScrollDirect() const { return m_direction; }
    void setAnimationInterval(float seconds) { m_updateInterval = seconds; }
    float getAnimationInterval() const { return m_updateInterval; }
    int getBaseInterval() const { return static_cast<int>(m_gap); }
    void setCoastDuration(float seconds) { m_coastDuration = seconds; }
    float getCoastDuration() const { return m_coastDuration; }
    void setBounceDuration(float seconds) { m_bounceDuration = seconds; }
    void setTouchColor(bool on, const engine::Color4B& color)
    {
        m_touchColorOn = on;
        m_touchColor = color;
    }
    void setColorOnIsBool(bool shown) { m_highlightShown = shown; }
    bool getColorOnIsBool() const { return m_highlightShown; }
    using CheckMode = ScrollEntries::CheckMode;
    void setCheckEnable(const CheckMode& mode) { m_check = mode; }
    void setCheckEnable(bool enabled, bool toggles, bool onTap, bool selects)
    {
        setCheckEnable(CheckMode { .enabled = enabled, .toggles = toggles, .onTap = onTap, .selects = selects });
    }
    const CheckMode& getCheckEnable() const { return m_check; }
    void setScrollBar(engine::Sprite* bar, bool hidesWhenIdle) { m_bar.attach(bar, hidesWhenIdle, getParent(), m_viewSize); }
    engine::Sprite* getScrollBar() const { return m_bar.sprite(); }
    // A bar that is hidden or scaled to nothing takes no touches, margin or not.
    bool scrollBarTakesTouches() const { return m_bar.takesTouches(); }
    void setArrow(engine::Node* up, engine::Node* down, engine::Node* left, engine::Node* right, bool placed,
        std::function<void()> positionChanged);
    // Targets are not owned: a destroyed target is not called.
    void setTouchedCallBack(engine::Ref* target, engine::SelectorNode selector) { m_touchedCall = { target, selector }; }
    void setTouchedCallBack(std::function<void()> callable) { m_touchedCall = ListCallback(std::move(callable)); }
    // Scheduled while the list moves, instead of the list's own update.
    void setListCallBack(engine::Ref* target, engine::SelectorFloat selector) { m_listTick = { target, selector }; }
    // The per-entry update the owner runs instead of the default one, called with the list.
    void setUpdateCallBack(engine::Ref* target, engine::SelectorNode selector) { m_updateCall = { target, selector }; }
    void setScrollBarFunction(engine::Ref* target, engine::SelectorNode selector) { m_barCall = { target, selector }; }
    void setScrollBarFunction(std::function<void()> callable) { m_barCall = ListCallback(std::move(callable)); }
    void setPositionChangedCallBack(std::function<void()> callable) { m_positionChangedCall = std::move(callable); }
    void setIdleCallBack(std::function<void()> callable) { m_idleCall = std::move(callable); }
    void setScrollStartCallBack(std::function<void()> callable) { m_scrollStartCall = std::move(callable); }
    void setSettledCallBack(std::function<void()> callable) { m_settledCall = std::move(callable); }
    void setFollower(scrollParallax* follower, float ratio);

    // Touch registration; the two-argument form never swallows.
    void zSetTouchEnabled(bool enable, int priority, bool swallows)
    {
        if (enable)
            m_touch.enable(priority, swallows);
        else
            m_touch.disable();
    }
    void zSetTouchEnabled(bool enable, int priority) { zSetTouchEnabled(enable, priority, false); }
    void zSetTouchDisabled() { zSetTouchEnabled(false, 0); }
    void zSetTouchPriority(int priority) { m_touch.setPriority(priority); }
    bool isTouchRegistered() const { return m_touch.registered(); }
    int getTouchPriority() const { return m_touch.priority(); }

    // Entries.
    void insertDict(engine::Dictionary* dict, const engine::Color4B& color, float length)
    {
        m_entries.insertDict(dict, color, length);
    }
    void insertArray(engine::Node* node, const engine::Color4B& color, float length)
    {
        m_entries.insertArray(node, color, length);
    }
    // "mixed" lists: an entry of `size` centred at `position` in the list's space.
    void insertMixed(engine::Node* node, const engine::Color4B& color, const engine::Size& size, const engine::Vec2& position)
    {
        m_entries.insertMixed(node, color, size, position);
    }
    void setNodePosition(engine::ColorLayer* background, NodeCustom* item) { m_entries.place(background, item); }
    void addArray(engine::Dictionary* dict, const engine::Color4B& color, float length, engine::FiniteTimeAction* action,
        float offset)
    {
        m_entries.addArray(dict, color, length, action, offset);
    }
    void removeArray(int number, engine::FiniteTimeAction* action) { m_entries.removeArray(number, action); }
    void modifyArray(int number, engine::FiniteTimeAction* first, engine::FiniteTimeAction* second,
        engine::FiniteTimeAction* third)
    {
        m_entries.modifyArray(number, first, second, third);
    }
    NodeCustom* getNode(int number) const { return m_entries.item(number); }
    engine::ColorLayer* getLayer(int number) const { return m_entries.background(number); }
    engine::Array* getArray() const { return m_entries.items(); }
    engine::Array* getArrayBase() const { return m_entries.backgrounds(); }
    engine::Array* getAttachedBackgrounds() const { return m_entries.attached(); }
    void setUpdate();
    int getEntryCount() const { return m_entries.count(); }
    float getContentLength() const { return m_entries.contentLength(); }
    int getFirstEntry() const { return m_entries.firstEntry(); }
    int getLastEntry() const { return m_entries.lastEntry(); }
    const engine::Size& getViewSize() const { return m_viewSize; }
    engine::Vec2 getStartPoint() const { return m_entries.startPoint(); }
    engine::Vec2 getLastPoint() const { return m_entries.lastPoint(); }

    // Limits of the scroll coordinate along each axis.
    float getLowerHardLimit() const { return m_motion.limits[axisIndex()].lowerHard; }
    float getUpperHardLimit() const { return m_motion.limits[axisIndex()].upperHard; }
    float getUpperRestLimit() const { return m_motion.limits[axisIndex()].upperRest; }
    float getLowerHardLimitX() const { return m_motion.limits[0].lowerHard; }
    float getUpperHardLimitX() const { return m_motion.limits[0].upperHard; }
    float getUpperRestLimitX() const { return m_motion.limits[0].upperRest; }

    // Indices (0 = none, otherwise an entry number).
    void setTouchedIndex(int index) { m_touchedIndex = index; }
    int getTouchedIndex() const { return m_touchedIndex; }
    void setFocusIndex(int index) { m_focusIndex = index; }
    int getFocusIndex() const { return m_focusIndex; }
    void setPositionIndex(int index) { m_positionIndex = index; }
    int getPositionIndex() const { return m_positionIndex; }
    void setCheckedIndex(int number) { m_entries.setChecked(number, m_check); }
    std::vector<int> getCheckedIndex() const { return m_entries.checked(); }
    void setFocusDefault();
    engine::Vec2 getMixedPosition(int number) const;
    void setMixedPosition(int number);
    void setMixedPositionAnimation(int number);

    // List update and schedules.
    void runSchedule(float interval);
    void stopSchedule();
    void runOnceSchedule(float delay);
    void listUpdate(float dt);
    // The default update: attaches the entries near the position index, detaches the others.
    void setListCallBackFunction(scrollParallax* list);
    void setLoad();
    void scrollBarCall();
    void TouchedCall();

    // Geometry.
    engine::Rect onoffTouch(const engine::Node* node, int margin) const;
    engine::Rect betweenContentAndMviewSize(const engine::Node* node, int margin) const;
    engine::Vec2 getCurrentLocationPosition() const;
    void getCurrentLocation();

    // Touch.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // Over the view: a picker moves one entry per notch and comes to rest
    // centred on it; a list moves one entry's length per notch.
    bool wheelScrolled(engine::Vec2 location, float notches) override;
    engine::Ref* touchDelegateOwner() override { return this; }
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool containsTouchLocation(const engine::Vec2& point);
    void touchDelay(float dt);
    // Entry `number` taken as a tap outside its buttons takes it (the keyboard's Enter on a row):
    // highlighted, focused, checked where taps check, and the touched callback. Not while a finger
    // holds the list.
    void tapEntry(int number);
    void setIdle();
    void stopScroll();
    bool getAning() const { return m_animating; }
    void touchEndInit();

    void onEnter() override;
    void onExit() override;

    // Owners set these directly.
    std::string removeDirection; // "left", "top", "bottom"; anything else flies right
    bool snap = false;
    bool snapOvershoots = true;
    engine::Color4B overlayColor { 255, 255, 255, 255 };
    bool locked = false;
    bool registerOnEnter = true;
    int barMargin = 20;
    float flingFactor = 25;

    bool isVertical() const { return m_mode == "vertical"; }
    bool isHorizontal() const { return m_motion.layout() == ScrollMotion::Layout::Horizontal; }
    bool isMixed() const { return m_motion.layout() == ScrollMotion::Layout::Mixed; }
    const std::string& getMode() const { return m_mode; }

private:
    friend class ScrollEntries;

    int axisIndex() const { return isHorizontal() ? 0 : 1; }
    // Scroll coordinate measured so that the rest range is [0, rest] whatever the axis and direction.
    float sign() const { return isHorizontal() ? static_cast<float>(-m_direction) : 1.0f; }
    float axisPosition() const { return isHorizontal() ? getPositionX() : getPositionY(); }
    void setAxisPosition(float value) { isHorizontal() ? setPositionX(value) : setPositionY(value); }
    engine::Vec2 withAxis(engine::Vec2 base, float value) const
    {
        (isHorizontal() ? base.x : base.y) = value;
        return base;
    }
    engine::Size containerSize() const { return getParent() ? getParent()->getContentSize() : m_viewSize; }
    engine::ClippingNode* container() const;
    void updateLimits(float lastLength);
    void fitView();
    void restoreFocused();
    // Restores the focused background and forgets the focus.
    void dropHighlight();
    void highlightTouched();
    void clearHighlight();
    void placeBar();
    bool beginBarDrag(const engine::Vec2& location);
    void dragBar(engine::Touch* touch);
    engine::Vec2 worldPosition() const;
    void bounceTo(float target, float barY);
    void settle();
    void tapped(engine::Touch* touch);
    // What a tap on an entry, outside its buttons, does once the list stands still.
    void takeTap();
    void fling(engine::Vec2 velocity);
    engine::FiniteTimeAction* snapMove(const engine::Vec2& target) const;
    void trackPositionIndex();
    void after(float delay, std::function<void()> callable);
    void mixedMove(engine::Vec2 delta);
    bool mixedBounce();
    bool viewShows(const engine::Vec2& location) const;

    std::string m_mode;
    ScrollMotion m_motion;
    ScrollEntries m_entries { *this };
    float m_gap = 0;
    engine::Size m_viewSize;
    int m_direction = 1;
    float m_bounceDuration = 0.25f;
    float m_coastDuration = 2.5f;

    // The owner's callbacks; targets are not owned.
    ListCallback m_touchedCall;
    ListCallback m_listTick;
    ListCallback m_updateCall;
    ListCallback m_barCall;
    std::function<void()> m_positionChangedCall;
    std::function<void()> m_idleCall;
    std::function<void()> m_scrollStartCall;
    std::function<void()> m_settledCall;

    int m_touchedIndex = 0;
    int m_focusIndex = 0;
    int m_positionIndex = 0;
    bool m_touchColorOn = false;
    engine::Color4B m_touchColor { 0, 0, 0, 0 };
    bool m_highlightShown = false;
    bool m_animating = false;
    ListScrollBar m_bar;
    int m_viewCount = 10;
    CheckMode m_check;
    ScrollArrows m_arrows;
    TouchRegistration m_touch { this };
    float m_updateInterval = 0.1f;
    engine::RefPtr<engine::Node> m_customStencil;
    // The stencil setScSize made last, the view size it was made for and the box it was placed in
    // (callers may change m_viewSize before they call it).
    engine::RefPtr<engine::Node> m_viewStencil;
    engine::Size m_viewStencilSize;
    engine::Size m_viewStencilBox;
    float m_followerRatio = 1.0f;
    // Not owned: two lists may follow each other.
    engine::WeakPtr<scrollParallax> m_follower;
    unsigned m_pendingKey = 0;
    // A touchpad's fractions of a notch, until they make a whole one.
    float m_wheelPending = 0;
};
