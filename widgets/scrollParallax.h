#pragma once
// The app's scrolling list: entries along one axis, clipped to a view, lazily attached, with fling, bounce and snap.

#include "NodeCustom.h"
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
    static constexpr int keepContentTag = 77;
    static constexpr int backgroundTagBase = 10000;
    static constexpr int removedItemZ = -98;
    static constexpr int removedBackgroundZ = -99;
    static constexpr int listTag = 1;
    static constexpr int overlayTag = 2;

    // Both return the container (a clipping node whose child 1 is the list), or null.
    static engine::Node* create(const std::string& mode, int gap, const engine::Size& viewSize);
    static engine::Node* create(const std::string& mode, int gap, const engine::Vec2& startPoint,
        const engine::Size& viewSize);
    // The list inside a container made by create, or null.
    static scrollParallax* fromContainer(engine::Node* container);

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
    void setTouchColor(bool on, const engine::Color4B& color);
    void setColorOnIsBool(bool shown) { m_highlightShown = shown; }
    bool getColorOnIsBool() const { return m_highlightShown; }
    void setCheckEnable(bool enabled, bool toggles, bool onTap, bool selects);
    void setScrollBar(engine::Sprite* bar, bool hidesWhenIdle);
    engine::Sprite* getScrollBar() const { return m_scrollBar; }
    void setArrow(engine::Node* up, engine::Node* down, engine::Node* left, engine::Node* right, bool placed,
        std::function<void()> positionChanged);
    void setTouchedCallBack(engine::Ref* target, engine::SelectorNode selector);
    void setTouchedCallBack(std::function<void()> callable);
    void setListCallBack(engine::Ref* target, engine::SelectorFloat selector);
    // The per-entry update the owner runs instead of the default one, called with the list.
    void setUpdateCallBack(engine::Ref* target, engine::SelectorNode selector);
    void setScrollBarFunction(engine::Ref* target, engine::SelectorNode selector);
    void setScrollBarFunction(std::function<void()> callable);
    void setPositionChangedCallBack(std::function<void()> callable) { m_positionChangedCall = std::move(callable); }
    void setIdleCallBack(std::function<void()> callable) { m_idleCall = std::move(callable); }
    void setScrollStartCallBack(std::function<void()> callable) { m_scrollStartCall = std::move(callable); }
    void setSettledCallBack(std::function<void()> callable) { m_settledCall = std::move(callable); }
    void setFollower(scrollParallax* follower, float ratio);

    // Touch registration; the two-argument form never swallows.
    void zSetTouchEnabled(bool enable, int priority, bool swallows);
    void zSetTouchEnabled(bool enable, int priority);
    void zSetTouchDisabled();
    void zSetTouchPriority(int priority);
    bool isTouchRegistered() const { return m_touch.registered(); }
    int getTouchPriority() const { return m_touch.priority(); }

    // Entries.
    void insertDict(engine::Dictionary* dict, const engine::Color4B& color, float length);
    void insertArray(engine::Node* node, const engine::Color4B& color, float length);
    // "mixed" lists: an entry of `size` centred at `position` in the list's space.
    void insertMixed(engine::Node* node, const engine::Color4B& color, const engine::Size& size,
        const engine::Vec2& position);
    void setNodePosition(engine::ColorLayer* background, NodeCustom* item);
    void addArray(engine::Dictionary* dict, const engine::Color4B& color, float length, engine::FiniteTimeAction* action,
        float offset);
    void removeArray(int number, engine::FiniteTimeAction* action);
    void modifyArray(int number, engine::FiniteTimeAction* first, engine::FiniteTimeAction* second,
        engine::FiniteTimeAction* third);
    NodeCustom* getNode(int number) const;
    engine::ColorLayer* getLayer(int number) const;
    engine::Array* getArray() const { return m_items.get(); }
    engine::Array* getArrayBase() const { return m_backgrounds.get(); }
    engine::Array* getAttachedBackgrounds() const { return m_attached.get(); }
    void setUpdate();
    int getEntryCount() const { return m_entryCount; }
    float getContentLength() const { return m_contentLength; }
    int getFirstEntry() const { return m_firstEntry; }
    int getLastEntry() const { return m_lastEntry; }
    const engine::Size& getViewSize() const { return m_viewSize; }
    engine::Vec2 getStartPoint() const { return m_startPoint; }
    engine::Vec2 getLastPoint() const { return m_lastPoint; }

    // Limits of the scroll coordinate along each axis.
    float getLowerHardLimit() const { return m_lowerHard[axisIndex()]; }
    float getUpperHardLimit() const { return m_upperHard[axisIndex()]; }
    float getUpperRestLimit() const { return m_upperRest[axisIndex()]; }
    float getLowerHardLimitX() const { return m_lowerHard[0]; }
    float getUpperHardLimitX() const { return m_upperHard[0]; }
    float getUpperRestLimitX() const { return m_upperRest[0]; }

    // Indices (0 = none, otherwise an entry number).
    void setTouchedIndex(int index) { m_touchedIndex = index; }
    int getTouchedIndex() const { return m_touchedIndex; }
    void setFocusIndex(int index) { m_focusIndex = index; }
    int getFocusIndex() const { return m_focusIndex; }
    void setPositionIndex(int index) { m_positionIndex = index; }
    int getPositionIndex() const { return m_positionIndex; }
    void setCheckedIndex(int number);
    std::vector<int> getCheckedIndex() const;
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
    engine::Ref* touchDelegateOwner() override { return this; }
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool containsTouchLocation(const engine::Vec2& point);
    void touchDelay(float dt);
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
    bool isHorizontal() const { return m_mode == "horizontal"; }
    bool isMixed() const { return m_mode == "mixed"; }
    const std::string& getMode() const { return m_mode; }

private:
    int axisIndex() const { return isHorizontal() ? 0 : 1; }
    // Scroll coordinate measured so that the rest range is [0, rest] whatever the axis and direction.
    float sign() const { return isHorizontal() ? static_cast<float>(-m_direction) : 1.0f; }
    float axisPosition() const;
    void setAxisPosition(float value);
    engine::Vec2 withAxis(engine::Vec2 base, float value) const;
    float entryLength(const engine::Node* node) const;
    engine::Size containerSize() const;
    engine::ClippingNode* container() const;
    void updateLimits(float lastLength);
    void appendEntry(NodeCustom* item, engine::ColorLayer* background);
    void restoreFocused();
    void highlightTouched();
    void clearHighlight();
    float barHalfHeight() const;
    float barPositionFor(float listY) const;
    void placeBar();
    int hitBackgrounds(const engine::Vec2& point) const;
    int hitItems(const engine::Vec2& point) const;
    engine::Vec2 worldPosition() const;
    void bounceTo(float target, float barY);
    void settle();
    engine::FiniteTimeAction* snapMove(const engine::Vec2& target) const;
    void trackPositionIndex();
    bool withinContent(const engine::Vec2& point) const;
    int locate(const engine::Vec2& reference, bool walkItems) const;
    void after(float delay, std::function<void()> callable);
    void closeGap(int removed, engine::FiniteTimeAction* action);
    void finishRemoval(NodeCustom* removed, engine::FiniteTimeAction* action);
    void mixedMove(engine::Vec2 delta);
    bool mixedBounce();
    void showArrows(bool up, bool down, bool left, bool right);
    int removedCount() const { return m_removedCount; }

    std::string m_mode;
    float m_gap = 0;
    engine::Vec2 m_startPoint;
    engine::Vec2 m_lastPoint;
    int m_lastEntry = 0;
    int m_firstEntry = 0;
    engine::Size m_viewSize;
    int m_entryCount = 0;
    float m_contentLength = 0;
    float m_lastLength = 0;

    // Per touch.
    engine::Vec2 m_dragDelta;
    bool m_tracking = false;
    bool m_firstMove = false;
    bool m_clamped = false;
    int m_delayTicks = 0;
    int m_deltaCount = 0;
    int m_moveCount = 0;
    engine::Vec2 m_lastDeltas[3];
    engine::Vec2 m_worldAtBegin;
    engine::Vec2 m_worldPrevious;
    engine::Vec2 m_worldCurrent;
    bool m_worldCurrentSet = false;
    engine::Vec2 m_pairFrom;
    engine::Vec2 m_pairTo;
    engine::Vec2 m_positionAtBegin;
    engine::Vec2 m_locationAtBegin;
    bool m_barDrag = false;
    engine::Vec2 m_barDelta;

    float m_lowerHard[2] = { 0, 0 };
    float m_upperHard[2] = { 0, 0 };
    float m_upperRest[2] = { 0, 0 };
    int m_direction = 1;
    float m_bounceDuration = 0.25f;
    float m_coastDuration = 2.5f;

    engine::Ref* m_touchedTarget = nullptr;
    engine::SelectorNode m_touchedSelector = nullptr;
    engine::Ref* m_listTarget = nullptr;
    engine::SelectorFloat m_listSelector = nullptr;
    engine::SelectorNode m_updateSelector = nullptr;
    engine::RefPtr<engine::Array> m_items;
    engine::RefPtr<engine::Array> m_backgrounds;
    engine::RefPtr<engine::Array> m_attached;
    int m_touchedIndex = 0;
    int m_focusIndex = 0;
    int m_positionIndex = 0;
    bool m_touchColorOn = false;
    engine::Color4B m_touchColor { 0, 0, 0, 0 };
    bool m_highlightShown = false;
    bool m_animating = false;
    engine::Ref* m_barTarget = nullptr;
    engine::SelectorNode m_barSelector = nullptr;
    std::function<void()> m_barCall;
    engine::Sprite* m_scrollBar = nullptr; // a child of the container
    bool m_barHidesWhenIdle = false;
    int m_viewCount = 10;
    bool m_checkEnabled = false;
    bool m_checkToggles = false;
    bool m_checkOnTap = false;
    bool m_checkSelects = false;
    engine::RefPtr<engine::Node> m_arrows[4];
    std::function<void()> m_positionChangedCall;
    std::function<void()> m_idleCall;
    std::function<void()> m_scrollStartCall;
    std::function<void()> m_settledCall;
    std::function<void()> m_touchedCall;
    TouchRegistration m_touch { this };
    engine::Color3B m_savedColor;
    std::uint8_t m_savedOpacity = 255;
    float m_updateInterval = 0.1f;
    engine::RefPtr<engine::Node> m_customStencil;
    float m_followerRatio = 1.0f;
    engine::RefPtr<scrollParallax> m_follower;
    unsigned m_pendingKey = 0;
    int m_removedCount = 0;
};
