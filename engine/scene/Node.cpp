/*
 * Implements the scene tree: a parent retains its children, keeps them sorted by z and arrival,
 * and passes stage callbacks, cleanup and drawing down to them. Changes to look, placement or
 * children end in noteChange, which stamps the node and its ancestors with a new scene revision.
 * Transforms are computed from the placement fields on demand and are not stored. Actions and
 * schedules live in the Director's managers with the node as their target; onEnter resumes them
 * and onExit pauses them. visit carries the world transform and opacity down the tree, with
 * negative z drawn before the node itself.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneRevision.h"

#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClipCulling.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Node* Node::create()
{
    auto* node = new Node;
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node()
{
    // Back-references elsewhere never keep a node alive, so they go with it.
    Director::get().getActionManager().removeAllActionsFromTarget(this);
    Director::get().getScheduler().unscheduleAllForTarget(this);
    // A child that someone else retains outlives this node, so its parent pointer is cleared
    // before the reference taken in addChild is dropped.
    for (Node* child : m_children) {
        child->setParent(nullptr);
        child->release();
    }
}

void Node::setZOrder(int z)
{
    // The order belongs to the parent's list, so an attached node goes through reorderChild to
    // mark that list for sorting. A detached node just keeps the value for a later addChild.
    if (m_parent) {
        m_parent->reorderChild(this, z);
        return;
    }
    m_zOrder = z;
}

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder)
{
    if (child)
        addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A child that already has a parent is ignored rather than moved; it has to be removed from
    // the old parent first.
    if (!child || child == this || child->m_parent)
        return;
    child->retain();
    child->m_tag = tag;
    child->m_zOrder = zOrder;
    child->m_arrival = m_nextArrival++;
    child->setParent(this);
    m_children.push_back(child);
    m_childrenDirty = true;
    noteChange();
    // A parent on the stage brings the child in at once, after it is fully linked. Otherwise the
    // child waits for the parent's own onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const
{
    // Sorting first makes the result follow drawing order: of two children with the same tag at z
    // 5 and z -1, the one at -1 is returned.
    sortChildrenIfNeeded();
    for (Node* child : m_children) {
        if (child->m_tag == tag)
            return child;
    }
    return nullptr;
}

// This is the live list, not a copy. Code that may add or remove children while walking it needs a
// snapshot, as onEnter takes.
const std::vector<Node*>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return m_children;
}

void Node::sortChildrenIfNeeded() const
{
    // Sorting waits until the children are read, so a run of additions costs one sort.
    if (!m_childrenDirty)
        return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder)
            return a->m_zOrder < b->m_zOrder;
        return a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child)
        return;
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    detachChild(child, static_cast<std::size_t>(found - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    // Keep the child alive through its exit callbacks.
    RefPtr<Node> protector(child);
    // The exit callbacks run while the child is still linked, so they can still reach its parent.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // onExit may have changed the children; find the child again.
    if (index >= m_children.size() || m_children[index] != child) {
        // If the child was at index 2 and its onExit removed the sibling at index 0, it is now at
        // index 1. If a callback already removed the child itself, its reference is gone too, and
        // stopping here avoids a second release.
        auto found = std::find(m_children.begin(), m_children.end(), child);
        if (found == m_children.end())
            return;
        index = static_cast<std::size_t>(found - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    noteChange();
    child->setParent(nullptr);
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The list is read afresh each round because exit callbacks may change it.
    while (!m_children.empty())
        detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    // A new arrival number is given even when z stays the same, which moves the child behind its
    // equals in the order. With A and B at z 0 and arrivals 0 and 1, reordering A to 0 gives it
    // arrival 2, so it is drawn after B.
    child->m_arrival = m_nextArrival++;
    m_childrenDirty = true;
    noteChange();
}

void Node::noteChange()
{
    SceneRevision::bump();
    const std::uint64_t now = SceneRevision::current();
    // Only the path up to the root gets the new number; siblings and their subtrees keep theirs
    // and so still count as unchanged.
    for (Node* node = this; node; node = node->m_parent)
        node->m_subtreeRevision = now;
}

void Node::setPosition(const Vec2& position)
{
    changeTo(m_position, position);
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    changeTo(m_anchorPoint, anchor);
}

Vec2 Node::getAnchorPointInPoints() const
{
    return { m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height };
}

void Node::setContentSize(const Size& size)
{
    changeTo(m_contentSize, size);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    changeTo(m_ignoreAnchorPointForPosition, ignore);
}

void Node::setScale(float scale)
{
    changeTo(m_scaleX, scale);
    changeTo(m_scaleY, scale);
}

void Node::setScaleX(float scale)
{
    changeTo(m_scaleX, scale);
}

void Node::setScaleY(float scale)
{
    changeTo(m_scaleY, scale);
}

void Node::setRotation(float degrees)
{
    changeTo(m_rotation, degrees);
}

void Node::onEnter()
{
    // Set before the walk: a child added by a sibling's callback is not in the snapshot, but
    // addChild enters it because this node already counts as running.
    m_running = true;
    // A child may leave the tree while its siblings enter; walk a snapshot.
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        if (child->m_parent == this)
            child->onEnter();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children are told, so a child added during their exit callbacks is not
    // entered.
    m_running = false;
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
        if (child->m_parent == this)
            child->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children)
        child->cleanup();
}

AffineTransform Node::nodeToParentTransform() const
{
    Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x;
    float y = m_position.y;
    // Adding the anchor here cancels the subtraction below when nothing is scaled or turned, so
    // the origin lands on the position. At position 0, width 100, anchor 0.5 and scale 2, x is 50
    // and tx is 50 - 2 * 50 = -50: the node spans -50 to 150 and its centre stays at 50.
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Rotation is clockwise in degrees, so the angle is negated for the maths.
    double radians = -static_cast<double>(m_rotation) * std::numbers::pi / 180.0;
    // For a rotation of 90 the angle is -90 degrees, so c is about 0 and s is -1, and the point
    // (1, 0) turns to (0, -1).
    float c = static_cast<float>(std::cos(radians));
    float s = static_cast<float>(std::sin(radians));
    if (m_rotation == 0) {
        c = 1;
        s = 0;
    }
    AffineTransform t;
    t.a = c * m_scaleX;
    t.b = s * m_scaleX;
    t.c = -s * m_scaleY;
    t.d = c * m_scaleY;
    // The anchor point sits at the position: move by -anchor before scaling and turning.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first and the
    // root last. An orbit turn is not part of the result.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // Point (0, 0) here means the anchor: with a content width of 100 and anchor 0.5 it becomes x
    // 50 in node space before the transform.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::boundingBox() const
{
    AffineTransform t = nodeToParentTransform();
    // All four corners are needed because a turn can make any of them the extreme. A 100 by 50
    // node at the origin with anchor 0, turned by 90, gives x 0..50 and y -100..0. Children are
    // not counted.
    Vec2 corners[4] = { t.apply({ 0, 0 }), t.apply({ m_contentSize.width, 0 }), t.apply({ 0, m_contentSize.height }),
        t.apply({ m_contentSize.width, m_contentSize.height }) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // The last argument is true off the stage; onEnter later resumes this target.
    Director::get().getActionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    Director::get().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    Director::get().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::get().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::get().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const
{
    return Director::get().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(SelectorFloat selector, float interval, unsigned repeat, float delay)
{
    Director::get().getScheduler().schedule(this, selector, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SelectorFloat selector, float delay)
{
    // A repeat of 0 means no calls beyond the first.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SelectorFloat selector)
{
    Director::get().getScheduler().unschedule(this, selector);
}

bool Node::isScheduled(SelectorFloat selector) const
{
    return Director::get().getScheduler().isScheduled(this, selector);
}

void Node::unscheduleAllSelectors()
{
    Director::get().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate()
{
    // The pointer is to a virtual method, so a subclass's update is the one called.
    // unscheduleUpdate has to name the same selector to match this entry.
    schedule(selectorFloat(&Node::update), 0);
}

void Node::unscheduleUpdate()
{
    unschedule(selectorFloat(&Node::update));
}

void Node::pauseSchedulerAndActions()
{
    Director::get().getScheduler().pauseTarget(this);
    Director::get().getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    Director::get().getScheduler().resumeTarget(this);
    Director::get().getActionManager().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    // A hidden node hides its whole subtree, since the children are reached only from here.
    if (!m_visible)
        return;
    AffineTransform world = parentTransform.concat(nodeToParentTransform());
    float opacity = parentOpacity * (static_cast<float>(m_opacity) / 255.0f);
    // With a parent opacity of 0.5 and m_opacity 51, this node draws at 0.5 * 0.2 = 0.1. Its
    // children get 0.1 when cascading and 0.5 otherwise.
    float childOpacity = m_cascadeOpacity ? opacity : parentOpacity;
    // Children may be removed by nothing during a draw, but keep them alive regardless.
    const auto& children = getChildren();
    // An orbit camera turns the node and its children together, in perspective.
    bool turned = m_orbit.active;
    if (turned)
        renderer.beginOrbit(world, m_contentSize, m_orbit);
    // The index is shared by both loops: sorted children put negative z first, so the first loop
    // stops at z 0 or above and the second goes on from there, over the node's own drawing.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->m_zOrder < 0; ++i)
        ClipCulling::visitChild(*children[i], renderer, world, childOpacity);
    draw(renderer, world, opacity);
    for (; i < children.size(); ++i)
        ClipCulling::visitChild(*children[i], renderer, world, childOpacity);
    // Closes the turn only after the last child, so that the whole subtree falls inside it.
    if (turned)
        renderer.endOrbit();
}

} // namespace engine
