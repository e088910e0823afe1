/*
 * Checks the scene tree: child order, conversion between local and world space, entering and
 * leaving the stage, ownership, and revisions that tell which subtrees changed. Probe nodes write
 * their enter, exit and destroy events to a log owned by the test, so the order of events can be
 * compared as a list. Nodes are created autoreleased and tests keep a RefPtr where one must
 * outlive its parent's hold. Time passes only through `frames`, and being on the stage means being
 * under the scene that the Director runs.
 */
#include "EngineFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// Holds a plain pointer to the log, so the log has to outlive the probe, whose destructor writes
// to it. With a null log it behaves as an ordinary node.
struct Probe : Node {
    explicit Probe(std::vector<std::string>* log = nullptr, std::string name = {})
        : log(log)
        , name(std::move(name))
    {
    }
    ~Probe() override
    {
        if (log)
            log->push_back(name + ":destroyed");
    }
    void onEnter() override
    {
        // The base call comes first and brings in the children, so a child is logged before its
        // parent.
        Node::onEnter();
        if (log)
            log->push_back(name + ":enter");
    }
    void onExit() override
    {
        Node::onExit();
        if (log)
            log->push_back(name + ":exit");
    }
    std::vector<std::string>* log;
    std::string name;
};

// The caller gets no reference of its own. The node stays alive beyond its autorelease only if
// something takes hold of it, as addChild does.
Node* make(std::vector<std::string>* log = nullptr, std::string name = {})
{
    auto* node = new Probe(log, std::move(name));
    node->autorelease();
    return node;
}

using NodeTree = EngineFixture;

TEST_F(NodeTree, EqualZKeepsArrivalOrderAndReorderingMovesToTheEndOfItsZ)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 1);
    parent->addChild(b, 0, 2);
    parent->addChild(c, 1, 3);
    parent->addChild(d, -1, 4);
    std::vector<int> tags;
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    // Sorted by z: d at -1, b at 0, then a and c at 1 in the order they were added.
    EXPECT_EQ(tags, (std::vector<int> { 4, 2, 1, 3 }));
    // The z stays 1, yet the call is not without effect: a goes behind c, the other child with
    // that z.
    parent->reorderChild(a, 1);
    tags.clear();
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int> { 4, 2, 3, 1 }));
    EXPECT_EQ(parent->getChildByTag(3), c);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

// `local` is a point in the child's space and `world` is where it must land. The other fields set
// up the parent and the child.
struct WorldCase {
    const char* name;
    Vec2 parentPosition;
    float parentScale;
    float parentRotation;
    Vec2 childPosition;
    Vec2 childAnchor;
    Size childSize;
    float childScale;
    Vec2 local;
    Vec2 world;
};

// Worked by hand: anchor offset, then scale, rotation (clockwise) and position, child first.
const WorldCase worldCases[] = {
    { "plain offset", { 10, 20 }, 1, 0, { 5, 5 }, { 0, 0 }, { 0, 0 }, 1, { 1, 1 }, { 16, 26 } },
    { "child anchor in the middle", { 0, 0 }, 1, 0, { 100, 100 }, { 0.5f, 0.5f }, { 40, 20 }, 1, { 0, 0 }, { 80, 90 } },
    { "anchor and child scale", { 0, 0 }, 1, 0, { 100, 100 }, { 0.5f, 0.5f }, { 40, 20 }, 2, { 20, 10 }, { 100, 100 } },
    { "parent scale doubles everything", { 50, 0 }, 2, 0, { 10, 10 }, { 0, 0 }, { 0, 0 }, 1, { 1, 0 }, { 72, 20 } },
    { "parent turned 90 degrees clockwise", { 0, 0 }, 1, 90, { 10, 0 }, { 0, 0 }, { 0, 0 }, 1, { 0, 0 }, { 0, -10 } },
};

class WorldSpace : public EngineFixture, public ::testing::WithParamInterface<WorldCase> { };

// Parent scale, for example: the child puts (1, 0) at (11, 10), the parent doubles that to (22,
// 20) and its position adds 50, giving (72, 20). In the case with anchor and child scale, (20, 10)
// is the anchor itself, so it lands on the child's position whatever the scale.
TEST_P(WorldSpace, ConvertsBothWays)
{
    const WorldCase& c = GetParam();
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->setPosition(0, 0);
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(c.parentPosition);
    parent->setScale(c.parentScale);
    parent->setRotation(c.parentRotation);
    child->setPosition(c.childPosition);
    child->setAnchorPoint(c.childAnchor);
    child->setContentSize(c.childSize);
    child->setScale(c.childScale);
    Vec2 world = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-3f) << c.name;
    EXPECT_NEAR(world.y, c.world.y, 1e-3f) << c.name;
    // Starts from the computed point and not from the table's, so this checks that the two
    // conversions undo each other.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Engine, WorldSpace, ::testing::ValuesIn(worldCases));

TEST_F(NodeTree, LayersPlaceTheirOriginAtThePosition)
{
    ColorLayer* layer = ColorLayer::create({ 1, 2, 3, 4 }, 100, 50);
    layer->setPosition(10, 10);
    EXPECT_EQ(layer->convertToWorldSpace({ 0, 0 }), Vec2(10, 10));
    // Now the layer's middle sits at the position, so its origin moves back by half the size: 10 -
    // 50 = -40 and 10 - 25 = -15.
    layer->ignoreAnchorPointForPosition(false);
    EXPECT_EQ(layer->convertToWorldSpace({ 0, 0 }), Vec2(-40, -15));
    EXPECT_EQ(layer->getColor4B(), (Color4B { 1, 2, 3, 4 }));
}

TEST_F(NodeTree, EnterAndExitFollowTheStageAndCleanupStopsActions)
{
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    Node* parent = make(&log, "parent");
    Node* child = make(&log, "child");
    parent->addChild(child);
    // The parent is not under the running scene yet, so adding a child to it enters nothing.
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string> { "child:enter", "parent:enter" }));
    EXPECT_TRUE(child->isRunning());
    child->runAction(MoveBy::create(1, { 10, 0 }));
    log.clear();
    // Keeps the child alive through its removal, so that its actions and state can be read
    // afterwards.
    RefPtr<Node> keep(child);
    parent->removeChild(child, true);
    EXPECT_EQ(log, (std::vector<std::string> { "child:exit" }));
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isRunning());
    // Gives up the test's own reference before the reset, so that it does not keep the child alive
    // past it.
    keep = nullptr;
    Director::get().reset(); // the probes write to `log`, which goes with this scope
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsActionsForALaterReturn)
{
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    // The child has no parent while the frames below pass, so this reference is what keeps it.
    RefPtr<Node> child(Node::create());
    scene->addChild(child.get());
    child->runAction(MoveBy::create(1, { 10, 0 }));
    child->removeFromParentAndCleanup(false);
    // 0.6 seconds pass off the stage. A running action would have moved the node by 6.
    frames(6, 0.1f);
    EXPECT_FLOAT_EQ(child->getPositionX(), 0); // paused off the stage
    scene->addChild(child.get());
    frames(5, 0.1f);
    // Half of the one second move by 10 has run, counted from the return and not from the start.
    EXPECT_NEAR(child->getPositionX(), 5, 0.01f);
}

TEST_F(NodeTree, BadRemovalsDoNothing)
{
    Node* orphan = Node::create();
    // In turn: a node without a parent, a node that is no child of this parent, null, an unknown
    // tag, adding null, and adding a node to itself. None may crash or change the child count.
    orphan->removeFromParent();
    Node* parent = Node::create();
    parent->removeChild(orphan);
    parent->removeChild(nullptr);
    parent->removeChildByTag(42);
    parent->addChild(nullptr);
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = Node::create();
    other->addChild(child); // already has a parent
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ParentHoldsItsChildrenAndReleasesThemWhenItGoes)
{
    std::vector<std::string> log;
    {
        RefPtr<Node> parent(Node::create());
        parent->addChild(make(&log, "a"));
        parent->addChild(make(&log, "b"));
        frames(1);
        // Still empty after a frame, which shows the parent's hold on its autoreleased children.
        EXPECT_TRUE(log.empty());
    }
    frames(1);
    // One destroy entry for each child. Neither was ever on the stage, so there are no enter or
    // exit entries.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(NodeTree, AChangeMovesTheRevisionOfTheNodeAndItsAncestorsOnly)
{
    // No frame runs in this test, so the autoreleased nodes, the removed leaf among them, stay
    // valid to the end.
    Node* root = make();
    Node* branch = make();
    Node* leaf = make();
    Node* sibling = make();
    root->addChild(branch);
    root->addChild(sibling);
    branch->addChild(leaf);
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<Node*> moved; // the others keep their revision
    };
    // The steps build on each other. Setting an equal colour counts as no change. Removing the
    // leaf moves its former ancestors but not the leaf, and from then on a change to the leaf no
    // longer reaches them.
    const Step steps[] = {
        { "a leaf's colour",
            [&] {
                leaf->setColor({ 1, 2, 3 });
            },
            { leaf, branch, root } },
        { "the same colour again",
            [&] {
                leaf->setColor({ 1, 2, 3 });
            },
            {} },
        { "a branch moved", [&] { branch->setPosition(4, 5); }, { branch, root } },
        { "a child added", [&] { sibling->addChild(make()); }, { sibling, root } },
        { "a child removed", [&] { branch->removeChild(leaf); }, { branch, root } },
        { "a removed node changed", [&] { leaf->setOpacity(3); }, { leaf } },
        { "a turn reported", [&] { sibling->noteChange(); }, { sibling, root } },
    };
    Node* nodes[] = { root, branch, leaf, sibling };
    for (const Step& step : steps) {
        std::uint64_t before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = nodes[i]->subtreeRevision();
        step.change();
        for (int i = 0; i < 4; ++i) {
            const bool moved = std::find(step.moved.begin(), step.moved.end(), nodes[i]) != step.moved.end();
            // Compares both ways: a listed node must have a new revision, and a node not listed
            // must have kept its old one.
            EXPECT_EQ(nodes[i]->subtreeRevision() != before[i], moved) << step.what << ", node " << i;
            if (moved) {
                // Everything a change touches takes the newest revision, so a node and its
                // ancestors end up with the same number.
                EXPECT_EQ(nodes[i]->subtreeRevision(), SceneRevision::current()) << step.what << ", node " << i;
            }
        }
    }
}

TEST_F(NodeTree, BoundingBoxInTheParentsSpace)
{
    Node* node = Node::create();
    node->setContentSize({ 40, 20 });
    node->setAnchorPoint({ 0.5f, 0.5f });
    node->setPosition(100, 100);
    node->setScaleX(-2); // a mirrored node covers the same box
    // Width is 40 * 2 = 80 around x = 100, so the box starts at 60. The height is not scaled: 20
    // around y = 100 starts at 90. The width must come out positive despite the negative scale.
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 60, 1e-3f);
    EXPECT_NEAR(box.origin.y, 90, 1e-3f);
    EXPECT_NEAR(box.size.width, 80, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);
}

} // namespace
