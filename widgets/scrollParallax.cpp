/*
 * Scrolls a list of entries inside a clipping box; create returns the box, with the list as its
 * child. A touch passes through touchBegan, touchMoved and touchEnded, and ScrollMotion sorts the
 * release into a bounce, tap, settle or fling. Moves that follow end in setIdle, which stops the
 * update tick, snaps if asked and calls the owner's callbacks. While scrolling, listUpdate tracks
 * the entry at the reference point and attaches the entries near the view. Vertical and horizontal
 * lists share their code by multiplying positions with sign(); mixed lists take branches of their
 * own.
 */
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

// How far the list may move before the touched entry's highlight goes, in points.
constexpr float highlightSlop = 5;
constexpr float touchDelayInterval = 0.1f;

float defaultDisplayInch()
{
    // The function is a weak symbol: where nothing defines it, its address is null and must be
    // tested before the call. Then -1 goes to speedScale.
    return getDisplaySizeJni ? getDisplaySizeJni() : -1.0f;
}

scrollParallax::DisplayInchProvider s_displayInchProvider = &defaultDisplayInch;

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

// Any word other than "horizontal" and "mixed" gives the vertical layout.
ScrollMotion::Layout layoutOf(const std::string& mode)
{
    if (mode == "horizontal")
        return ScrollMotion::Layout::Horizontal;
    if (mode == "mixed")
        return ScrollMotion::Layout::Mixed;
    return ScrollMotion::Layout::Vertical;
}

} // namespace

// ---- creation ----

Node* scrollParallax::create(const std::string& mode, int gap, const Size& viewSize)
{
    // A vertical list starts at the top middle, so a 300 by 400 view gives (150, 400). A
    // horizontal one starts half a gap in from the left: a gap of 10 gives (5, 200). Other modes
    // keep the default point.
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
    // The box retains the list as its child, so the reference from new is given up and the list
    // now lives as long as the box holds it.
    list->release();
    // Comes after addChild, because setScSize finds the clip to put the stencil on through the
    // list's parent.
    list->setScSize(viewSize);
    return box;
}

scrollParallax::~scrollParallax()
{
    // The dispatcher must not be left with a delegate that no longer exists.
    m_touch.disable();
}

bool scrollParallax::initWithMode(const std::string& mode, int gap, const Vec2& startPoint, const Size& viewSize)
{
    if (!ParallaxNode::init())
        return false;
    removeDirection.clear();
    m_mode = mode;
    m_motion = ScrollMotion(layoutOf(mode));
    m_gap = static_cast<float>(gap);
    m_viewSize = viewSize;
    m_entries.reset(startPoint);
    m_direction = 1;
    m_bounceDuration = 0.25f;
    m_coastDuration = 2.5f;
    flingFactor = 25;
    m_touchedIndex = m_focusIndex = m_positionIndex = 0;
    m_touchColorOn = false;
    m_highlightShown = false;
    m_animating = false;
    barMargin = 20;
    m_viewCount = 10;
    m_check = {};
    snap = false;
    snapOvershoots = true;
    m_touch.reset(0, false);
    m_updateInterval = 0.1f;
    locked = false;
    m_followerRatio = 1.0f;
    registerOnEnter = true;
    overlayColor = { 255, 255, 255, 255 };
    // The size across the scroll axis is fixed by the view; the length along it starts at 0 and is
    // set later, for instance by setDesignSize.
    if (mode == "vertical")
        setContentSize({ viewSize.width, 0 });
    else if (mode == "horizontal")
        setContentSize({ 0, viewSize.height });
    touchEndInit();
    return true;
}

void scrollParallax::setDisplayInchProvider(DisplayInchProvider provider)
{
    // Null brings back the default provider, so displayInch always has something to call.
    s_displayInchProvider = provider ? provider : &defaultDisplayInch;
}

float scrollParallax::displayInch()
{
    return s_displayInchProvider();
}

// ---- set-up ----

ClippingNode* scrollParallax::container() const
{
    // Null without a parent or when the parent is no clipping node; callers have to test it.
    return dynamic_cast<ClippingNode*>(getParent());
}

void scrollParallax::setDesignSize(const Size& size, int margin)
{
    const auto m = static_cast<float>(margin);
    setContentSize(size);
    // A height of 400 and a margin of 20 give hard limits of -20 and 420 and a resting limit of
    // 400. Horizontal lists move the other way, so their values are mirrored: 20, -420 and -400.
    // updateLimits later replaces the upper two from the entries and leaves lowerHard alone.
    if (isHorizontal())
        m_motion.limits[0] = { m, -size.width - m, -size.width };
    else
        m_motion.limits[1] = { -m, size.height + m, size.height };
}

void scrollParallax::setScSize(const Size& size)
{
    const Size box = containerSize();
    ClippingNode* clip = container();
    // The same view in the same box: the clip holds its stencil already (a long list's fill asks
    // at every entry past the box). One put there by someone else since is replaced.
    if (m_viewStencil && size == m_viewStencilSize && size == m_viewSize && box == m_viewStencilBox
        && (m_customStencil || !clip || clip->getStencil() == m_viewStencil.get()))
        return;
    m_viewSize = size;
    DrawNode* stencil = DrawNode::create();
    const Vec2 corners[4] = { { 0, 0 }, { size.width, 0 }, { size.width, size.height }, { 0, size.height } };
    const Color4F clear { 0, 0, 0, 0 };
    stencil->drawPolygon(corners, 4, clear, 0, clear);
    // A view smaller than the box is clipped at the box's upper right: a 250 high view in a 400
    // high box puts the stencil at y 150, so 150 to 400 shows.
    stencil->setPosition(box.width - size.width, box.height - size.height);
    m_viewStencil = stencil;
    m_viewStencilSize = size;
    m_viewStencilBox = box;
    // A custom stencil stays in force; the view stencil is still remembered, so the early return
    // above can work.
    if (!m_customStencil && clip)
        clip->setStencil(stencil);
}

void scrollParallax::setStencilNode(Node* stencil)
{
    // Null ends the custom stencil. The next setScSize then finds that the clip does not hold the
    // view stencil and installs a new one.
    m_customStencil = stencil;
    if (ClippingNode* clip = container())
        clip->setStencil(stencil);
}

void scrollParallax::setScrollDirect(int direction)
{
    m_direction = direction;
    if (isHorizontal()) {
        // Multiplies in place, so a second call with -1 turns the limits back. Call it after
        // setDesignSize, which writes them for direction 1.
        m_motion.limits[0].lowerHard *= static_cast<float>(direction);
        m_motion.limits[0].upperHard *= static_cast<float>(direction);
    }
}

void scrollParallax::setArrow(Node* up, Node* down, Node* left, Node* right, bool placed, std::function<void()> positionChanged)
{
    m_arrows.set(up, down, left, right);
    if (!placed)
        m_arrows.place(this, containerSize());
    m_positionChangedCall = std::move(positionChanged);
}

void scrollParallax::setFollower(scrollParallax* follower, float ratio)
{
    // A list following itself would have its own position scaled on each move, so that case
    // becomes no follower. Ratio 0.5 puts the follower at 100 when this list stands at 200.
    m_follower = follower == this ? nullptr : follower;
    m_followerRatio = ratio;
}

// ---- touch registration ----

void scrollParallax::onEnter()
{
    ParallaxNode::onEnter();
    // Uses the stored priority and flag again, so a list that left the stage comes back with the
    // same registration.
    if (registerOnEnter)
        zSetTouchEnabled(true, m_touch.priority(), m_touch.swallows());
}

void scrollParallax::onExit()
{
    // Touches and the tick end before the base class leaves the stage, so an off-stage list
    // neither scrolls nor attaches entries.
    zSetTouchDisabled();
    stopSchedule();
    ParallaxNode::onExit();
}

void scrollParallax::updateLimits(float lastLength)
{
    // Content 900 in a view of 400, with a last entry of 100 and a gap of 10, gives a resting
    // limit of 500 and a hard limit of 610. Content that fits rests at 0 and can still be pulled,
    // but springs back.
    const float viewLength = isHorizontal() ? m_viewSize.width : m_viewSize.height;
    const float content = m_entries.contentLength();
    const float rest = content > viewLength ? content - viewLength : 0.0f;
    ScrollMotion::Limits& limits = m_motion.limits[axisIndex()];
    limits.upperRest = rest * sign();
    limits.upperHard = (rest + lastLength + m_gap) * sign();
}

// ---- entries ----

void scrollParallax::setUpdate()
{
    m_entries.skipRemovedFirst();
    if (isMixed())
        return;
    const bool horizontal = isHorizontal();
    const float viewLength = horizontal ? m_viewSize.width : m_viewSize.height;
    const float content = m_entries.contentLength();
    if (viewLength >= content)
        m_bar.setVisible(false);
    else if (!m_bar.hidesWhenIdle())
        m_bar.setVisible(true);
    // Long content is clipped to the whole box, and short content shrinks the view to its own
    // length. A view shrunk earlier therefore opens up again once the content outgrows it.
    if (content > viewLength)
        setScSize(containerSize());
    else
        setScSize(
            horizontal ? Size(std::max(content, 0.0f), m_viewSize.height) : Size(m_viewSize.width, std::max(content, 0.0f)));
    // Has to follow setScSize, which has just changed the m_viewSize this reads.
    updateLimits(m_entries.lastLength());

    // From here on, distances grow from 0 at the start to the resting limit, whichever way the
    // axis runs. If removed entries leave the list at 500 with a new rest of 300, it glides back
    // to 300. A position before the start is corrected here for horizontal lists only.
    const float s = axisPosition() * sign();
    const float rest = getUpperRestLimit() * sign();
    float target = s;
    if (s > rest)
        target = rest;
    else if (horizontal && s < 0)
        target = 0;
    if (target == s)
        return;
    // Taps during the glide merely stop it; setIdle clears the flag on arrival.
    m_animating = true;
    const float to = target * sign();
    stopAllActions();
    runAction(Sequence::create({ MoveTo::create(m_bounceDuration, withAxis(getPosition(), to)), call([this] { setIdle(); }) }));
    if (!horizontal)
        m_bar.moveTo(m_bar.half(), m_bounceDuration, false);
    if (m_follower)
        m_follower->runAction(MoveTo::create(m_bounceDuration, withAxis(m_follower->getPosition(), to * m_followerRatio)));
}

void scrollParallax::after(float delay, std::function<void()> callable)
{
    // A fresh key per call keeps several waiting calls apart; with a shared key they would be one
    // schedule entry.
    const std::string key = "pending" + std::to_string(++m_pendingKey);
    Director::get().getScheduler().schedule(
        this, key, [callable = std::move(callable)](float) { callable(); }, 0, 0, delay, false);
}

void scrollParallax::restoreFocused()
{
    m_entries.restore(m_focusIndex);
}

void scrollParallax::dropHighlight()
{
    restoreFocused();
    m_highlightShown = false;
    m_focusIndex = 0;
}

void scrollParallax::setFocusDefault()
{
    if (m_highlightShown)
        restoreFocused();
    m_highlightShown = false;
    m_focusIndex = 0;
    // TouchedCall switches touch off before it tells the owner, and this turns it on again once
    // the owner has finished with the entry.
    zSetTouchEnabled(true, m_touch.priority(), m_touch.swallows());
}

void scrollParallax::highlightTouched()
{
    // An entry that cannot be highlighted leaves the focus and the flag as they were.
    if (!m_entries.highlight(m_touchedIndex, m_touchColor))
        return;
    m_focusIndex = m_touchedIndex;
    m_highlightShown = true;
}

void scrollParallax::clearHighlight()
{
    // The entry is restored before m_focusIndex is cleared, because restoreFocused finds it by
    // that index. A snapping list keeps the index, as it names the entry in focus.
    if (m_touchColorOn && m_highlightShown)
        restoreFocused();
    if (!snap)
        m_focusIndex = 0;
    m_highlightShown = false;
}

Vec2 scrollParallax::getMixedPosition(int number) const
{
    // A number without an entry gives (0, 0), and the callers then move the list there.
    NodeCustom* item = getNode(number);
    if (!item)
        return {};
    const Vec2 p = item->getPosition();
    const Vec2 a = item->getAnchorPoint();
    const Size s = item->getContentSize();
    const Size box = containerSize();
    // Finds the list position that brings the entry's centre to the box's centre. An entry 100
    // high with anchor 0 at y -300 in a 400 high box gives -50 + 300 + 200 = 450.
    float x = (a.x - 0.5f) * s.width - p.x + box.width * 0.5f;
    float y = (a.y - 0.5f) * s.height - p.y + box.height * 0.5f;
    // A view shorter than the box lies at its top, so the entry is lined up with the top edge: 400
    // / 2 - 100 / 2 raises the list by 150 more.
    if (isVertical() && box.height > m_viewSize.height)
        y += box.height * 0.5f - s.height * 0.5f;
    // The same shift for a narrower view, with the result mirrored when the direction is -1.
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
    // The tick runs during the move so that entries are attached as they come into view.
    runSchedule(m_updateInterval);
    const Vec2 target = getMixedPosition(number);
    runAction(Sequence::create({ expoOut(MoveTo::create(m_coastDuration / 3, target)), call([this] {
                                    stopSchedule();
                                    // On arrival the limits are renewed first, then one last
                                    // update attaches what belongs to the final position, and only
                                    // then does the owner hear that the list has settled.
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
    // Focus and the position callback change as the move starts; m_settledCall marks its end.
    m_focusIndex = number;
    if (m_positionChangedCall)
        m_positionChangedCall();
}

// ---- list update and schedules ----

void scrollParallax::runSchedule(float interval)
{
    m_bar.showForScroll();
    Scheduler& scheduler = Director::get().getScheduler();
    // A set m_listTick takes the tick in place of listUpdate. stopSchedule chooses by the same
    // test, so m_listTick must not change between the two or the wrong entry is unscheduled.
    if (Ref* target = m_listTick.scheduledTarget())
        scheduler.schedule(target, m_listTick.scheduledSelector(), interval, Scheduler::repeatForever, 0, false);
    else
        scheduler.schedule(this, selectorFloat(&scrollParallax::listUpdate), interval, Scheduler::repeatForever, 0, false);
}

void scrollParallax::stopSchedule()
{
    Scheduler& scheduler = Director::get().getScheduler();
    if (Ref* target = m_listTick.scheduledTarget())
        scheduler.unschedule(target, m_listTick.scheduledSelector());
    else
        scheduler.unschedule(this, selectorFloat(&scrollParallax::listUpdate));
}

void scrollParallax::runOnceSchedule(float delay)
{
    m_bar.showForScroll();
    Ref* target = m_listTick.scheduledTarget();
    // A delay of 0 or less updates before this call returns, which touchMoved and setIdle use to
    // have the entries attached at once.
    if (delay > 0) {
        if (target)
            Director::get().getScheduler().schedule(target, m_listTick.scheduledSelector(), 0, 0, delay, false);
        else
            Director::get().getScheduler().schedule(this, selectorFloat(&scrollParallax::listUpdate), 0, 0, delay, false);
        return;
    }
    if (target)
        m_listTick(this, 0);
    else
        listUpdate(0);
}

void scrollParallax::listUpdate(float dt)
{
    // The owner's callback may remove the list; this reference keeps it alive until the method
    // ends.
    RefPtr<scrollParallax> protector(this);
    trackPositionIndex();
    // An owner's callback replaces the default attaching, so it has to call
    // setListCallBackFunction itself if the entries near the view are still to be attached.
    if (m_updateCall)
        m_updateCall(this);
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
    int found = m_entries.locate(reference, false);
    if (!found && m_entries.spans(reference)) {
        // A jump past the attached window: find the entry among all of them once.
        found = m_entries.locate(reference, true);
    }
    if (found > 0)
        m_positionIndex = found;
}

void scrollParallax::setListCallBackFunction(scrollParallax* list)
{
    if (!list)
        return;
    // Another list is passed on to its own method, so that it attaches its own entries and not
    // those of this list.
    if (list != this) {
        list->setListCallBackFunction(list);
        return;
    }
    RefPtr<scrollParallax> protector(this);
    m_entries.attachNear();
}

void scrollParallax::setLoad()
{
    if (m_scrollStartCall)
        m_scrollStartCall();
    // Stopped first so that the tick starts afresh with the current interval, also when one was
    // already running.
    stopSchedule();
    runSchedule(m_updateInterval);
}

void scrollParallax::scrollBarCall()
{
    m_barCall(this);
}

void scrollParallax::TouchedCall()
{
    NodeCustom* item = getNode(m_touchedIndex);
    // A child with keepContentTag excludes its entry from highlighting and from tap reports.
    if (!item || hasChildTag(item, keepContentTag))
        return;
    // A tap reaches the owner only if the entry is highlighted or checking is enabled.
    if (!m_highlightShown && !m_check.enabled)
        return;
    RefPtr<scrollParallax> protector(this);
    // Off before the callback, so a second tap cannot arrive while the owner deals with the first.
    zSetTouchDisabled();
    // A copy: the owner may set another callback from inside this one.
    const ListCallback touched = m_touchedCall;
    touched(this);
}

// ---- geometry ----

Rect scrollParallax::onoffTouch(const Node* node, int margin) const
{
    // A detached entry has no parent to convert through; its position is in the list's
    // coordinates, so the list does the conversion.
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
    // Works back from the anchor to the node's left edge, then widens by the margin. With
    // direction -1 the view lies at the node's right edge, hence the shift by W - vw.
    double x = world.x + (0.5 - ax) * W * s - s * W * 0.5 - margin;
    if (m_direction == -1)
        x += W - vw;
    // The view lies at the top of the node. At scale 1, a 400 high box centred on y 500 has its
    // lower edge at 300; a 250 high view adds 150, so the area reaches from 450 to 700.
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
    // Snapping lists measure at the view's middle, others at the middle of its top edge. A 300 by
    // 400 view centred on (500, 300) has its corner at (350, 100) and gives (500, 300) or (500,
    // 500).
    return corner
        + (snap ? Vec2(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f) : Vec2(m_viewSize.width * 0.5f, m_viewSize.height));
}

void scrollParallax::getCurrentLocation()
{
    // Searches beyond the attached entries and, unlike trackPositionIndex, stores 0 when nothing
    // lies at the point.
    m_positionIndex = m_entries.locate(getCurrentLocationPosition(), true);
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
    const int found = isMixed() ? m_entries.hitBackgrounds(point) : m_entries.locate(point, false);
    // Stored even when it is 0, so a touch in a gap does not act on the entry touched before.
    m_touchedIndex = found;
    if (!found)
        return false;
    m_positionIndex = found;
    if (snap)
        m_focusIndex = found;
    return true;
}

void scrollParallax::placeBar()
{
    if (!m_bar || !isVertical())
        return;
    const float h = m_bar.half();
    const float y = getPositionY();
    const ScrollMotion::Limits& limits = m_motion.limits[1];
    float barY;
    // Exact comparison works because touchMoved clamps the position to these same limits. In a 400
    // high view a bar with half length 30 stands at 370 at the start and at 30 at the far end.
    if (y == limits.lowerHard)
        barY = m_viewSize.height - h;
    else if (y == limits.upperHard)
        barY = h;
    else
        barY = ScrollMotion::barPosition(y, getContentSize().height, m_viewSize.height, h);
    m_bar.setY(barY);
}

void scrollParallax::touchEndInit()
{
    m_motion.reset();
    // A touch that has ended must not highlight an entry afterwards.
    unschedule(selectorFloat(&scrollParallax::touchDelay));
}

bool scrollParallax::beginBarDrag(const Vec2& location)
{
    // Once the bar is hit the touch is claimed, even if the content fits the view and no drag
    // begins.
    if (!m_bar.takesTouches() || !onoffTouch(m_bar.sprite(), barMargin).containsPoint(location))
        return false;
    if (isVertical() && getContentSize().height > m_viewSize.height) {
        m_motion.beginBarDrag(location);
        if (Node* box = getParent()) {
            // An overlay left from an earlier drag goes first, so there is one per box. It is
            // added at order 0, below the list at 1, and touchEnded takes it away.
            box->removeChildByTag(overlayTag);
            ColorLayer* overlay = ColorLayer::create(overlayColor, m_viewSize.width, m_viewSize.height);
            const Size size = box->getContentSize();
            overlay->setPosition(size.width - m_viewSize.width, size.height - m_viewSize.height);
            box->addChild(overlay, 0, overlayTag);
        }
        stopAllActions();
        stopSchedule();
        // dragBar itself does not update the entries, so the tick started here attaches them
        // during the drag.
        setLoad();
    }
    return true;
}

bool scrollParallax::touchBegan(Touch* touch)
{
    if (!isVisible() || (getParent() && !getParent()->isVisible()) || locked)
        return false;
    const Vec2 location = touch->getLocation();
    // Asked before the view area, so that a touch on the bar does not also scroll the list or
    // reach the entry beneath it.
    if (beginBarDrag(location))
        return true;
    if (!getParent() || !betweenContentAndMviewSize(getParent(), 0).containsPoint(location))
        return false;
    // A highlight still showing from an earlier tap is taken back before the new touch picks its
    // entry.
    if (m_touchColorOn && m_highlightShown && m_focusIndex)
        dropHighlight();
    touchEndInit();
    containsTouchLocation(touch);
    m_motion.begin(getPosition(), location);
    schedule(selectorFloat(&scrollParallax::touchDelay), touchDelayInterval);
    // This also drops the setIdle waiting at the end of a move, so m_animating stays true.
    // touchDelay and tapped read that to tell that the touch caught a moving list and chose no
    // entry.
    stopAllActions();
    if (m_follower)
        m_follower->stopAllActions();
    return true;
}

void scrollParallax::touchDelay(float dt)
{
    // Waits for the second tick, about 0.2 seconds, so that a quick flick does not light up the
    // entry under the finger.
    if (m_motion.tick() < 2)
        return;
    NodeCustom* item = getNode(m_touchedIndex);
    if (m_touchColorOn && !m_animating && std::fabs(getPositionY() - m_motion.positionAtBegin().y) < highlightSlop && item
        && !hasChildTag(item, keepContentTag))
        highlightTouched();
    unschedule(selectorFloat(&scrollParallax::touchDelay));
}

void scrollParallax::mixedMove(Vec2 delta)
{
    // Arrows are shown first and then hidden at the limits reached, so an arrow returns as soon as
    // the list leaves its edge.
    m_arrows.show(ScrollArrows::All);
    if (snap && m_positionChangedCall) {
        getCurrentLocation();
        m_positionChangedCall();
    }
    const Vec2 p = m_motion.heldToHard(getPosition() + delta);
    setPosition(p);
    m_arrows.hideAtHardLimits(p, m_motion.limits);
}

bool scrollParallax::mixedBounce()
{
    const Vec2 p = getPosition();
    const Vec2 to = m_motion.heldToRest(p);
    // False means the list lies within its resting limits and touchEnded should go on with the
    // release; true means the bounce has taken it over.
    if (to == p)
        return false;
    m_animating = true;
    m_arrows.hideAtRest(p, to, m_motion.limits);
    runAction(Sequence::create({ MoveTo::create(m_bounceDuration, to), call([this] { setIdle(); }) }));
    clearHighlight();
    touchEndInit();
    return true;
}

void scrollParallax::dragBar(Touch* touch)
{
    if (!m_bar)
        return;
    const float delta = m_motion.trackBar(touch->getLocation(), touch->getPreviousLocation());
    scrollBarCall();
    // Bar and list positions come from one calculation, so they stay matched when the bar is
    // stopped at an end.
    const ScrollMotion::BarDrag to = ScrollMotion::dragBar(m_bar.y() + delta, m_bar.half(), m_viewSize.height,
        m_motion.limits[1].upperRest);
    m_bar.setY(to.barY);
    setPositionY(to.listY);
}

void scrollParallax::touchMoved(Touch* touch)
{
    if (m_motion.barDrag()) {
        dragBar(touch);
        return;
    }
    if (!m_motion.tracking())
        return;
    // Movement beyond the slop makes the touch a scroll, so the entry loses its highlight.
    if (m_highlightShown && m_touchColorOn && std::fabs(getPositionY() - m_motion.positionAtBegin().y) > highlightSlop)
        dropHighlight();
    const Vec2 delta = m_motion.track(touch->getLocation(), touch->getPreviousLocation(), worldPosition());
    if (isMixed()) {
        mixedMove(delta);
    } else {
        const ScrollMotion::Limits& limits = m_motion.limits[axisIndex()];
        const float along = isHorizontal() ? delta.x : delta.y;
        // For horizontal lists lowerHard is the larger number, for example 20 against -420, and
        // std::clamp needs its bounds in rising order.
        setAxisPosition(std::clamp(axisPosition() + along, std::min(limits.lowerHard, limits.upperHard),
            std::max(limits.lowerHard, limits.upperHard)));
        placeBar();
    }
    // Updates with the finger, without waiting for a tick, so fast drags do not show empty space.
    runOnceSchedule(0);

    if (m_follower) {
        m_follower->stopAllActions();
        m_follower->setAxisPosition(axisPosition() * m_followerRatio);
        if (m_bar && m_follower->m_bar)
            m_follower->m_bar.setY(m_bar.y() * m_followerRatio);
    }
}

void scrollParallax::bounceTo(float target, float barY)
{
    m_animating = true;
    // setIdle at the end of the move stops the tick that touchEnded started and clears
    // m_animating.
    runAction(
        Sequence::create({ MoveTo::create(m_bounceDuration, withAxis(getPosition(), target)), call([this] { setIdle(); }) }));
    if (isVertical())
        m_bar.moveTo(barY, m_bounceDuration, false);
    clearHighlight();
    if (m_follower)
        m_follower->runAction(MoveTo::create(m_bounceDuration, withAxis(m_follower->getPosition(), target * m_followerRatio)));
    touchEndInit();
}

void scrollParallax::settle()
{
    // A snapping list takes the touched entry as its focus before setIdle tells the owner about
    // the position.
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
    // A third of the coast time: 2.5 seconds give about 0.83.
    MoveTo* move = MoveTo::create(m_coastDuration / 3, target);
    return snapOvershoots ? backOut(move) : expoOut(move);
}

void scrollParallax::touchEnded(Touch* touch)
{
    RefPtr<scrollParallax> protector(this);
    if (m_motion.barDrag()) {
        m_motion.endBarDrag();
        stopSchedule();
        // One last update, since the final bar position may fall between two ticks.
        runOnceSchedule(0);
        if (Node* box = getParent())
            box->removeChildByTag(overlayTag, true);
        return;
    }
    if (!m_motion.tracking())
        return;
    stopSchedule();
    // The tick and m_scrollStartCall come before the release is classed, so they happen for a
    // plain tap too; setIdle stops the tick again.
    setLoad();

    const float sgn = sign();
    // Has to run before mixedBounce, whose touchEndInit resets the motion data this reads.
    // Multiplying by the sign lets one set of comparisons serve both axes.
    const ScrollMotion::Outcome outcome = m_motion.release(getPosition(), axisPosition() * sgn, getUpperRestLimit() * sgn);
    if (isMixed() && mixedBounce())
        return;
    const float h = m_bar.half();
    switch (outcome.kind) {
    case ScrollMotion::Release::BounceToStart:
        bounceTo(0, m_viewSize.height - h);
        return;
    case ScrollMotion::Release::BounceToRest:
        bounceTo(getUpperRestLimit(), h);
        return;
    case ScrollMotion::Release::Tap:
        tapped(touch);
        return;
    case ScrollMotion::Release::Settle:
        settle();
        return;
    case ScrollMotion::Release::Fling:
        fling(outcome.velocity);
        return;
    }
}

void scrollParallax::tapped(Touch* touch)
{
    NodeCustom* item = getNode(m_touchedIndex);
    if (item) {
        // A button inside the entry owns a tap on it.
        for (int tag : { 96, 97, 98, ButtonCustom::checkedTag }) {
            // When a tap on the entry does the checking, its check button does not claim the tap;
            // takeTap sets the checked index.
            if (tag == ButtonCustom::checkedTag && m_check.onTap)
                continue;
            Node* child = item->getChildByTag(tag);
            if (!child)
                continue;
            const auto* button = dynamic_cast<ButtonCustom*>(child);
            const int margin = button ? button->getTouchOverSize() : 0;
            if (onoffTouch(child, margin).containsPoint(touch->getLocation())) {
                // The list only puts its own state in order and does not report the entry as
                // touched.
                settle();
                return;
            }
        }
    }
    if (m_animating) {
        // The tap only stops the coasting list.
        setIdle();
        touchEndInit();
        return;
    }
    takeTap();
    touchEndInit();
}

void scrollParallax::takeTap()
{
    NodeCustom* item = getNode(m_touchedIndex);
    // A short tap ends before touchDelay could highlight the entry, and TouchedCall refuses an
    // entry without highlight unless checking is enabled.
    if (m_touchColorOn && !m_highlightShown && item && !hasChildTag(item, keepContentTag))
        highlightTouched();
    if (m_touchedIndex)
        m_focusIndex = m_touchedIndex;
    if (m_check.onTap)
        setCheckedIndex(m_focusIndex);
    setIdle();
    // Comes last, when the list is already at rest, because the owner may remove the list or open
    // something else from here.
    TouchedCall();
}

void scrollParallax::tapEntry(int number)
{
    // Refused while a finger is on the list, whose release would otherwise use the index set here.
    if (m_motion.tracking() || !getNode(number))
        return;
    RefPtr<scrollParallax> protector(this);
    m_touchedIndex = number;
    takeTap();
}

void scrollParallax::fling(Vec2 velocity)
{
    const float k = ScrollMotion::speedScale(displayInch());
    m_coastDuration = 2.5f;
    if (isMixed()) {
        // A velocity of 12 with a factor of 25 and a scale of 1 carries the list 300 points.
        const Vec2 t = getPosition() + velocity * (flingFactor * k);
        const Vec2 held = m_motion.heldToRest(t);
        const bool clamped = !(held == t);
        m_animating = true;
        // A throw that would pass a limit gets a third of the time and an overshoot, so it looks
        // like hitting the edge; a free one slows down over the full time.
        ActionInterval* move = MoveTo::create(clamped ? m_coastDuration / 3 : m_coastDuration, held);
        runAction(Sequence::create({ clamped ? backOut(move) : expoOut(move), call([this] { setIdle(); }) }));
        touchEndInit();
        return;
    }

    const bool horizontal = isHorizontal();
    const float sgn = sign();
    float target = axisPosition() + (horizontal ? velocity.x : velocity.y) * flingFactor * k;
    if (snap) {
        // Find the entry that will come to rest under the reference point.
        const Vec2 keep = getPosition();
        setAxisPosition(target);
        getCurrentLocation();
        // Restored at once, because the move below has to start from where the list is now.
        setPosition(keep);
    }
    // A horizontal target of -620 goes in as 620, and a result of 500 becomes -500 again on the
    // next line.
    const ScrollMotion::Coast coast = ScrollMotion::clampCoast(target * sgn, getUpperRestLimit() * sgn);
    target = coast.target * sgn;
    const float h = m_bar.half();
    const float vh = m_viewSize.height;
    float barTarget;
    if (coast.clamped)
        barTarget = coast.atFar ? h : vh - h;
    else
        barTarget = ScrollMotion::barPosition(target, getContentSize().height, vh, h);

    m_animating = true;
    FiniteTimeAction* move;
    // The ends take precedence over snapping: a clamped throw goes to the limit and not to an
    // entry's centre.
    if (coast.clamped)
        move = backOut(MoveTo::create(m_coastDuration / 3, withAxis(getPosition(), target)));
    else if (!snap)
        move = expoOut(MoveTo::create(m_coastDuration, withAxis(getPosition(), target)));
    else
        move = snapMove(getMixedPosition(m_positionIndex));
    const bool snapTarget = !coast.clamped && snap;
    // The follower needs the place where the list really stops, which for a snapping move is the
    // entry's position and not the thrown distance.
    const Vec2 listTarget = snapTarget ? getMixedPosition(m_positionIndex) : withAxis(getPosition(), target);
    runAction(Sequence::create({ move, call([this] { setIdle(); }) }));
    if (isVertical())
        m_bar.moveTo(barTarget, m_coastDuration, true);
    if (m_follower) {
        const float to = (horizontal ? listTarget.x : listTarget.y) * m_followerRatio;
        // The same duration and easing as the list's own move keep the two in step.
        ActionInterval* followerMove = MoveTo::create(move->getDuration(), m_follower->withAxis(m_follower->getPosition(), to));
        m_follower->runAction(coast.clamped || (snap && snapOvershoots) ? backOut(followerMove) : expoOut(followerMove));
    }
    touchEndInit();
}

void scrollParallax::setIdle()
{
    RefPtr<scrollParallax> protector(this);
    m_bar.hideForIdle();
    stopSchedule();
    runOnceSchedule(0);
    const float sgn = sign();
    const float s = axisPosition() * sgn;
    const float rest = getUpperRestLimit() * sgn;
    // At or past either end there is nothing to snap to, so the list counts as settled now.
    // Between the ends a snapping list reports it after one more move, and a list without snapping
    // does not call m_settledCall.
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
    // Cleared after the callbacks, which therefore still see it set. A snap move started above
    // runs on with the flag false, so a tap during it counts as an ordinary tap.
    m_animating = false;
}

void scrollParallax::stopScroll()
{
    stopSchedule();
    // The list stays where it is. The pending setIdle is dropped with the actions, so neither the
    // idle nor the settled callback follows.
    stopAllActions();
    touchEndInit();
}
