#pragma once
// A node of the scene graph: placement, children, stage membership, actions and schedules.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/SceneRevision.h"
#include "engine/scene/WorldBox.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Touch;

// The 3D turn an orbit-camera action gives a node (degrees); drawn in perspective.
struct OrbitState {
    float radius = 1;
    float angleZ = 0;
    float angleX = 0;
    bool active = false;
};

class Node : public Ref {
public:
    static constexpr int invalidTag = -1;
    static constexpr unsigned repeatForever = std::numeric_limits<unsigned>::max() - 1;

    static Node* create(); // autoreleased
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Identity and order.
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }
    // Re-sorts among the parent's children; equal z keeps the order of arrival.
    void setZOrder(int z);

    // Children. A child is retained while it is attached.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Children in drawing order (z, then arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // Cleanup stops the node's actions and schedules, and its children's.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);

    // Placement in the parent's space.
    const Vec2& getPosition() const { return m_position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    // The anchor in points: anchor point × content size.
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);
    // Scenes and layers place their origin, not their anchor, at the position.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);

    // Look.
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { changeTo(m_visible, visible); }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity) { changeTo(m_opacity, opacity); }
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& color) { changeTo(m_color, color); }
    // When on, children draw with this node's opacity multiplied in.
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { changeTo(m_cascadeOpacity, on); }
    // Whoever changes the turn in place says so with noteChange.
    OrbitState& orbit() { return m_orbit; }
    const OrbitState& orbit() const { return m_orbit; }

    // The scene's revision at the last change to this node or anything under it (a look, a
    // placement, a child come or gone), so that a part of the scene can tell it is unchanged
    // while others move. A node's own changes go through its setters; a change made in place
    // (an orbit's turn) is reported here, which also moves the scene's revision on.
    std::uint64_t subtreeRevision() const { return m_subtreeRevision; }
    void noteChange();

    // Any engine object the owner wants kept with the node (retained).
    Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* object) { m_userObject = object; }

    // Stage.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and schedules, then its children's.
    virtual void cleanup();

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // Actions (run by the scene runner's action manager).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Schedules on the scene runner's scheduler. Interval 0 = every frame;
    // repeat = extra calls after the first (repeatForever for no end).
    void schedule(SelectorFloat selector, float interval = 0, unsigned repeat = repeatForever, float delay = 0);
    void scheduleOnce(SelectorFloat selector, float delay);
    void unschedule(SelectorFloat selector);
    bool isScheduled(SelectorFloat selector) const;
    void unscheduleAllSelectors();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { }
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing: visit walks the tree in z order (negative z before the node
    // itself), draw paints this node alone. Nodes without a look draw nothing.
    // Under a clipping node a child whose drawing lies wholly outside what the clip
    // lets show is not visited (see ClipCulling).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform, float displayedOpacity) { }

protected:
    // Stores a look or placement value; a different one means the scene must be drawn again.
    template<typename T>
    void changeTo(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        noteChange();
    }
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void setParent(Node* parent) { m_parent = parent; }

private:
    friend class ClipCulling;

    int m_tag = invalidTag;
    int m_zOrder = 0;
    unsigned m_arrival = 0;
    unsigned m_nextArrival = 0;
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    bool m_ignoreAnchorPointForPosition = false;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    OrbitState m_orbit;

    RefPtr<Ref> m_userObject;
    bool m_running = false;

    // What this node's visit drew when a clipping ancestor last measured it, and that measure's number.
    WorldBox m_drawnBox;
    std::uint64_t m_drawnMeasure = 0;
    std::uint64_t m_subtreeRevision = 0;
};

} // namespace engine
