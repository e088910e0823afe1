/*
 * Keeps a list's entries as pairs of item node and coloured background held in two parallel
 * arrays, where the number of an entry is its slot plus one. Insertion builds a pair, lays it out
 * after the last live entry and grows the content length and scroll limits. Removal marks the pair
 * through its z orders, lets it fly out and, after a short delay, slides later entries up; the
 * slot itself stays, so numbers remain stable. The attached window, selection and hit tests all
 * work on those arrays and skip marked entries. Much of the geometry is read from and written back
 * to the owning list, and reset() has to run before the first insertion because it creates the
 * arrays.
 */
#include "ScrollEntries.h"

#include "ButtonCustom.h"
#include "CallFuncCustom.h"
#include "NodeCustom.h"
#include "scrollParallax.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Fly-out distances of a removed entry, chosen for the 615 × 800 design.
constexpr float flyShort = 1000;
// Used for flights along the scroll axis, while the shorter distance serves flights across it.
constexpr float flyLong = 1200;

// A null action becomes a zero-length delay, so callers can put the result into a sequence without
// a branch.
FiniteTimeAction* orEmpty(FiniteTimeAction* action)
{
    return action ? action : DelayTime::create(0);
}

// Like orEmpty, but hands out a separate copy, so that one action given by the caller can run on
// both an item and its background.
FiniteTimeAction* copyOf(FiniteTimeAction* action)
{
    return action ? action->clone() : DelayTime::create(0);
}

ActionInterval* expoOut(ActionInterval* inner)
{
    return EaseExponentialOut::create(inner);
}

// The z order is the only mark of removal. This test fits item nodes; a removed background carries
// its own value, -99, and has to be compared with removedBackgroundZ instead.
bool isRemoved(const Node* item)
{
    return item->getZOrder() == ScrollEntries::removedItemZ;
}

} // namespace

ScrollEntries::ScrollEntries(scrollParallax& list)
    : m_list(list)
{
}

// Starts with fresh arrays and zeroed counters, so numbering begins at 1 again. The start point
// and last point coincide until the first entry is placed.
void ScrollEntries::reset(Vec2 startPoint)
{
    m_items = RefPtr<Array>::adopt(new Array);
    m_backgrounds = RefPtr<Array>::adopt(new Array);
    m_attached = RefPtr<Array>::adopt(new Array);
    m_startPoint = m_lastPoint = startPoint;
    m_lastEntry = m_firstEntry = m_count = m_removedCount = 0;
    m_contentLength = m_lastLength = 0;
}

// Numbers are 1-based and array slots 0-based. Zero, which stands for "no entry" throughout, gives
// null, and so does a call before reset(). Removed entries are still returned, so callers test
// isRemoved themselves.
NodeCustom* ScrollEntries::item(int number) const
{
    if (number <= 0 || !m_items)
        return nullptr;
    return m_items->at<NodeCustom>(static_cast<std::size_t>(number - 1));
}

ColorLayer* ScrollEntries::background(int number) const
{
    if (number <= 0 || !m_backgrounds)
        return nullptr;
    return m_backgrounds->at<ColorLayer>(static_cast<std::size_t>(number - 1));
}

// The size along the scroll axis: width in a horizontal list, height in any other.
float ScrollEntries::lengthOf(const Node* node) const
{
    return m_list.isHorizontal() ? node->getContentSize().width : node->getContentSize().height;
}

// Replaces only the scroll-axis side of the list's content size and leaves the other side as it
// was.
void ScrollEntries::setContentLength(float length)
{
    m_contentLength = length;
    Size content = m_list.getContentSize();
    if (m_list.isHorizontal())
        content.width = length;
    else
        content.height = length;
    m_list.setContentSize(content);
}

// ---- insertion ----

void ScrollEntries::insertDict(Dictionary* dict, const Color4B& color, float length)
{
    if (m_list.isMixed())
        return;
    NodeCustom* entry = NodeCustom::create();
    entry->setDict(dict);
    const Size view = m_list.m_viewSize;
    // The caller gives the length along the scroll axis; the other side is taken from the view, so
    // an entry spans the list crosswise.
    const Size size = m_list.isVertical() ? Size(view.width, length) : Size(length, view.height);
    ColorLayer* layer = ColorLayer::create(color, size.width, size.height);
    entry->setContentSize(size);
    prepare(entry, layer);
}

void ScrollEntries::insertArray(Node* node, const Color4B& color, float length)
{
    if (m_list.isMixed())
        return;
    NodeCustom* entry = NodeCustom::create();
    const Size view = m_list.m_viewSize;
    const Size size = m_list.isVertical() ? Size(view.width, length) : Size(length, view.height);
    ColorLayer* layer = ColorLayer::create(color, size.width, size.height);
    entry->setContentSize(size);
    if (node)
        entry->addChild(node);
    prepare(entry, layer);
}

// The caller chooses the position here, so neither the content length nor the scroll limits are
// touched. The new pair is only stored; attachNear() puts it into the scene.
void ScrollEntries::insertMixed(Node* node, const Color4B& color, const Size& size, const Vec2& position)
{
    if (!m_list.isMixed())
        return;
    NodeCustom* entry = NodeCustom::create();
    ColorLayer* layer = ColorLayer::create(color, size.width, size.height);
    entry->setContentSize(size);
    if (node)
        entry->addChild(node);
    const int n = nextTag();
    entry->setAnchorPoint({ 0.5f, 0.5f });
    entry->setTag(n);
    // The tag is the permanent slot number, while the item number is the rank among live entries.
    // After entry 2 of 3 is removed, tag 3 ends up with item number 2, and the next insertion gets
    // tag 4 with item number 3.
    entry->setItemNumber(m_count + 1);
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint({ 0.5f, 0.5f });
    layer->setTag(backgroundTagBase + n);
    layer->setZOrder(-1);
    entry->setPosition(position);
    layer->setPosition(position);
    ++m_count;
    if (m_firstEntry == 0)
        m_firstEntry = n;
    m_lastEntry = n;
    m_lastPoint = position;
    m_items->addObject(entry);
    m_backgrounds->addObject(layer);
}

int ScrollEntries::nextTag() const
{
    // A removed entry keeps its slot in the arrays, so counting the live ones would hand out the
    // tag of an entry further down; the slot after the last one is free and equals the count
    // while nothing has been removed.
    return static_cast<int>(m_items->count()) + 1;
}

void ScrollEntries::prepare(NodeCustom* entry, ColorLayer* layer)
{
    const int n = nextTag();
    entry->setAnchorPoint({ 0.5f, 0.5f });
    entry->setItemNumber(m_count + 1);
    entry->setTag(n);
    // The layout arithmetic works with centres, so the layer must honour its anchor point as the
    // item node does; otherwise the two would sit half a size apart.
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint({ 0.5f, 0.5f });
    layer->setTag(backgroundTagBase + n);
    // Live backgrounds draw under their items.
    layer->setZOrder(-1);
    place(layer, entry);
}

// Each centre lies half the previous length, a gap and half the own length beyond the previous
// centre. In a vertical list starting at y 800 with gap 10 and two entries of length 100, the
// first centre is 750 and the second is 750 - (50 + 10 + 50) = 640. The direction factor applies
// to horizontal lists only; vertical ones run downwards.
void ScrollEntries::place(ColorLayer* layer, NodeCustom* entry)
{
    ++m_count;
    const bool horizontal = m_list.isHorizontal();
    const auto dir = static_cast<float>(m_list.m_direction);
    const float gap = m_list.m_gap;
    const float bgLength = lengthOf(layer);
    const float itemLength = lengthOf(entry);
    NodeCustom* previousItem = m_lastEntry > 0 ? item(m_lastEntry) : nullptr;
    ColorLayer* previousBackground = m_lastEntry > 0 ? background(m_lastEntry) : nullptr;
    // Covers both the very first entry and the first one after the list was emptied, when there is
    // no live neighbour to measure from.
    if (!previousItem || !previousBackground || m_count == 1) {
        if (horizontal) {
            layer->setPosition(m_lastPoint.x + bgLength * 0.5f * dir, m_startPoint.y);
            entry->setPosition(m_lastPoint.x + itemLength * 0.5f * dir, m_startPoint.y);
        } else {
            layer->setPosition(m_startPoint.x, m_lastPoint.y - bgLength * 0.5f);
            entry->setPosition(m_startPoint.x, m_lastPoint.y - itemLength * 0.5f);
        }
        // From here on the start point is the first background's centre; later entries read only
        // its coordinate across the scroll axis.
        m_startPoint = layer->getPosition();
        m_firstEntry = entry->getTag();
    } else {
        const float bgStep = lengthOf(previousBackground) * 0.5f + gap + bgLength * 0.5f;
        const float itemStep = lengthOf(previousItem) * 0.5f + gap + itemLength * 0.5f;
        if (horizontal) {
            layer->setPosition(previousBackground->getPositionX() + bgStep * dir, m_startPoint.y);
            entry->setPosition(previousItem->getPositionX() + itemStep * dir, m_startPoint.y);
        } else {
            layer->setPosition(m_startPoint.x, previousBackground->getPositionY() - bgStep);
            entry->setPosition(m_startPoint.x, previousItem->getPositionY() - itemStep);
        }
    }
    m_lastEntry = entry->getTag();
    m_lastPoint = layer->getPosition();
    // Every entry adds its length and one gap, so two entries of 100 with gap 10 make 220.
    // removeArray() subtracts the same sum.
    setContentLength(m_contentLength + bgLength + gap);
    m_lastLength = bgLength;

    // A reference, so the assignment below changes the list's own view size.
    Size& view = m_list.m_viewSize;
    const float viewLength = horizontal ? view.width : view.height;
    const Size box = m_list.containerSize();
    const float boxLength = horizontal ? box.width : box.height;
    // While the content fits inside the container, the view grows with it; once it reaches the
    // container's length, the container's size is used. With a view of 400 and a box of 600,
    // content of 500 gives a view of 500, and content of 700 gives 600.
    if (m_contentLength > viewLength && m_contentLength < boxLength) {
        view = horizontal ? Size(m_contentLength, view.height) : Size(view.width, m_contentLength);
        m_list.setScSize(view);
    } else if (m_contentLength >= viewLength) {
        m_list.setScSize(box);
    }
    ScrollMotion::Limits& limits = m_list.m_motion.limits[m_list.axisIndex()];
    // Zero counts as not yet set, so the first entry's length decides this limit and later entries
    // leave it alone.
    if (limits.lowerHard == 0)
        limits.lowerHard = -bgLength * m_list.sign();
    m_list.updateLimits(bgLength);

    // The attached-backgrounds array holds only what is attached; the list update attaches.
    m_items->addObject(entry);
    m_backgrounds->addObject(layer);
}

// Inserts the entry at its final place first, then shifts it sideways and lets it slide home, so
// the layout never depends on the animation.
void ScrollEntries::addArray(Dictionary* dict, const Color4B& color, float length, FiniteTimeAction* action, float offset)
{
    // Held for the whole call, because the list is updated several times before the action is put
    // to use.
    RefPtr<FiniteTimeAction> then(orEmpty(action));
    m_list.setMixedPosition(m_list.m_positionIndex);
    m_list.runOnceSchedule(0);
    // Read before inserting, since the insertion takes this number. A mixed list refuses
    // insertDict(), and the check below then ends the call.
    const int added = nextTag();
    insertDict(dict, color, length);
    m_list.setUpdate();
    m_list.setMixedPositionAnimation(added);
    NodeCustom* entry = item(added);
    ColorLayer* layer = background(added);
    if (!entry || !layer)
        return;
    const Vec2 itemHome = entry->getPosition();
    const Vec2 backgroundHome = layer->getPosition();
    // The shift lies across the scroll axis. An entry inserted while this one is still sliding
    // measures only along the axis, so it lands in the right place.
    const Vec2 shift = m_list.isHorizontal() ? Vec2(0, offset) : Vec2(offset, 0);
    entry->setPosition(itemHome + shift);
    layer->setPosition(backgroundHome + shift);
    // The caller's action starts once the item has arrived; the background gets there sooner,
    // after 0.5 s instead of 0.75 s.
    entry->runAction(Sequence::create({ expoOut(MoveTo::create(0.75f, itemHome)), then.get() }));
    layer->runAction(expoOut(MoveTo::create(0.5f, backgroundHome)));
}

// ---- removal ----

void ScrollEntries::removeArray(int number, FiniteTimeAction* action)
{
    NodeCustom* entry = item(number);
    ColorLayer* layer = background(number);
    if (!entry || !layer || isRemoved(entry))
        return;
    RefPtr<FiniteTimeAction> then(orEmpty(action));
    const bool horizontal = m_list.isHorizontal();
    const float gap = m_list.m_gap;
    m_list.m_bar.setVisible(false);
    --m_count;
    const Size box = m_list.containerSize();
    if (m_count == 0) {
        m_firstEntry = 0;
        // With nothing left, the next entry is laid out from the edge again: half a gap in for a
        // horizontal list, the container's top for a vertical one.
        m_startPoint = m_lastPoint = horizontal ? Vec2(gap * 0.5f, box.height * 0.5f) : Vec2(box.width * 0.5f, box.height);
    }
    m_list.stopAllActions();
    m_list.stopSchedule();

    const float length = lengthOf(layer);
    setContentLength(m_contentLength - (length + gap));
    m_list.updateLimits(m_lastLength);
    // Moves the last point back by what the entry occupied. With length 100 and gap 10, a vertical
    // last point of 640 returns to 750.
    if (m_count > 0) {
        if (horizontal)
            m_lastPoint.x -= (length + gap) * static_cast<float>(m_list.m_direction);
        else
            m_lastPoint.y += length + gap;
    }

    // The marks must be set before the last entry number is walked back below, because that loop
    // steps over marked entries, including this one.
    entry->setZOrder(removedItemZ);
    layer->setZOrder(removedBackgroundZ);
    ++m_removedCount;
    flyOut(entry);
    flyOut(layer);

    RefPtr<NodeCustom> removed(entry);
    if (number == m_lastEntry) {
        // Entries before the last may have been removed earlier, so one step back is not always
        // enough. The walk ends at a live entry, or at 0 when none is left.
        while (m_lastEntry > 0 && isRemoved(item(m_lastEntry)))
            --m_lastEntry;
        // Nothing follows the last entry, so no gap has to be closed. The captured references keep
        // the node and the action alive through the delay.
        m_list.after(0.2f, [this, removed, then] { finishRemoval(removed.get(), then.get()); });
    } else {
        m_list.after(0.2f, [this, number, then] { closeGap(number, then.get()); });
    }
}

// Flights across the scroll axis start from the node's position and go a fixed distance. Flights
// along it head for a point beyond an end of the content and take longer. An unknown direction
// means up in a horizontal list and right in a vertical one.
void ScrollEntries::flyOut(Node* node) const
{
    const std::string& direction = m_list.removeDirection;
    const float rest = m_list.getUpperRestLimit();
    const Vec2 p = node->getPosition();
    Vec2 to;
    float duration = 1.5f;
    if (m_list.isHorizontal()) {
        if (direction == "bottom") {
            to = Vec2(p.x, p.y - flyShort);
        } else if (direction == "left") {
            to = Vec2(-flyLong, p.y);
            duration = 5;
        } else if (direction == "right") {
            to = Vec2(rest + flyLong, p.y);
            duration = 5;
        } else {
            to = Vec2(p.x, p.y + flyShort);
        }
    } else if (direction == "left") {
        to = Vec2(p.x - flyShort, p.y);
    } else if (direction == "top") {
        to = Vec2(p.x, flyLong);
        duration = 5;
    } else if (direction == "bottom") {
        to = Vec2(p.x, rest - flyLong);
        duration = 7;
    } else {
        to = Vec2(p.x + flyShort, p.y);
    }
    node->runAction(EaseBackOut::create(MoveTo::create(duration, to)));
}

// Common end of both removal paths: the list refreshes first, then the caller's action plays on
// the removed node.
void ScrollEntries::finishRemoval(NodeCustom* removed, FiniteTimeAction* action)
{
    m_list.setUpdate();
    m_list.runOnceSchedule(0);
    if (removed && action)
        removed->runAction(action->clone());
}

// Moves each live entry behind the removed one into its new slot, one after another, and calls
// finishRemoval() once, after the last of them.
void ScrollEntries::closeGap(int number, FiniteTimeAction* action)
{
    RefPtr<NodeCustom> removed(item(number));
    RefPtr<FiniteTimeAction> then(action);
    const bool horizontal = m_list.isHorizontal();
    const float gap = m_list.m_gap;
    const Size box = m_list.containerSize();
    const auto dir = static_cast<float>(m_list.m_direction);
    NodeCustom* lastMoving = nullptr;
    // The removed entry sits at index number - 1, so starting at index number begins with the one
    // after it.
    for (std::size_t i = static_cast<std::size_t>(number); i < m_items->count(); ++i) {
        auto* entry = m_items->at<NodeCustom>(i);
        if (entry && !isRemoved(entry))
            lastMoving = entry;
    }
    auto finish = [this, removed, then] { finishRemoval(removed.get(), then.get()); };
    bool finishQueued = false;
    int order = 0;
    for (std::size_t i = static_cast<std::size_t>(number); i < m_items->count(); ++i) {
        auto* entry = m_items->at<NodeCustom>(i);
        auto* layer = m_backgrounds->at<ColorLayer>(i);
        if (!entry || !layer || isRemoved(entry))
            continue;
        // Only the rank drops by one; the tag stays, so numbers held elsewhere remain valid.
        entry->setItemNumber(entry->getItemNumber() - 1);
        const auto k = static_cast<float>(entry->getItemNumber() - 1);
        const float length = lengthOf(layer);
        // The slot follows from the rank alone, with the entry's own length standing for those
        // ahead of it, which agrees with place() when entries share one length. With box height
        // 800, gap 10 and length 100, rank 0 gives 750 and rank 1 gives 640.
        const Vec2 slot = horizontal ? Vec2(gap * 0.5f + dir * ((gap + length) * k + length * 0.5f), layer->getPositionY())
                                     : Vec2(layer->getPositionX(), box.height - (gap + length) * k - length * 0.5f);
        const Vec2 itemSlot = horizontal ? Vec2(slot.x, entry->getPositionY()) : Vec2(entry->getPositionX(), slot.y);
        const bool isLast = entry == lastMoving;
        // Only attached entries are animated, each starting 0.05 s after the one before. The
        // others are put straight into their slot, with running actions stopped so that an earlier
        // move cannot carry them elsewhere.
        if (entry->getParent()) {
            DelayTime* wait = DelayTime::create(0.05f * static_cast<float>(order));
            entry->runAction(Sequence::create(
                { wait, expoOut(MoveTo::create(0.5f, itemSlot)), isLast ? CallFuncCustom::create(finish) : nullptr }));
            layer->runAction(Sequence::create({ wait->clone(), expoOut(MoveTo::create(0.5f, slot)) }));
            finishQueued = finishQueued || isLast;
        } else {
            entry->stopAllActions();
            layer->stopAllActions();
            entry->setPosition(itemSlot);
            layer->setPosition(slot);
        }
        ++order;
    }
    // If the last moving entry is not attached, no sequence carries the final call, so a timer
    // does. It waits for the whole stagger plus one move: three entries give 0.15 + 0.5 = 0.65 s.
    if (!finishQueued)
        m_list.after(0.05f * static_cast<float>(order) + 0.5f, finish);
}

// The content is dropped between the first and second action, for instance after a fade out and
// before a fade in. The background plays the first two along with the item, and the third belongs
// to the item alone. Null actions count as zero-length delays.
void ScrollEntries::modifyArray(int number, FiniteTimeAction* first, FiniteTimeAction* second, FiniteTimeAction* third)
{
    m_list.setFocusDefault();
    NodeCustom* entry = item(number);
    ColorLayer* layer = background(number);
    if (!entry)
        return;
    RefPtr<NodeCustom> target(entry);
    entry->runAction(Sequence::create({ copyOf(first), CallFuncCustom::create([this, target] {
                                           target->removeAllChildrenWithCleanup(true);
                                           m_list.runOnceSchedule(0);
                                       }),
        copyOf(second), copyOf(third) }));
    if (layer)
        layer->runAction(Sequence::create({ copyOf(first), copyOf(second) }));
}

// removeArray() leaves the first entry number in place unless the list became empty, so it can
// point at a removed entry until this runs.
void ScrollEntries::skipRemovedFirst()
{
    while (m_firstEntry > 0 && m_firstEntry <= static_cast<int>(m_items->count()) && isRemoved(item(m_firstEntry)))
        ++m_firstEntry;
}

// ---- the attached window ----

void ScrollEntries::attachNear()
{
    // Distances are measured in tags, and removed entries still use up tags, so the reach is
    // widened by their count. With position 5, a view count of 3 and 2 removed, tags 1 to 10 stay
    // in the window.
    const int reach = m_removedCount + m_list.m_viewCount;
    const int total = static_cast<int>(m_items->count());
    const int position = m_list.m_positionIndex;
    const bool mixed = m_list.isMixed();

    auto detach = [this](NodeCustom* entry, ColorLayer* layer) {
        // Without cleanup, because the pair stays in the arrays and may be attached again later.
        entry->removeFromParentAndCleanup(false);
        if (layer) {
            layer->removeFromParentAndCleanup(false);
            m_attached->removeObject(layer);
        }
    };
    auto isFar = [&](NodeCustom* entry) {
        if (mixed) {
            const Rect area = m_list.onoffTouch(entry, m_list.m_viewCount);
            return !area.containsPoint(m_list.getCurrentLocationPosition());
        }
        return std::abs(position - entry->getTag()) > reach;
    };

    // Only what is attached can need detaching, and only what lies in the
    // window can need attaching: the cost follows the window, not the list.
    std::vector<RefPtr<NodeCustom>> attachedItems;
    // Gathered before anything is detached, since detaching changes the child list being walked.
    // Comparing with item() leaves out children that merely carry a tag in the same range.
    for (Node* child : m_list.getChildren()) {
        auto* entry = dynamic_cast<NodeCustom*>(child);
        if (entry && entry->getTag() >= 1 && entry->getTag() <= total && item(entry->getTag()) == entry)
            attachedItems.emplace_back(entry);
    }
    for (auto& entry : attachedItems) {
        if (!isFar(entry.get()))
            continue;
        ColorLayer* layer = background(entry->getTag());
        // A far entry that keeps its content also stays attached, unless it has been removed.
        if (entry->getChildByTag(keepContentTag)) {
            if (isRemoved(entry.get()))
                detach(entry.get(), layer);
            continue;
        }
        entry->removeAllChildrenWithCleanup(true);
        detach(entry.get(), layer);
    }

    int from = 1;
    int to = total;
    // Numbers say nothing about position in a mixed list, so there the whole range is checked
    // against the rectangles in isFar.
    if (!mixed) {
        from = std::max(1, position - reach);
        to = std::min(total, position + reach);
    }
    for (int n = from; n <= to; ++n) {
        NodeCustom* entry = item(n);
        ColorLayer* layer = background(n);
        if (!entry || isRemoved(entry) || isFar(entry))
            continue;
        if (layer && !layer->getParent() && layer->getZOrder() != removedBackgroundZ) {
            m_list.addChild(layer, layer->getZOrder());
            // The hit tests walk this array, so a background must be in it no more than once.
            if (!m_attached->containsObject(layer))
                m_attached->addObject(layer);
        }
        if (!entry->getParent())
            m_list.addChild(entry, entry->getZOrder());
    }
}

// ---- selection ----

void ScrollEntries::setChecked(int number, const CheckMode& mode)
{
    if (!mode.enabled)
        return;
    auto showButton = [](NodeCustom* entry) {
        if (auto* button = dynamic_cast<ButtonCustom*>(entry->getChildByTag(ButtonCustom::checkedTag))) {
            if (entry->getSelectedNode())
                button->setPressed();
            else
                button->setNormal();
        }
    };
    if (mode.toggles && number != 0) {
        NodeCustom* entry = item(number);
        if (!entry || isRemoved(entry))
            return;
        // A hidden entry keeps its state; its button is still brought into line with it.
        if (entry->isVisible())
            entry->setSelectedNode(!entry->getSelectedNode());
        showButton(entry);
        return;
    }
    for (std::size_t i = 0; i < m_items->count(); ++i) {
        auto* entry = m_items->at<NodeCustom>(i);
        if (!entry || isRemoved(entry))
            continue;
        if (entry->getTag() != number) {
            entry->setSelectedNode(false);
            if (auto* button = dynamic_cast<ButtonCustom*>(entry->getChildByTag(ButtonCustom::checkedTag)))
                button->setNormal();
            continue;
        }
        // With selects set, choosing the same entry again leaves it chosen. Without it a second
        // choice clears the entry, and the list's focus index is then reset too.
        entry->setSelectedNode(mode.selects || !entry->getSelectedNode());
        showButton(entry);
        if (!entry->getSelectedNode())
            m_list.m_focusIndex = 0;
    }
}

// Tags come out in ascending order, because entries are appended with rising tags; the result is
// empty when nothing is selected.
std::vector<int> ScrollEntries::checked() const
{
    std::vector<int> tags;
    for (const auto& object : m_items->items()) {
        auto* entry = dynamic_cast<NodeCustom*>(object.get());
        if (entry && !isRemoved(entry) && entry->getSelectedNode())
            tags.push_back(entry->getTag());
    }
    return tags;
}

// ---- hit tests ----

int ScrollEntries::hitBackgrounds(const Vec2& point) const
{
    for (const auto& object : m_attached->items()) {
        auto* layer = dynamic_cast<ColorLayer*>(object.get());
        if (!layer || layer->getZOrder() == removedBackgroundZ)
            continue;
        // The background's tag carries an offset, so 10007 stands for entry 7.
        if (m_list.onoffTouch(layer, 0).containsPoint(point))
            return layer->getTag() - backgroundTagBase;
    }
    return 0;
}

int ScrollEntries::hitItems(const Vec2& point) const
{
    for (const auto& object : m_items->items()) {
        auto* entry = dynamic_cast<NodeCustom*>(object.get());
        if (!entry || isRemoved(entry))
            continue;
        if (m_list.onoffTouch(entry, 0).containsPoint(point))
            return entry->getTag();
    }
    return 0;
}

int ScrollEntries::locate(const Vec2& point, bool walkItems) const
{
    // The nearest centre wins, measured as the sum of the x and y distances, and the point need
    // not lie inside any background. The result is 0 when no live background is attached.
    if (m_list.isMixed()) {
        int best = 0;
        float bestDistance = 1e9f;
        for (const auto& object : m_attached->items()) {
            auto* layer = dynamic_cast<ColorLayer*>(object.get());
            if (!layer || layer->getZOrder() == removedBackgroundZ)
                continue;
            const Rect r = m_list.onoffTouch(layer, 0);
            const float d = std::fabs(r.midX() - point.x) + std::fabs(r.midY() - point.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = layer->getTag() - backgroundTagBase;
            }
        }
        return best;
    }
    if (int found = hitBackgrounds(point))
        return found;
    // A point in the gap belongs to the entry that follows, so it is moved on by the gap plus one.
    // In a vertical list with gap 10 and backgrounds spanning 700 to 800 and 590 to 690, a point
    // at 695 hits neither, but 684 lies in the second.
    Vec2 moved = point;
    if (m_list.isHorizontal())
        moved.x += (m_list.m_gap + 1) * static_cast<float>(m_list.m_direction);
    else
        moved.y -= m_list.m_gap + 1;
    if (int found = hitBackgrounds(moved))
        return found;
    return walkItems ? hitItems(moved) : 0;
}

bool ScrollEntries::spans(const Vec2& point) const
{
    NodeCustom* first = item(m_firstEntry);
    NodeCustom* last = item(m_lastEntry);
    if (!first || !last)
        return false;
    const Rect a = m_list.onoffTouch(first, 0);
    const Rect b = m_list.onoffTouch(last, 0);
    // A horizontal list can run either way, so either entry may hold the smaller coordinate; hence
    // the minimum and maximum over both.
    if (m_list.isHorizontal())
        return point.x >= std::min(a.minX(), b.minX()) && point.x <= std::max(a.maxX(), b.maxX());
    return point.y >= std::min(a.minY(), b.minY()) && point.y <= std::max(a.maxY(), b.maxY());
}

// ---- highlight ----

bool ScrollEntries::highlight(int number, const Color4B& color)
{
    ColorLayer* layer = background(number);
    if (!layer)
        return false;
    m_savedColor = layer->getColor();
    m_savedOpacity = layer->getOpacity();
    layer->setColor({ color.r, color.g, color.b });
    layer->setOpacity(color.a);
    return true;
}

void ScrollEntries::restore(int number)
{
    if (ColorLayer* layer = background(number)) {
        layer->setColor(m_savedColor);
        layer->setOpacity(m_savedOpacity);
    }
}
