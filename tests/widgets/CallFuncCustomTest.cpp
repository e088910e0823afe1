/*
 * Runs CallFuncCustom actions on a node in the scene and checks when the callable is called, how
 * long it is kept, and what happens when it is empty or stops its own action.
 */
#include "SceneFileFixture.h"

#include "CallFuncCustom.h"

#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

using CallFuncCustomTest = SceneFileFixture;

TEST_F(CallFuncCustomTest, RunsItsCallableOnceWhenTheSequenceReachesIt)
{
    RefPtr<Node> node = Node::create();
    m_scene->addChild(node.get());
    int calls = 0;
    node->runAction(Sequence::create({ DelayTime::create(0.1f), CallFuncCustom::create([&] { ++calls; }) }));
    // Three frames end before the 0.1 s delay does; ten more go past it and also show that there
    // is no second call.
    frames(3);
    EXPECT_EQ(calls, 0);
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallFuncCustomTest, ACopyCallsTheSameCallableAndDropsItWithTheAction)
{
    auto counter = std::make_shared<int>(0);
    RefPtr<Node> node = Node::create();
    m_scene->addChild(node.get());
    node->runAction(CallFuncCustom::create([counter] { ++*counter; })->clone());
    frames(2); // runs the copy, then the pool lets go of the original
    EXPECT_EQ(*counter, 1);
    // Only the local pointer is left, so the original action, its copy and their callables have
    // all been released.
    EXPECT_EQ(counter.use_count(), 1);
}

TEST_F(CallFuncCustomTest, AnEmptyCallableIsLoggedInsteadOfCalled)
{
    RefPtr<Node> node = Node::create();
    m_scene->addChild(node.get());
    node->runAction(CallFuncCustom::create({}));
    frames(1);
    EXPECT_TRUE(logged("without a callable"));
}

TEST_F(CallFuncCustomTest, TheCallableMayStopTheActionThatRunsIt)
{
    RefPtr<Node> node = Node::create();
    m_scene->addChild(node.get());
    int calls = 0;
    // The callable removes the sequence while that sequence is still stepping, so the action must
    // survive until the call returns. The one-second delay after it would otherwise still be
    // running at the end.
    node->runAction(Sequence::create({ CallFuncCustom::create([&] {
                                          ++calls;
                                          node->stopAllActions();
                                      }),
        DelayTime::create(1) }));
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

} // namespace
