// The list's one callback type: a target it does not own, or a stored callable.
#include "ListCallback.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

int s_calls = 0;
float s_dt = 0;

class Owner : public Ref {
public:
    void onNode(Node* node) { ++s_calls; }
    void onTick(float dt) { s_dt = dt; }
};

TEST(ListCallback, DestroyedTargetIsNotCalled)
{
    s_calls = 0;
    RefPtr<Owner> owner = makeRef<Owner>();
    const ListCallback callback(owner.get(), selectorNode(&Owner::onNode));
    EXPECT_TRUE(callback);
    callback(nullptr);
    EXPECT_EQ(s_calls, 1);
    owner = nullptr; // the only reference: the callback must not keep it
    EXPECT_FALSE(callback);
    callback(nullptr);
    EXPECT_EQ(s_calls, 1);
}

TEST(ListCallback, FloatSelectorGetsTheTimeAndIsWhatTheSchedulerSees)
{
    RefPtr<Owner> owner = makeRef<Owner>();
    const ListCallback tick(owner.get(), selectorFloat(&Owner::onTick));
    tick(nullptr, 0.25f);
    EXPECT_FLOAT_EQ(s_dt, 0.25f);
    EXPECT_EQ(tick.scheduledTarget(), owner.get());
    EXPECT_EQ(tick.scheduledSelector(), selectorFloat(&Owner::onTick));
    // A node selector is called directly, never scheduled.
    const ListCallback node(owner.get(), selectorNode(&Owner::onNode));
    EXPECT_EQ(node.scheduledTarget(), nullptr);
}

TEST(ListCallback, CallableAndEmptyForms)
{
    int calls = 0;
    const ListCallback callable([&calls] { ++calls; });
    EXPECT_TRUE(callable);
    callable(nullptr);
    EXPECT_EQ(calls, 1);
    const ListCallback none;
    EXPECT_FALSE(none);
    none(nullptr);
    const ListCallback noSelector(makeRef<Owner>().get(), static_cast<SelectorNode>(nullptr));
    EXPECT_FALSE(noSelector);
}

} // namespace
