#include "scrollParallax.h"

#include "ButtonCustom.h"
#include "CallFuncCustom.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

// The Java part's answer; absent from builds without the bridge (tests, tools).
float getDisplaySizeJni() __attribute__((weak));

using namespace engine;

namespace {

// Touch rules, in points and move events.
constexpr float tapRadius = 5;
constexpr int tapMoveLimit = 10;
constexpr float flingThreshold = 5;
constexpr float highlightSlop = 5;
constexpr float referenceDisplayInch = 4.65f;
constexpr float touchDelayInterval = 0.1f;
// Fly-out distances of a removed entry, chosen for the 615 × 800 design.
constexpr float flyShort = 1000;
constexpr float flyLong = 1200;

float defaultDisplayInch()
{
    return getDisplaySizeJni ? getDisplaySizeJni() : -1.0f;
}

scrollParallax::DisplayInchProvider s_displayInchProvider = &defaultDisplayInch;

FiniteTimeAction* orEmpty(FiniteTimeAction* action)
{
    return action ? action : DelayTime::create(0);
}

FiniteTimeAction* copyOf(FiniteTimeAction* action)
{
    return action ? action->clone() : DelayTime::create(0);
}

FiniteTimeAction* call(std::function<void()> callable)
{
    return CallFuncCustom::create(std::move(callable));
}

ActionInterval* expoOut(ActionInterval* inner)
{
    return EaseExponentialOut::create(inner);
}

ActionInterval* backOut(ActionInterval* inner)
{
    return EaseBackOut::create(inner);
}

bool hasChildTag(const Node* node, int tag)
{
    return node && node->getChildByTag(tag);
}

} // namespace

// ---- creation ----

Node* scrollParallax::create(const std::string& mode, int gap, const Size& viewSize)
{
    Vec2 start;
    if (mode == "vertical")
        start = Vec2(viewSize.width * 0.5f, viewSize.height);
    else if (mode == "horizontal")
        start = Vec2(static_cast<float>(gap) * 0.5f, viewSize.height * 0.5f);
    return create(mode, gap, start, viewSize);
}

Node* scrollParallax::create(const std::string& mode, int gap, const Vec2& startPoint, const Size& viewSize)
{
    auto* list = new scrollParallax;
    if (!list->initWithMode(mode, gap, startPoint, viewSize)) {
        list->release();
        return nullptr;
    }
    ClippingNode* box = ClippingNode::create();
    if (!box) {
        list->release();
        return nullptr;
    }
    box->setAnchorPoint({ 0.5f, 0.5f });
    box->setContentSize(viewSize);
    box->addChild(list, 1, listTag);
    list->release();
    list->setScSize(viewSize);
    return box;
}

scrollParallax* scrollParallax::fromContainer(Node* container)
{
    return container ? dynamic_cast<scrollParallax*>(container->getChildByTag(listTag)) : nullptr;
}

scrollParallax::~scrollParallax()
{
    m_touch.disable();
}

bool scrollParallax::initWithMode(const std::string& mode, int gap, const Vec2& startPoint, const Size& viewSize)
{
    if (!ParallaxNode::init())
        return false;
    removeDirection.clear();
    m_mode = mode;
    m_gap = static_cast<float>(gap);
    m_startPoint = startPoint;
    m_lastPoint = startPoint;
    m_lastEntry = 0;
    m_firstEntry = 0;
    m_viewSize = viewSize;
    m_entryCount = 0;
    m_contentLength = 0;
    m_lastLength = 0;
    for (int axis = 0; axis < 2; ++axis)
        m_lowerHard[axis] = m_upperHard[axis] = m_upperRest[axis] = 0;
    m_direction = 1;
    m_bounceDuration = 0.25f;
    m_coastDuration = 2.5f;
    flingFactor = 25;
    m_items = RefPtr<Array>::adopt(new Array);
    m_backgrounds = RefPtr<Array>::adopt(new Array);
    m_attached = RefPtr<Array>::adopt(new Array);
    m_touchedIndex = m_focusIndex = m_positionIndex = 0;
    m_touchColorOn = false;
    m_highlightShown = false;
    m_animating = false;
    barMargin = 20;
    m_barHidesWhenIdle = false;
    m_viewCount = 10;
    m_checkEnabled = m_checkToggles = m_checkOnTap = m_checkSelects = false;
    snap = false;
    snapOvershoots = true;
    m_touch.reset(0, false);
    m_updateInterval = 0.1f;
    locked = false;
    m_followerRatio = 1.0f;
    registerOnEnter = true;
    overlayColor = { 255, 255, 255, 255 };
    if (mode == "vertical")
        setContentSize({ viewSize.width, 0 });
    else if (mode == "horizontal")
        setContentSize({ 0, viewSize.height });
    touchEndInit();
    return true;
}

void scrollParallax::setDisplayInchProvider(DisplayInchProvider provider)
{
    s_displayInchProvider = provider ? provider : &defaultDisplayInch;
}

float scrollParallax::displayInch()
{
    return s_displayInchProvider();
}

// ---- set-up ----

ClippingNode* scrollParallax::container() const
{
    return dynamic_cast<ClippingNode*>(getParent());
}

Size scrollParallax::containerSize() const
{
    return getParent() ? getParent()->getContentSize() : m_viewSize;
}

void scrollParallax::setDesignSize(const Size& size, int margin)
{
    const auto m = static_cast<float>(margin);
    setContentSize(size);
    if (isHorizontal()) {
        m_lowerHard[0] = m;
        m_upperRest[0] = -size.width;
        m_upperHard[0] = -size.width - m;
    } else {
        m_lowerHard[1] = -m;
        m_upperRest[1] = size.height;
        m_upperHard[1] = size.height + m;
    }
}

void scrollParallax::setScSize(const Size& size)
{
    m_viewSize = size;
    DrawNode* stencil = DrawNode::create();
    const Vec2 corners[4] = { { 0, 0 }, { size.width, 0 }, { size.width, size.height }, { 0, size.height } };
    const Color4F clear { 0, 0, 0, 0 };
    stencil->drawPolygon(corners, 4, clear, 0, clear);
    const Size box = containerSize();
    stencil->setPosition(box.width - size.width, box.height - size.height);
    if (!m_customStencil) {
        if (ClippingNode* clip = container())
            clip->setStencil(stencil);
    }
}

void scrollParallax::setStencilNode(Node* stencil)
{
    m_customStencil = stencil;
    if (ClippingNode* clip = container())
        clip->setStencil(stencil);
}

void scrollParallax::setScrollDirect(int direction)
{
    m_direction = direction;
    if (isHorizontal()) {
        m_lowerHard[0] *= static_cast<float>(direction);
        m_upperHard[0] *= static_cast<float>(direction);
    }
}

void scrollParallax::setTouchColor(bool on, const Color4B& color)
{
    m_touchColorOn = on;
    m_touchColor = color;
}

void scrollParallax::setCheckEnable(bool enabled, bool toggles, bool onTap, bool selects)
{
    m_checkEnabled = enabled;
    m_checkToggles = toggles;
    m_checkOnTap = onTap;
    m_checkSelects = selects;
}

void scrollParallax::setScrollBar(Sprite* bar, bool hidesWhenIdle)
{
    if (!bar)
        return;
    if (m_scrollBar && m_scrollBar != bar)
        m_scrollBar->removeFromParent();
    m_scrollBar = bar;
    m_barHidesWhenIdle = hidesWhenIdle;
    if (Node* box = getParent(); box && !bar->getParent())
        box->addChild(bar, bar->getZOrder());
    bar->setAnchorPoint({ 1.0f, 0.5f });
    bar->setPosition(m_viewSize.width * 0.995025f, m_viewSize.height - barHalfHeight());
}

void scrollParallax::setArrow(Node* up, Node* down, Node* left, Node* right, bool placed,
    std::function<void()> positionChanged)
{
    Node* arrows[4] = { up, down, left, right };
    const Size box = containerSize();
    const Vec2 spots[4] = { { box.width * 0.5f, box.height }, { box.width * 0.5f, 0 }, { 0, box.height * 0.5f },
        { box.width, box.height * 0.5f } };
    for (int i = 0; i < 4; ++i) {
        m_arrows[i] = arrows[i];
        if (!arrows[i])
            continue;
        if (!placed) {
            arrows[i]->setPosition(spots[i]);
            if (!arrows[i]->getParent())
                addChild(arrows[i], 3);
        }
        arrows[i]->setZOrder(3);
    }
    m_positionChangedCall = std::move(positionChanged);
}

void scrollParallax::setTouchedCallBack(Ref* target, SelectorNode selector)
{
    m_touchedTarget = target;
    m_touchedSelector = selector;
}

void scrollParallax::setTouchedCallBack(std::function<void()> callable)
{
    m_touchedTarget = nullptr;
    m_touchedCall = std::move(callable);
}

void scrollParallax::setListCallBack(Ref* target, SelectorFloat selector)
{
    m_listTarget = target;
    m_listSelector = selector;
}

void scrollParallax::setUpdateCallBack(Ref* target, SelectorNode selector)
{
    m_listTarget = target;
    m_updateSelector = selector;
}

void scrollParallax::setScrollBarFunction(Ref* target, SelectorNode selector)
{
    m_barTarget = target;
    m_barSelector = selector;
}

void scrollParallax::setScrollBarFunction(std::function<void()> callable)
{
    m_barTarget = nullptr;
    m_barCall = std::move(callable);
}

void scrollParallax::setFollower(scrollParallax* follower, float ratio)
{
    m_follower = follower == this ? nullptr : follower;
    m_followerRatio = ratio;
}

// ---- touch registration ----

void scrollParallax::zSetTouchEnabled(bool enable, int priority, bool swallows)
{
    if (enable)
        m_touch.enable(priority, swallows);
    else
        m_touch.disable();
}

void scrollParallax::zSetTouchEnabled(bool enable, int priority)
{
    zSetTouchEnabled(enable, priority, false);
}

void scrollParallax::zSetTouchDisabled()
{
    zSetTouchEnabled(false, 0);
}

void scrollParallax::zSetTouchPriority(int priority)
{
    m_touch.setPriority(priority);
}

void scrollParallax::onEnter()
{
    ParallaxNode::onEnter();
    if (registerOnEnter)
        zSetTouchEnabled(true, m_touch.priority(), m_touch.swallows());
}

void scrollParallax::onExit()
{
    zSetTouchDisabled();
    stopSchedule();
    ParallaxNode::onExit();
}

// ---- axis helpers ----

float scrollParallax::axisPosition() const
{
    return isHorizontal() ? getPositionX() : getPositionY();
}

void scrollParallax::setAxisPosition(float value)
{
    if (isHorizontal())
        setPositionX(value);
    else
        setPositionY(value);
}

Vec2 scrollParallax::withAxis(Vec2 base, float value) const
{
    if (isHorizontal())
        base.x = value;
    else
        base.y = value;
    return base;
}

float scrollParallax::entryLength(const Node* node) const
{
    return isHorizontal() ? node->getContentSize().width : node->getContentSize().height;
}

void scrollParallax::updateLimits(float lastLength)
{
    const int axis = axisIndex();
    const float viewLength = isHorizontal() ? m_viewSize.width : m_viewSize.height;
    const float rest = m_contentLength > viewLength ? m_contentLength - viewLength : 0.0f;
    m_upperRest[axis] = rest * sign();
    m_upperHard[axis] = (rest + lastLength + m_gap) * sign();
}

// ---- entries ----

void scrollParallax::insertDict(Dictionary* dict, const Color4B& color, float length)
{
    if (isMixed())
        return;
    NodeCustom* item = NodeCustom::create();
    item->setDict(dict);
    const Size size = isVertical() ? Size(m_viewSize.width, length) : Size(length, m_viewSize.height);
    ColorLayer* background = ColorLayer::create(color, size.width, size.height);
    item->setContentSize(size);
    appendEntry(item, background);
}

void scrollParallax::insertArray(Node* node, const Color4B& color, float length)
{
    if (isMixed())
        return;
    NodeCustom* item = NodeCustom::create();
    const Size size = isVertical() ? Size(m_viewSize.width, length) : Size(length, m_viewSize.height);
    ColorLayer* background = ColorLayer::create(color, size.width, size.height);
    item->setContentSize(size);
    if (node)
        item->addChild(node);
    appendEntry(item, background);
}

void scrollParallax::insertMixed(Node* node, const Color4B& color, const Size& size, const Vec2& position)
{
    if (!isMixed())
        return;
    NodeCustom* item = NodeCustom::create();
    ColorLayer* background = ColorLayer::create(color, size.width, size.height);
    item->setContentSize(size);
    if (node)
        item->addChild(node);
    const int n = m_entryCount + 1;
    item->setAnchorPoint({ 0.5f, 0.5f });
    item->setTag(n);
    item->setItemNumber(n);
    background->ignoreAnchorPointForPosition(false);
    background->setAnchorPoint({ 0.5f, 0.5f });
    background->setTag(backgroundTagBase + n);
    background->setZOrder(-1);
    item->setPosition(position);
    background->setPosition(position);
    ++m_entryCount;
    if (m_firstEntry == 0)
        m_firstEntry = n;
    m_lastEntry = n;
    m_lastPoint = position;
    m_items->addObject(item);
    m_backgrounds->addObject(background);
}

void scrollParallax::appendEntry(NodeCustom* item, ColorLayer* background)
{
    const int n = m_entryCount + 1;
    item->setAnchorPoint({ 0.5f, 0.5f });
    item->setItemNumber(n);
    item->setTag(n);
    background->ignoreAnchorPointForPosition(false);
    background->setAnchorPoint({ 0.5f, 0.5f });
    background->setTag(backgroundTagBase + n);
    // Live backgrounds draw under their items.
    background->setZOrder(-1);
    setNodePosition(background, item);
}

void scrollParallax::setNodePosition(ColorLayer* background, NodeCustom* item)
{
    ++m_entryCount;
    const bool horizontal = isHorizontal();
    const auto dir = static_cast<float>(m_direction);
    const float bgLength = entryLength(background);
    const float itemLength = entryLength(item);
    NodeCustom* previousItem = m_lastEntry > 0 ? getNode(m_lastEntry) : nullptr;
    ColorLayer* previousBackground = m_lastEntry > 0 ? getLayer(m_lastEntry) : nullptr;
    if (!previousItem || !previousBackground || m_entryCount == 1) {
        if (horizontal) {
            background->setPosition(m_lastPoint.x + bgLength * 0.5f * dir, m_startPoint.y);
            item->setPosition(m_lastPoint.x + itemLength * 0.5f * dir, m_startPoint.y);
        } else {
            background->setPosition(m_startPoint.x, m_lastPoint.y - bgLength * 0.5f);
            item->setPosition(m_startPoint.x, m_lastPoint.y - itemLength * 0.5f);
        }
        m_startPoint = background->getPosition();
        m_firstEntry = item->getTag();
    } else {
        const float bgStep = entryLength(previousBackground) * 0.5f + m_gap + bgLength * 0.5f;
        const float itemStep = entryLength(previousItem) * 0.5f + m_gap + itemLength * 0.5f;
        if (horizontal) {
            background->setPosition(previousBackground->getPositionX() + bgStep * dir, m_startPoint.y);
            item->setPosition(previousItem->getPositionX() + itemStep * dir, m_startPoint.y);
        } else {
            background->setPosition(m_startPoint.x, previousBackground->getPositionY() - bgStep);
            item->setPosition(m_startPoint.x, previousItem->getPositionY() - itemStep);
        }
    }
    m_lastEntry = item->getTag();
    m_lastPoint = background->getPosition();
    m_contentLength += bgLength + m_gap;
    m_lastLength = bgLength;
    Size content = getContentSize();
    if (horizontal)
        content.width = m_contentLength;
    else
        content.height = m_contentLength;
    setContentSize(content);

    const float viewLength = horizontal ? m_viewSize.width : m_viewSize.height;
    const Size box = containerSize();
    const float boxLength = horizontal ? box.width : box.height;
    if (m_contentLength > viewLength && m_contentLength < boxLength) {
        m_viewSize = horizontal ? Size(m_contentLength, m_viewSize.height) : Size(m_viewSize.width, m_contentLength);
        setScSize(m_viewSize);
    } else if (m_contentLength >= viewLength) {
        setScSize(box);
    }
    const int axis = axisIndex();
    if (m_lowerHard[axis] == 0)
        m_lowerHard[axis] = -bgLength * sign();
    updateLimits(bgLength);

    // The third array holds only what is attached; the list update attaches.
    m_items->addObject(item);
    m_backgrounds->addObject(background);
}

NodeCustom* scrollParallax::getNode(int number) const
{
    if (number <= 0)
        return nullptr;
    return m_items->at<NodeCustom>(static_cast<std::size_t>(number - 1));
}

ColorLayer* scrollParallax::getLayer(int number) const
{
    if (number <= 0)
        return nullptr;
    return m_backgrounds->at<ColorLayer>(static_cast<std::size_t>(number - 1));
}

void scrollParallax::setUpdate()
{
    while (m_firstEntry > 0 && m_firstEntry <= static_cast<int>(m_items->count())
        && getNode(m_firstEntry)->getZOrder() == removedItemZ)
        ++m_firstEntry;
    if (isMixed())
        return;
    const bool horizontal = isHorizontal();
    const float viewLength = horizontal ? m_viewSize.width : m_viewSize.height;
    if (m_scrollBar) {
        if (viewLength >= m_contentLength)
            m_scrollBar->setVisible(false);
        else if (!m_barHidesWhenIdle)
            m_scrollBar->setVisible(true);
    }
    if (m_contentLength > viewLength)
        setScSize(containerSize());
    else
        setScSize(horizontal ? Size(std::max(m_contentLength, 0.0f), m_viewSize.height)
                             : Size(m_viewSize.width, std::max(m_contentLength, 0.0f)));
    updateLimits(m_lastLength);

    const float s = axisPosition() * sign();
    const float rest = getUpperRestLimit() * sign();
    float target = s;
    if (s > rest)
        target = rest;
    else if (horizontal && s < 0)
        target = 0;
    if (target == s)
        return;
    m_animating = true;
    const float to = target * sign();
    stopAllActions();
    runAction(Sequence::create({ MoveTo::create(m_bounceDuration, withAxis(getPosition(), to)),
        call([this] { setIdle(); }) }));
    if (m_scrollBar && !horizontal)
        m_scrollBar->runAction(
            MoveTo::create(m_bounceDuration, Vec2(m_scrollBar->getPositionX(), barHalfHeight())));
    if (m_follower)
        m_follower->runAction(MoveTo::create(
            m_bounceDuration, withAxis(m_follower->getPosition(), to * m_followerRatio)));
}

void scrollParallax::addArray(Dictionary* dict, const Color4B& color, float length, FiniteTimeAction* action,
    float offset)
{
    RefPtr<FiniteTimeAction> then(orEmpty(action));
    setMixedPosition(m_positionIndex);
    runOnceSchedule(0);
    insertDict(dict, color, length);
    setUpdate();
    setMixedPositionAnimation(m_entryCount);
    NodeCustom* item = getNode(m_entryCount);
    ColorLayer* background = getLayer(m_entryCount);
    if (!item || !background)
        return;
    const Vec2 itemHome = item->getPosition();
    const Vec2 backgroundHome = background->getPosition();
    const Vec2 shift = isHorizontal() ? Vec2(0, offset) : Vec2(offset, 0);
    item->setPosition(itemHome + shift);
    background->setPosition(backgroundHome + shift);
    item->runAction(Sequence::create({ expoOut(MoveTo::create(0.75f, itemHome)), then.get() }));
    background->runAction(expoOut(MoveTo::create(0.5f, backgroundHome)));
}

void scrollParallax::after(float delay, std::function<void()> callable)
{
    const std::string key = "pending" + std::to_string(++m_pendingKey);
    Director::get().getScheduler().schedule(
        this, key, [callable = std::move(callable)](float) { callable(); }, 0, 0, delay, false);
}

void scrollParallax::removeArray(int number, FiniteTimeAction* action)
{
    NodeCustom* item = getNode(number);
    ColorLayer* background = getLayer(number);
    if (!item || !background || item->getZOrder() == removedItemZ)
        return;
    RefPtr<FiniteTimeAction> then(orEmpty(action));
    const bool horizontal = isHorizontal();
    if (m_scrollBar)
        m_scrollBar->setVisible(false);
    --m_entryCount;
    const Size box = containerSize();
    if (m_entryCount == 0) {
        m_firstEntry = 0;
        m_startPoint = m_lastPoint = horizontal ? Vec2(m_gap * 0.5f, box.height * 0.5f)
                                                : Vec2(box.width * 0.5f, box.height);
    }
    stopAllActions();
    stopSchedule();

    const float length = entryLength(background);
    m_contentLength -= length + m_gap;
    Size content = getContentSize();
    if (horizontal)
        content.width = m_contentLength;
    else
        content.height = m_contentLength;
    setContentSize(content);
    updateLimits(m_lastLength);
    if (m_entryCount > 0) {
        if (horizontal)
            m_lastPoint.x -= (length + m_gap) * static_cast<float>(m_direction);
        else
            m_lastPoint.y += length + m_gap;
    }

    item->setZOrder(removedItemZ);
    background->setZOrder(removedBackgroundZ);
    ++m_removedCount;

    const float rest = getUpperRestLimit();
    auto flyOut = [&](Node* node) {
        const Vec2 p = node->getPosition();
        Vec2 to;
        float duration = 1.5f;
        if (horizontal) {
            if (removeDirection == "bottom") {
                to = Vec2(p.x, p.y - flyShort);
            } else if (removeDirection == "left") {
                to = Vec2(-flyLong, p.y);
                duration = 5;
            } else if (removeDirection == "right") {
                to = Vec2(rest + flyLong, p.y);
                duration = 5;
            } else {
                to = Vec2(p.x, p.y + flyShort);
            }
        } else if (removeDirection == "left") {
            to = Vec2(p.x - flyShort, p.y);
        } else if (removeDirection == "top") {
            to = Vec2(p.x, flyLong);
            duration = 5;
        } else if (removeDirection == "bottom") {
            to = Vec2(p.x, rest - flyLong);
            duration = 7;
        } else {
            to = Vec2(p.x + flyShort, p.y);
        }
        node->runAction(backOut(MoveTo::create(duration, to)));
    };
    flyOut(item);
    flyOut(background);

    RefPtr<NodeCustom> removed(item);
    if (number == m_lastEntry) {
        while (m_lastEntry > 0 && getNode(m_lastEntry)->getZOrder() == removedItemZ)
            --m_lastEntry;
        after(0.2f, [this, removed, then] { finishRemoval(removed.get(), then.get()); });
    } else {
        after(0.2f, [this, number, then] { closeGap(number, then.get()); });
    }
}

void scrollParallax::finishRemoval(NodeCustom* removed, FiniteTimeAction* action)
{
    setUpdate();
    runOnceSchedule(0);
    if (removed && action)
        removed->runAction(action->clone());
}

void scrollParallax::closeGap(int number, FiniteTimeAction* action)
{
    RefPtr<NodeCustom> removed(getNode(number));
    RefPtr<FiniteTimeAction> then(action);
    const bool horizontal = isHorizontal();
    const Size box = containerSize();
    const auto dir = static_cast<float>(m_direction);
    int order = 0;
    NodeCustom* lastMoving = nullptr;
    for (std::size_t i = static_cast<std::size_t>(number); i < m_items->count(); ++i) {
        auto* item = m_items->at<NodeCustom>(i);
        if (!item || item->getZOrder() == removedItemZ)
            continue;
        lastMoving = item;
    }
    auto finish = [this, removed, then] { finishRemoval(removed.get(), then.get()); };
    bool finishQueued = false;
    for (std::size_t i = static_cast<std::size_t>(number); i < m_items->count(); ++i) {
        auto* item = m_items->at<NodeCustom>(i);
        auto* background = m_backgrounds->at<ColorLayer>(i);
        if (!item || !background || item->getZOrder() == removedItemZ)
            continue;
        item->setItemNumber(item->getItemNumber() - 1);
        const int k = item->getItemNumber();
        Vec2 slot;
        if (horizontal) {
            const float w = entryLength(background);
            slot = Vec2(m_gap * 0.5f + dir * ((m_gap + w) * static_cast<float>(k - 1) + w * 0.5f),
                background->getPositionY());
        } else {
            const float h = entryLength(background);
            slot = Vec2(background->getPositionX(), box.height - (m_gap + h) * static_cast<float>(k - 1) - h * 0.5f);
        }
        const Vec2 itemSlot = horizontal ? Vec2(slot.x, item->getPositionY()) : Vec2(item->getPositionX(), slot.y);
        const bool isLast = item == lastMoving;
        if (item->getParent()) {
            const float delay = 0.05f * static_cast<float>(order);
            ++order;
            item->runAction(Sequence::create({ DelayTime::create(delay), expoOut(MoveTo::create(0.5f, itemSlot)),
                isLast ? call(finish) : nullptr }));
            background->runAction(
                Sequence::create({ DelayTime::create(delay), expoOut(MoveTo::create(0.5f, slot)) }));
            if (isLast)
                finishQueued = true;
        } else {
            item->stopAllActions();
            background->stopAllActions();
            item->setPosition(itemSlot);
            background->setPosition(slot);
            ++order;
        }
    }
    if (!finishQueued)
        after(0.05f * static_cast<float>(order) + 0.5f, finish);
}

void scrollParallax::modifyArray(int number, FiniteTimeAction* first, FiniteTimeAction* second,
    FiniteTimeAction* third)
{
    setFocusDefault();
    NodeCustom* item = getNode(number);
    ColorLayer* background = getLayer(number);
    if (!item)
        return;
    RefPtr<NodeCustom> target(item);
    item->runAction(Sequence::create({ copyOf(first), call([this, target] {
        target->removeAllChildrenWithCleanup(true);
        runOnceSchedule(0);
    }),
        copyOf(second), copyOf(third) }));
    if (background)
        background->runAction(Sequence::create({ copyOf(first), copyOf(second) }));
}

// ---- selection ----

void scrollParallax::setCheckedIndex(int number)
{
    if (!m_checkEnabled)
        return;
    auto showButton = [](NodeCustom* item) {
        if (auto* button = dynamic_cast<ButtonCustom*>(item->getChildByTag(ButtonCustom::checkedTag))) {
            if (item->getSelectedNode())
                button->setPressed();
            else
                button->setNormal();
        }
    };
    if (m_checkToggles && number != 0) {
        NodeCustom* item = getNode(number);
        if (!item || item->getZOrder() == removedItemZ)
            return;
        if (item->isVisible())
            item->setSelectedNode(!item->getSelectedNode());
        showButton(item);
        return;
    }
    for (std::size_t i = 0; i < m_items->count(); ++i) {
        auto* item = m_items->at<NodeCustom>(i);
        if (!item || item->getZOrder() == removedItemZ)
            continue;
        if (item->getTag() != number) {
            item->setSelectedNode(false);
            if (auto* button = dynamic_cast<ButtonCustom*>(item->getChildByTag(ButtonCustom::checkedTag)))
                button->setNormal();
            continue;
        }
        if (m_checkSelects)
            item->setSelectedNode(true);
        else
            item->setSelectedNode(!item->getSelectedNode());
        showButton(item);
        if (!item->getSelectedNode())
            m_focusIndex = 0;
    }
}

std::vector<int> scrollParallax::getCheckedIndex() const
{
    std::vector<int> tags;
    for (const auto& object : m_items->items()) {
        auto* item = dynamic_cast<NodeCustom*>(object.get());
        if (item && item->getZOrder() != removedItemZ && item->getSelectedNode())
            tags.push_back(item->getTag());
    }
    return tags;
}

void scrollParallax::restoreFocused()
{
    if (ColorLayer* focused = getLayer(m_focusIndex)) {
        focused->setColor(m_savedColor);
        focused->setOpacity(m_savedOpacity);
    }
}

void scrollParallax::setFocusDefault()
{
    if (m_highlightShown)
        restoreFocused();
    m_highlightShown = false;
    m_focusIndex = 0;
    zSetTouchEnabled(true, m_touch.priority(), m_touch.swallows());
}

void scrollParallax::highlightTouched()
{
    ColorLayer* background = getLayer(m_touchedIndex);
    if (!background)
        return;
    m_savedColor = background->getColor();
    m_savedOpacity = background->getOpacity();
    m_focusIndex = m_touchedIndex;
    background->setColor({ m_touchColor.r, m_touchColor.g, m_touchColor.b });
    background->setOpacity(m_touchColor.a);
    m_highlightShown = true;
}

void scrollParallax::clearHighlight()
{
    if (m_touchColorOn && m_highlightShown)
        restoreFocused();
    if (!snap)
        m_focusIndex = 0;
    m_highlightShown = false;
}

Vec2 scrollParallax::getMixedPosition(int number) const
{
    NodeCustom* item = getNode(number);
    if (!item)
        return {};
    const Vec2 p = item->getPosition();
    const Vec2 a = item->getAnchorPoint();
    const Size s = item->getContentSize();
    const Size box = containerSize();
    float x = (a.x - 0.5f) * s.width - p.x + box.width * 0.5f;
    float y = (a.y - 0.5f) * s.height - p.y + box.height * 0.5f;
    if (isVertical() && box.height > m_viewSize.height)
        y += box.height * 0.5f - s.height * 0.5f;
    if (isHorizontal() && box.width > m_viewSize.width)
        x = (x + box.width * 0.5f - s.width * 0.5f) * static_cast<float>(m_direction);
    return { x, y };
}

void scrollParallax::setMixedPosition(int number)
{
    setPosition(getMixedPosition(number));
    m_focusIndex = number;
    if (m_positionChangedCall)
        m_positionChangedCall();
}

void scrollParallax::setMixedPositionAnimation(int number)
{
    stopAllActions();
    runSchedule(m_updateInterval);
    const Vec2 target = getMixedPosition(number);
    runAction(Sequence::create({ expoOut(MoveTo::create(m_coastDuration / 3, target)), call([this] {
        stopSchedule();
        setUpdate();
        runOnceSchedule(0);
        if (m_settledCall)
            m_settledCall();
    }) }));
    if (m_follower) {
        m_follower->stopAllActions();
        const float along = (isHorizontal() ? target.x : target.y) * m_followerRatio;
        m_follower->runAction(expoOut(MoveTo::create(m_coastDuration / 3, withAxis(m_follower->getPosition(), along))));
    }
    m_focusIndex = number;
    if (m_positionChangedCall)
        m_positionChangedCall();
}

// ---- list update and schedules ----

void scrollParallax::runSchedule(float interval)
{
    if (m_scrollBar && m_barHidesWhenIdle)
        m_scrollBar->setVisible(true);
    Scheduler& scheduler = Director::get().getScheduler();
    if (m_listTarget && m_listSelector)
        scheduler.schedule(m_listTarget, m_listSelector, interval, Scheduler::repeatForever, 0, false);
    else
        scheduler.schedule(this, selectorFloat(&scrollParallax::listUpdate), interval, Scheduler::repeatForever, 0,
            false);
}

void scrollParallax::stopSchedule()
{
    Scheduler& scheduler = Director::get().getScheduler();
    if (m_listTarget && m_listSelector)
        scheduler.unschedule(m_listTarget, m_listSelector);
    else
        scheduler.unschedule(this, selectorFloat(&scrollParallax::listUpdate));
}

void scrollParallax::runOnceSchedule(float delay)
{
    if (m_scrollBar && m_barHidesWhenIdle)
        m_scrollBar->setVisible(true);
    const bool onTarget = m_listTarget && m_listSelector;
    if (delay > 0) {
        if (onTarget)
            Director::get().getScheduler().schedule(m_listTarget, m_listSelector, 0, 0, delay, false);
        else
            Director::get().getScheduler().schedule(this, selectorFloat(&scrollParallax::listUpdate), 0, 0, delay,
                false);
        return;
    }
    if (onTarget)
        (m_listTarget->*m_listSelector)(0);
    else
        listUpdate(0);
}

void scrollParallax::listUpdate(float dt)
{
    RefPtr<scrollParallax> protector(this);
    trackPositionIndex();
    if (m_listTarget && m_updateSelector)
        (m_listTarget->*m_updateSelector)(this);
    else
        setListCallBackFunction(this);
}

void scrollParallax::trackPositionIndex()
{
    // The window of attached entries follows the view; where nothing lies under
    // the reference point (a gap, a pull past an end) the last index stays.
    if (isMixed())
        return;
    const Vec2 reference = getCurrentLocationPosition();
    int found = locate(reference, false);
    if (!found && withinContent(reference)) {
        // A jump past the attached window: find the entry among all of them once.
        found = locate(reference, true);
    }
    if (found > 0)
        m_positionIndex = found;
}

bool scrollParallax::withinContent(const Vec2& point) const
{
    NodeCustom* first = getNode(m_firstEntry);
    NodeCustom* last = getNode(m_lastEntry);
    if (!first || !last)
        return false;
    const Rect a = onoffTouch(first, 0);
    const Rect b = onoffTouch(last, 0);
    if (isHorizontal()) {
        const float lo = std::min(a.minX(), b.minX());
        const float hi = std::max(a.maxX(), b.maxX());
        return point.x >= lo && point.x <= hi;
    }
    const float lo = std::min(a.minY(), b.minY());
    const float hi = std::max(a.maxY(), b.maxY());
    return point.y >= lo && point.y <= hi;
}

void scrollParallax::setListCallBackFunction(scrollParallax* list)
{
    if (!list)
        return;
    if (list != this) {
        list->setListCallBackFunction(list);
        return;
    }
    RefPtr<scrollParallax> protector(this);
    const int reach = removedCount() + m_viewCount;
    const int count = static_cast<int>(m_items->count());

    auto detach = [this](NodeCustom* item, ColorLayer* background) {
        item->removeFromParentAndCleanup(false);
        if (background) {
            background->removeFromParentAndCleanup(false);
            m_attached->removeObject(background);
        }
    };
    auto isFar = [&](NodeCustom* item) {
        if (isMixed()) {
            const Rect area = onoffTouch(item, m_viewCount);
            return !area.containsPoint(getCurrentLocationPosition());
        }
        return std::abs(m_positionIndex - item->getTag()) > reach;
    };

    // Only what is attached can need detaching, and only what lies in the
    // window can need attaching: the cost follows the window, not the list.
    std::vector<RefPtr<NodeCustom>> attached;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<NodeCustom*>(child);
        if (item && item->getTag() >= 1 && item->getTag() <= count && getNode(item->getTag()) == item)
            attached.emplace_back(item);
    }
    for (auto& item : attached) {
        if (!isFar(item.get()))
            continue;
        ColorLayer* background = getLayer(item->getTag());
        const bool removed = item->getZOrder() == removedItemZ;
        if (hasChildTag(item.get(), keepContentTag)) {
            if (removed)
                detach(item.get(), background);
            continue;
        }
        item->removeAllChildrenWithCleanup(true);
        detach(item.get(), background);
    }

    int from = 1;
    int to = count;
    if (!isMixed()) {
        from = std::max(1, m_positionIndex - reach);
        to = std::min(count, m_positionIndex + reach);
    }
    for (int n = from; n <= to; ++n) {
        NodeCustom* item = getNode(n);
        ColorLayer* background = getLayer(n);
        if (!item || item->getZOrder() == removedItemZ || isFar(item))
            continue;
        if (background && !background->getParent() && background->getZOrder() != removedBackgroundZ) {
            addChild(background, background->getZOrder());
            if (!m_attached->containsObject(background))
                m_attached->addObject(background);
        }
        if (!item->getParent())
            addChild(item, item->getZOrder());
    }
}

void scrollParallax::setLoad()
{
    if (m_scrollStartCall)
        m_scrollStartCall();
    stopSchedule();
    runSchedule(m_updateInterval);
}

void scrollParallax::scrollBarCall()
{
    if (m_barTarget && m_barSelector)
        (m_barTarget->*m_barSelector)(this);
    else if (m_barCall)
        m_barCall();
}

void scrollParallax::TouchedCall()
{
    NodeCustom* item = getNode(m_touchedIndex);
    if (!item || hasChildTag(item, keepContentTag))
        return;
    if (!m_highlightShown && !m_checkEnabled)
        return;
    RefPtr<scrollParallax> protector(this);
    zSetTouchDisabled();
    if (m_touchedTarget && m_touchedSelector) {
        (m_touchedTarget->*m_touchedSelector)(this);
    } else if (m_touchedCall) {
        auto callable = m_touchedCall;
        callable();
    }
}

// ---- geometry ----

Rect scrollParallax::onoffTouch(const Node* node, int margin) const
{
    if (node->getParent())
        return ButtonCustom::onoffTouch(node, margin);
    return ButtonCustom::hitRectAt(node, convertToWorldSpace(node->getPosition()), margin);
}

Rect scrollParallax::betweenContentAndMviewSize(const Node* node, int margin) const
{
    if (!node)
        return {};
    const Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    const double s = std::fabs(node->getScaleX());
    const double t = std::fabs(node->getScaleY());
    const double W = node->getContentSize().width;
    const double H = node->getContentSize().height;
    const double ax = node->getAnchorPoint().x;
    const double ay = node->getAnchorPoint().y;
    const double vw = m_viewSize.width;
    const double vh = m_viewSize.height;
    double x = world.x + (0.5 - ax) * W * s - s * W * 0.5 - margin;
    if (m_direction == -1)
        x += W - vw;
    const double y = world.y + (0.5 - ay) * H * t - t * H * 0.5 - margin + (H - vh);
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(vw * s + 2.0 * margin),
        static_cast<float>(t * vh + 2.0 * margin));
}

Vec2 scrollParallax::getCurrentLocationPosition() const
{
    const Node* box = getParent();
    if (!box)
        return {};
    const Vec2 anchor = box->getAnchorPoint();
    Vec2 corner = box->convertToWorldSpace(box->getAnchorPointInPoints());
    corner -= Vec2(anchor.x * m_viewSize.width, anchor.y * m_viewSize.height);
    return corner + (snap ? Vec2(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f)
                          : Vec2(m_viewSize.width * 0.5f, m_viewSize.height));
}

int scrollParallax::hitBackgrounds(const Vec2& point) const
{
    for (const auto& object : m_attached->items()) {
        auto* background = dynamic_cast<ColorLayer*>(object.get());
        if (!background || background->getZOrder() == removedBackgroundZ)
            continue;
        if (onoffTouch(background, 0).containsPoint(point))
            return background->getTag() - backgroundTagBase;
    }
    return 0;
}

int scrollParallax::hitItems(const Vec2& point) const
{
    for (const auto& object : m_items->items()) {
        auto* item = dynamic_cast<NodeCustom*>(object.get());
        if (!item || item->getZOrder() == removedItemZ)
            continue;
        if (onoffTouch(item, 0).containsPoint(point))
            return item->getTag();
    }
    return 0;
}

int scrollParallax::locate(const Vec2& reference, bool walkItems) const
{
    if (isMixed()) {
        int best = 0;
        float bestDistance = 1e9f;
        for (const auto& object : m_attached->items()) {
            auto* background = dynamic_cast<ColorLayer*>(object.get());
            if (!background || background->getZOrder() == removedBackgroundZ)
                continue;
            const Rect r = onoffTouch(background, 0);
            const float d = std::fabs(r.midX() - reference.x) + std::fabs(r.midY() - reference.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = background->getTag() - backgroundTagBase;
            }
        }
        return best;
    }
    if (int found = hitBackgrounds(reference))
        return found;
    Vec2 moved = reference;
    if (isHorizontal())
        moved.x += (m_gap + 1) * static_cast<float>(m_direction);
    else
        moved.y -= m_gap + 1;
    if (int found = hitBackgrounds(moved))
        return found;
    return walkItems ? hitItems(moved) : 0;
}

void scrollParallax::getCurrentLocation()
{
    m_positionIndex = locate(getCurrentLocationPosition(), true);
}

// ---- touch ----

Vec2 scrollParallax::worldPosition() const
{
    return convertToWorldSpace(getAnchorPointInPoints());
}

bool scrollParallax::containsTouchLocation(Touch* touch)
{
    return containsTouchLocation(touch->getLocation());
}

bool scrollParallax::containsTouchLocation(const Vec2& point)
{
    int found = hitBackgrounds(point);
    if (!found && !isMixed()) {
        Vec2 moved = point;
        if (isHorizontal())
            moved.x += (m_gap + 1) * static_cast<float>(m_direction);
        else
            moved.y -= m_gap + 1;
        found = hitBackgrounds(moved);
    }
    m_touchedIndex = found;
    if (!found)
        return false;
    m_positionIndex = found;
    if (snap)
        m_focusIndex = found;
    return true;
}

float scrollParallax::barHalfHeight() const
{
    return m_scrollBar ? m_scrollBar->getContentSize().height * m_scrollBar->getScaleY() * 0.5f : 0.0f;
}

float scrollParallax::barPositionFor(float listY) const
{
    const float h = barHalfHeight();
    const float content = getContentSize().height;
    const float vh = m_viewSize.height;
    if (content <= 0)
        return vh - h;
    const float y = (content - (listY + vh * 0.5f)) / content * vh;
    return std::clamp(y, h, std::max(h, vh - h));
}

void scrollParallax::placeBar()
{
    if (!m_scrollBar || !isVertical())
        return;
    m_scrollBar->stopAllActions();
    const float h = barHalfHeight();
    const float y = getPositionY();
    float barY;
    if (y == m_lowerHard[1])
        barY = m_viewSize.height - h;
    else if (y == m_upperHard[1])
        barY = h;
    else
        barY = barPositionFor(y);
    m_scrollBar->setPositionY(barY);
}

void scrollParallax::touchEndInit()
{
    m_tracking = false;
    m_firstMove = false;
    m_clamped = false;
    m_delayTicks = 0;
    m_dragDelta = {};
    m_deltaCount = 0;
    m_moveCount = 0;
    for (auto& delta : m_lastDeltas)
        delta = {};
    m_worldAtBegin = {};
    m_worldPrevious = {};
    m_worldCurrent = {};
    m_worldCurrentSet = false;
    m_pairFrom = {};
    m_pairTo = {};
    m_positionAtBegin = {};
    m_locationAtBegin = {};
    m_barDrag = false;
    m_barDelta = {};
    unschedule(selectorFloat(&scrollParallax::touchDelay));
}

bool scrollParallax::touchBegan(Touch* touch)
{
    if (!isVisible() || (getParent() && !getParent()->isVisible()) || locked)
        return false;
    const Vec2 location = touch->getLocation();
    if (m_scrollBar && onoffTouch(m_scrollBar, barMargin).containsPoint(location)) {
        if (isVertical() && getContentSize().height > m_viewSize.height) {
            m_firstMove = true;
            m_barDrag = true;
            m_barDelta = {};
            m_locationAtBegin = location;
            if (Node* box = getParent()) {
                box->removeChildByTag(overlayTag);
                ColorLayer* overlay = ColorLayer::create(overlayColor, m_viewSize.width, m_viewSize.height);
                const Size size = box->getContentSize();
                overlay->setPosition(size.width - m_viewSize.width, size.height - m_viewSize.height);
                box->addChild(overlay, 0, overlayTag);
            }
            stopAllActions();
            stopSchedule();
            setLoad();
        }
        return true;
    }
    if (!getParent() || !betweenContentAndMviewSize(getParent(), 0).containsPoint(location))
        return false;
    if (m_touchColorOn && m_highlightShown && m_focusIndex) {
        restoreFocused();
        m_highlightShown = false;
        m_focusIndex = 0;
    }
    touchEndInit();
    containsTouchLocation(touch);
    m_positionAtBegin = getPosition();
    m_locationAtBegin = location;
    schedule(selectorFloat(&scrollParallax::touchDelay), touchDelayInterval);
    stopAllActions();
    m_tracking = true;
    m_firstMove = true;
    m_worldAtBegin = worldPosition();
    if (m_follower)
        m_follower->stopAllActions();
    return true;
}

void scrollParallax::touchDelay(float dt)
{
    ++m_delayTicks;
    if (m_delayTicks < 2)
        return;
    NodeCustom* item = getNode(m_touchedIndex);
    if (m_touchColorOn && !m_animating && std::fabs(getPositionY() - m_positionAtBegin.y) < highlightSlop && item
        && !hasChildTag(item, keepContentTag))
        highlightTouched();
    unschedule(selectorFloat(&scrollParallax::touchDelay));
}

void scrollParallax::showArrows(bool up, bool down, bool left, bool right)
{
    const bool shown[4] = { up, down, left, right };
    for (int i = 0; i < 4; ++i) {
        if (m_arrows[i])
            m_arrows[i]->setVisible(shown[i]);
    }
}

void scrollParallax::mixedMove(Vec2 delta)
{
    showArrows(true, true, true, true);
    if (snap && m_positionChangedCall) {
        getCurrentLocation();
        m_positionChangedCall();
    }
    Vec2 p = getPosition() + delta;
    p.y = std::clamp(p.y, std::min(m_lowerHard[1], m_upperHard[1]), std::max(m_lowerHard[1], m_upperHard[1]));
    p.x = std::clamp(p.x, std::min(m_upperHard[0], m_lowerHard[0]), std::max(m_upperHard[0], m_lowerHard[0]));
    setPosition(p);
    if (m_arrows[0] && p.y == m_lowerHard[1])
        m_arrows[0]->setVisible(false);
    if (m_arrows[1] && p.y == m_upperHard[1])
        m_arrows[1]->setVisible(false);
    if (m_arrows[2] && p.x == m_lowerHard[0])
        m_arrows[2]->setVisible(false);
    if (m_arrows[3] && p.x == m_upperHard[0])
        m_arrows[3]->setVisible(false);
}

bool scrollParallax::mixedBounce()
{
    const Vec2 p = getPosition();
    const float yLow = std::min(0.0f, m_upperRest[1]);
    const float yHigh = std::max(0.0f, m_upperRest[1]);
    const float xLow = std::min(0.0f, m_upperRest[0]);
    const float xHigh = std::max(0.0f, m_upperRest[0]);
    const Vec2 to(std::clamp(p.x, xLow, xHigh), std::clamp(p.y, yLow, yHigh));
    if (to == p)
        return false;
    m_animating = true;
    if (m_arrows[0] && to.y != p.y && to.y == 0)
        m_arrows[0]->setVisible(false);
    if (m_arrows[1] && to.y != p.y && to.y == m_upperRest[1])
        m_arrows[1]->setVisible(false);
    if (m_arrows[2] && to.x != p.x && to.x == 0)
        m_arrows[2]->setVisible(false);
    if (m_arrows[3] && to.x != p.x && to.x == m_upperRest[0])
        m_arrows[3]->setVisible(false);
    runAction(Sequence::create({ MoveTo::create(m_bounceDuration, to), call([this] { setIdle(); }) }));
    clearHighlight();
    touchEndInit();
    return true;
}

void scrollParallax::touchMoved(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    if (m_barDrag) {
        if (!m_scrollBar)
            return;
        m_scrollBar->stopAllActions();
        const Vec2 previous = m_firstMove ? m_locationAtBegin : touch->getPreviousLocation();
        m_firstMove = false;
        const Vec2 delta = location - previous;
        m_barDelta = Vec2(0, delta.y);
        scrollBarCall();
        m_scrollBar->setPositionY(m_scrollBar->getPositionY() + m_barDelta.y);
        const float h = barHalfHeight();
        const float vh = m_viewSize.height;
        const float barY = m_scrollBar->getPositionY();
        const float rest = m_upperRest[1];
        if (barY > vh - h) {
            m_scrollBar->setPositionY(vh - h);
            setPositionY(0);
        } else if (barY < h) {
            m_scrollBar->setPositionY(h);
            setPositionY(rest);
        } else {
            setPositionY(rest * (vh - barY) / vh);
        }
        return;
    }
    if (!m_tracking)
        return;
    if (m_highlightShown && m_touchColorOn && std::fabs(getPositionY() - m_positionAtBegin.y) > highlightSlop) {
        restoreFocused();
        m_highlightShown = false;
        m_focusIndex = 0;
    }
    ++m_moveCount;
    if (m_worldCurrentSet) {
        m_worldPrevious = m_worldCurrent;
        m_worldCurrent = worldPosition();
        if (!(m_worldPrevious == m_worldCurrent)) {
            m_pairFrom = m_worldPrevious;
            m_pairTo = m_worldCurrent;
        }
    } else {
        // The first sample has no predecessor: no pair, and no speed, yet.
        m_worldCurrent = worldPosition();
        m_worldCurrentSet = true;
    }
    const Vec2 previous = m_firstMove ? m_locationAtBegin : touch->getPreviousLocation();
    m_dragDelta = location - previous;
    ++m_deltaCount;
    m_lastDeltas[0] = m_lastDeltas[1];
    m_lastDeltas[1] = m_lastDeltas[2];
    m_lastDeltas[2] = m_dragDelta;
    m_firstMove = false;

    if (isMixed()) {
        mixedMove(m_dragDelta);
    } else {
        const float along = isHorizontal() ? m_dragDelta.x : m_dragDelta.y;
        const float low = std::min(m_lowerHard[axisIndex()], m_upperHard[axisIndex()]);
        const float high = std::max(m_lowerHard[axisIndex()], m_upperHard[axisIndex()]);
        setAxisPosition(std::clamp(axisPosition() + along, low, high));
        placeBar();
    }
    runOnceSchedule(0);

    if (m_follower) {
        m_follower->stopAllActions();
        m_follower->setAxisPosition(axisPosition() * m_followerRatio);
        if (m_scrollBar && m_follower->m_scrollBar)
            m_follower->m_scrollBar->setPositionY(m_scrollBar->getPositionY() * m_followerRatio);
    }
}

void scrollParallax::bounceTo(float target, float barY)
{
    m_animating = true;
    runAction(Sequence::create(
        { MoveTo::create(m_bounceDuration, withAxis(getPosition(), target)), call([this] { setIdle(); }) }));
    if (m_scrollBar && isVertical()) {
        m_scrollBar->stopAllActions();
        m_scrollBar->runAction(MoveTo::create(m_bounceDuration, Vec2(m_scrollBar->getPositionX(), barY)));
    }
    clearHighlight();
    if (m_follower)
        m_follower->runAction(
            MoveTo::create(m_bounceDuration, withAxis(m_follower->getPosition(), target * m_followerRatio)));
    touchEndInit();
}

void scrollParallax::settle()
{
    if (snap)
        m_focusIndex = m_touchedIndex;
    setIdle();
    if (m_touchColorOn && m_highlightShown)
        restoreFocused();
    if (!snap)
        m_focusIndex = 0;
    m_highlightShown = false;
    touchEndInit();
}

FiniteTimeAction* scrollParallax::snapMove(const Vec2& target) const
{
    MoveTo* move = MoveTo::create(m_coastDuration / 3, target);
    return snapOvershoots ? backOut(move) : expoOut(move);
}

void scrollParallax::touchEnded(Touch* touch)
{
    RefPtr<scrollParallax> protector(this);
    if (m_barDrag) {
        m_barDelta = {};
        m_barDrag = false;
        stopSchedule();
        runOnceSchedule(0);
        if (Node* box = getParent())
            box->removeChildByTag(overlayTag, true);
        return;
    }
    if (!m_tracking)
        return;
    stopSchedule();
    setLoad();

    const bool horizontal = isHorizontal();
    auto along = [horizontal](Vec2 v) { return horizontal ? v.x : v.y; };
    Vec2 v;
    if (m_deltaCount >= 3)
        v = m_lastDeltas[0];
    else if (m_deltaCount == 2)
        v = m_lastDeltas[1];
    if (horizontal)
        v.x = std::max(v.x, m_dragDelta.x);
    else
        v.y = std::max(v.y, m_dragDelta.y);
    if (m_moveCount == 0)
        m_worldCurrent = worldPosition();
    Vec2 w = m_pairTo - m_pairFrom;
    if (!(std::fabs(along(w)) > std::fabs(along(m_dragDelta)))) {
        if (horizontal)
            w.x = v.x;
        else
            w.y = v.y;
    }
    if (isMixed() && !(std::fabs(w.x) > std::fabs(m_dragDelta.x)))
        w.x = std::max(m_lastDeltas[0].x, m_dragDelta.x);
    const float travelled = along(getPosition() - m_positionAtBegin);
    const float inch = displayInch();
    const float k = inch > 0 ? inch / referenceDisplayInch : 1.0f;

    const float sgn = sign();
    const float s = axisPosition() * sgn;
    const float rest = getUpperRestLimit() * sgn;
    const float h = barHalfHeight();
    const float vh = m_viewSize.height;

    if (isMixed()) {
        if (mixedBounce())
            return;
    } else if (s < 0) {
        bounceTo(0, vh - h);
        return;
    } else if (s > rest) {
        bounceTo(getUpperRestLimit(), h);
        return;
    }

    const bool tapped = std::fabs(isMixed() ? (getPosition() - m_positionAtBegin).length() : travelled) < tapRadius
        && m_moveCount < tapMoveLimit;
    if (tapped) {
        if (NodeCustom* item = getNode(m_touchedIndex)) {
            for (int tag : { 96, 97, 98, 99 }) {
                if (tag == 99 && m_checkOnTap)
                    continue;
                auto* child = item->getChildByTag(tag);
                if (!child)
                    continue;
                const auto* button = dynamic_cast<ButtonCustom*>(child);
                const int margin = button ? button->getTouchOverSize() : 0;
                if (onoffTouch(child, margin).containsPoint(touch->getLocation())) {
                    settle();
                    return;
                }
            }
        }
        if (m_animating) {
            setIdle();
            touchEndInit();
            return;
        }
        NodeCustom* item = getNode(m_touchedIndex);
        if (m_touchColorOn && !m_highlightShown && item && !hasChildTag(item, keepContentTag))
            highlightTouched();
        if (m_touchedIndex)
            m_focusIndex = m_touchedIndex;
        if (m_checkOnTap)
            setCheckedIndex(m_focusIndex);
        setIdle();
        TouchedCall();
        touchEndInit();
        return;
    }

    const float speed = isMixed() ? std::max(std::fabs(w.x), std::fabs(w.y)) : std::fabs(along(w));
    if (speed <= flingThreshold) {
        settle();
        return;
    }

    // Fling.
    m_coastDuration = 2.5f;
    if (isMixed()) {
        const Vec2 p = getPosition();
        Vec2 t = p + w * (flingFactor * k);
        const Vec2 lo(std::min(0.0f, m_upperRest[0]), std::min(0.0f, m_upperRest[1]));
        const Vec2 hi(std::max(0.0f, m_upperRest[0]), std::max(0.0f, m_upperRest[1]));
        const Vec2 clampedT(std::clamp(t.x, lo.x, hi.x), std::clamp(t.y, lo.y, hi.y));
        m_clamped = !(clampedT == t);
        m_animating = true;
        ActionInterval* move = MoveTo::create(m_clamped ? m_coastDuration / 3 : m_coastDuration, clampedT);
        runAction(Sequence::create({ m_clamped ? backOut(move) : expoOut(move), call([this] { setIdle(); }) }));
        touchEndInit();
        return;
    }

    float target = axisPosition() + along(w) * flingFactor * k;
    if (snap) {
        const Vec2 keep = getPosition();
        setAxisPosition(target);
        getCurrentLocation();
        setPosition(keep);
    }
    float ts = target * sgn;
    bool clampedAtFar = false;
    if (ts < 0) {
        ts = 0;
        m_clamped = true;
    } else if (ts > rest) {
        ts = rest;
        m_clamped = true;
        clampedAtFar = true;
    }
    target = ts * sgn;
    float barTarget;
    if (m_clamped)
        barTarget = clampedAtFar ? h : vh - h;
    else
        barTarget = barPositionFor(target);

    m_animating = true;
    FiniteTimeAction* move;
    if (m_clamped)
        move = backOut(MoveTo::create(m_coastDuration / 3, withAxis(getPosition(), target)));
    else if (!snap)
        move = expoOut(MoveTo::create(m_coastDuration, withAxis(getPosition(), target)));
    else
        move = snapMove(getMixedPosition(m_positionIndex));
    Vec2 followerTarget;
    const bool snapTarget = !m_clamped && snap;
    const Vec2 listTarget = snapTarget ? getMixedPosition(m_positionIndex) : withAxis(getPosition(), target);
    runAction(Sequence::create({ move, call([this] { setIdle(); }) }));
    if (m_scrollBar && isVertical()) {
        m_scrollBar->stopAllActions();
        m_scrollBar->runAction(expoOut(MoveTo::create(m_coastDuration, Vec2(m_scrollBar->getPositionX(), barTarget))));
    }
    if (m_follower) {
        const float to = (horizontal ? listTarget.x : listTarget.y) * m_followerRatio;
        followerTarget = m_follower->withAxis(m_follower->getPosition(), to);
        ActionInterval* followerMove = MoveTo::create(move->getDuration(), followerTarget);
        m_follower->runAction(m_clamped || (snap && snapOvershoots) ? backOut(followerMove) : expoOut(followerMove));
    }
    touchEndInit();
}

void scrollParallax::setIdle()
{
    RefPtr<scrollParallax> protector(this);
    if (m_scrollBar && m_barHidesWhenIdle)
        m_scrollBar->setVisible(false);
    stopSchedule();
    runOnceSchedule(0);
    const float sgn = sign();
    const float s = axisPosition() * sgn;
    const float rest = getUpperRestLimit() * sgn;
    if (s <= 0 || s >= rest) {
        if (m_settledCall)
            m_settledCall();
    } else if (snap) {
        getCurrentLocation();
        const Vec2 target = getMixedPosition(m_positionIndex);
        runAction(Sequence::create({ snapMove(target), call([this] {
            stopSchedule();
            runOnceSchedule(0);
            if (m_settledCall)
                m_settledCall();
        }) }));
        if (m_follower) {
            const float to = (isHorizontal() ? target.x : target.y) * m_followerRatio;
            m_follower->runAction(snapMove(m_follower->withAxis(m_follower->getPosition(), to)));
        }
    }
    if (m_positionChangedCall)
        m_positionChangedCall();
    if (m_idleCall)
        m_idleCall();
    m_animating = false;
}

void scrollParallax::stopScroll()
{
    stopSchedule();
    stopAllActions();
    touchEndInit();
}
