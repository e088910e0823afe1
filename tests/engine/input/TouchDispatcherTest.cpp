/*
 * Sends hand-made touches and back keys through the Director's dispatchers and checks which
 * delegates were called, in what order. Each Recorder appends to the one log held by the fixture,
 * so the order of entries is the order of calls across delegates. Callbacks hung on a delegate
 * change the handler list in the middle of a dispatch, and a later touch shows the list that
 * results. The reorder table runs its steps both directly and from inside a dispatch, and expects
 * the same order from both.
 */
#include "EngineFixture.h"
#include "RemovalProbe.h"

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Whether it claims the touch is fixed at construction, and that decides if moves and the end
// reach it. Recorders are locals of a test body while the log belongs to the fixture, so the
// reference outlives them.
struct Recorder : TouchDelegate {
    Recorder(std::string name, std::vector<std::string>& log, bool claims = true)
        : name(std::move(name))
        , log(log)
        , claims(claims)
    {
    }
    bool touchBegan(Touch* touch) override
    {
        // Logged before the callback runs, so the entry holds the location as it arrived here,
        // even if onBegan then moves the touch. The cast to int drops any fraction: 50.0 is
        // written as 50.
        log.push_back(name + ":began@" + std::to_string(int(touch->getLocation().x)));
        if (onBegan)
            onBegan(touch);
        return claims;
    }
    void touchMoved(Touch* touch) override { log.push_back(name + ":moved"); }
    void touchEnded(Touch* touch) override { log.push_back(name + ":ended"); }
    std::string name;
    std::vector<std::string>& log;
    bool claims;
    std::function<void(Touch*)> onBegan;
};

class Dispatch : public EngineFixture {
protected:
    TouchDispatcher& dispatcher() { return Director::get().getTouchDispatcher(); }
    std::vector<std::string> log;
};

TEST_F(Dispatch, LowerPriorityFirstAndEqualPrioritiesInRegistrationOrder)
{
    // None of them claims, so one touch runs through the whole list and the log shows the full
    // order.
    Recorder late("late", log, false), first("first", log, false), second("second", log, false);
    // Registered first yet expected last: 10 sorts behind both delegates at -5, and registration
    // order only settles the tie between those two.
    dispatcher().addTargetedDelegate(&late, 10, false);
    dispatcher().addTargetedDelegate(&first, -5, false);
    dispatcher().addTargetedDelegate(&second, -5, false);
    dispatcher().touchDown(0, { 1, 1 });
    EXPECT_EQ(log, (std::vector<std::string> { "first:began@1", "second:began@1", "late:began@1" }));
}

TEST_F(Dispatch, ASwallowingClaimStopsTheTouchForLaterDelegates)
{
    // The lower one would claim as well, so its silence can only come from the swallowing claim
    // above it.
    Recorder top("top", log, true), below("below", log, true);
    dispatcher().addTargetedDelegate(&top, 0, true);
    dispatcher().addTargetedDelegate(&below, 1, false);
    dispatcher().touchDown(0, { 1, 1 });
    // A claim binds the finger until its up: the move and the end go to the claimant and skip the
    // delegate that got no began.
    dispatcher().touchMove(0, { 2, 2 });
    dispatcher().touchUp(0, { 2, 2 });
    EXPECT_EQ(log, (std::vector<std::string> { "top:began@1", "top:moved", "top:ended" }));
}

TEST_F(Dispatch, AClaimWithoutSwallowingSharesTheTouch)
{
    Recorder top("top", log, true), below("below", log, true);
    // With the swallow flag off, a claim leaves the touch to go on, and both claimants then get
    // its end in priority order.
    dispatcher().addTargetedDelegate(&top, 0, false);
    dispatcher().addTargetedDelegate(&below, 1, false);
    dispatcher().touchDown(0, { 1, 1 });
    dispatcher().touchUp(0, { 1, 1 });
    EXPECT_EQ(log, (std::vector<std::string> { "top:began@1", "below:began@1", "top:ended", "below:ended" }));
}

TEST_F(Dispatch, ADelegateRemovedDuringTheDispatchIsNotCalledAgain)
{
    Recorder first("first", log, false), removed("removed", log, true), added("added", log, true);
    // Runs while the handler list is being walked. The delegate taken out is still ahead in this
    // pass and must be skipped; the one put in would sort to the front but must wait for the next
    // touch.
    first.onBegan = [&](Touch*) {
        dispatcher().removeDelegate(&removed);
        dispatcher().addTargetedDelegate(&added, -100, false);
    };
    dispatcher().addTargetedDelegate(&first, 0, false);
    dispatcher().addTargetedDelegate(&removed, 1, false);
    dispatcher().touchDown(0, { 3, 3 });
    EXPECT_EQ(log, (std::vector<std::string> { "first:began@3" }));
    EXPECT_FALSE(dispatcher().isRegistered(&removed));
    EXPECT_TRUE(dispatcher().isRegistered(&added));
    log.clear();
    // Adds nothing to the log: the first delegate declined finger 0, and the other two got no
    // began for it.
    dispatcher().touchUp(0, { 3, 3 });
    // A new finger shows the settled list: -100 comes before 0, and since the added delegate
    // claims without swallowing, the first one still hears of the touch.
    dispatcher().touchDown(1, { 4, 4 });
    EXPECT_EQ(log, (std::vector<std::string> { "added:began@4", "first:began@4" }));
}

TEST_F(Dispatch, AnEarlyDelegateMovesTheSharedTouchOutOfReach)
{
    Recorder mover("mover", log, false), later("later", log, false);
    // The delegates of one dispatch are handed the same Touch, so a location set here is what the
    // next one reads: 50 for the mover, -1000 for the one after it.
    mover.onBegan = [](Touch* touch) { touch->setLocation({ -1000, -1000 }); };
    dispatcher().addTargetedDelegate(&mover, 0, false);
    dispatcher().addTargetedDelegate(&later, 1, false);
    dispatcher().touchDown(0, { 50, 50 });
    EXPECT_EQ(log, (std::vector<std::string> { "mover:began@50", "later:began@-1000" }));
}

TEST_F(Dispatch, DestroyedDelegateUnregistersItself)
{
    {
        // The block ends the delegate's life without a call to removeDelegate. A pointer left in
        // the list would dangle, and the touch below would follow it.
        Recorder gone("gone", log, true);
        dispatcher().addTargetedDelegate(&gone, 0, false);
        EXPECT_EQ(dispatcher().delegateCount(), 1u);
    }
    EXPECT_EQ(dispatcher().delegateCount(), 0u);
    dispatcher().touchDown(0, { 1, 1 });
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, NodeRemovingItselfInItsOwnTouchBeganOutlivesTheCall)
{
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    // Declared outside the probe because its fields are read after the probe has been destroyed.
    RemovalReport report;
    RemovalProbe* probe = RemovalProbe::create(report);
    scene->addChild(probe);
    dispatcher().addTargetedDelegate(probe, 0, false);
    Recorder later("later", log, false);
    dispatcher().addTargetedDelegate(&later, 1, false);
    frames(1); // the scene now holds the only reference
    dispatcher().touchDown(0, { 5, 5 });
    // The probe leaves the scene inside its own touchBegan. With the last reference gone from the
    // scene, something must keep it alive until that call returns, yet it must be destroyed by the
    // time touchDown is back.
    EXPECT_TRUE(report.removed);
    EXPECT_TRUE(report.aliveAfterRemoval);
    EXPECT_TRUE(report.destroyed);
    EXPECT_EQ(log, (std::vector<std::string> { "later:began@5" }));
    // Only the recorder is left: the node's registration went with it, although the test did not
    // remove it.
    EXPECT_EQ(dispatcher().delegateCount(), 1u);
    // The finger comes up when the probe no longer exists, so the end must not be sent to it.
    dispatcher().touchUp(0, { 5, 5 });
}

TEST_F(Dispatch, ChangingPriorityReorders)
{
    Recorder a("a", log, false), b("b", log, false);
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().addTargetedDelegate(&b, 1, false);
    // The priority comes first in this call and the delegate second. Going from 0 to 2 carries a
    // past b, which sits at 1.
    dispatcher().setPriority(2, &a);
    dispatcher().touchDown(0, { 1, 1 });
    EXPECT_EQ(log, (std::vector<std::string> { "b:began@1", "a:began@1" }));
    EXPECT_EQ(dispatcher().priorityOf(&a), 2);
}

// Priority changes and second registrations on a and b (registered at 0 and 1) and on c (not
// registered before the step), made directly or while a touch is being dispatched.
struct ReorderCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and get the dispatcher
    // and delegates as arguments.
    void (*step)(TouchDispatcher&, TouchDelegate& a, TouchDelegate& b, TouchDelegate& c);
    std::vector<std::string> order; // at the next touch
};

const ReorderCase reorderCases[] = {
    { "AddedThenGivenAPriority",
        [](TouchDispatcher& d, TouchDelegate&, TouchDelegate&, TouchDelegate& c) {
            // At 2 it would come last; the change to -1 must win even when the addition itself has
            // not yet been merged into a list that is being walked.
            d.addTargetedDelegate(&c, 2, false);
            d.setPriority(-1, &c);
        },
        { "c", "a", "b" } },
    { "AddedThenRegisteredAgain",
        [](TouchDispatcher& d, TouchDelegate&, TouchDelegate&, TouchDelegate& c) {
            d.addTargetedDelegate(&c, 2, false);
            // A second registration replaces the first. Two entries would show c twice in the
            // order, at -1 and again at 2.
            d.addTargetedDelegate(&c, -1, false);
        },
        { "c", "a", "b" } },
    { "RegisteredAgainWithALaterPriority",
        [](TouchDispatcher& d, TouchDelegate& a, TouchDelegate&, TouchDelegate&) { d.addTargetedDelegate(&a, 5, false); },
        { "b", "a" } },
    { "RegisteredAgainBesideAnEqualComesAfterIt",
        [](TouchDispatcher& d, TouchDelegate& a, TouchDelegate&, TouchDelegate&) { d.addTargetedDelegate(&a, 1, false); },
        { "b", "a" } },
    { "GivenItsOwnPriorityKeepsItsPlace",
        [](TouchDispatcher& d, TouchDelegate&, TouchDelegate& b, TouchDelegate& c) {
            // Joins b at priority 1 and lands behind it, as the later of two equals.
            d.addTargetedDelegate(&c, 1, false);
            // Setting the value b already has must not count as a move, or b would drop behind c.
            // The repeated registration below is held to the same rule, while one that brings a
            // new priority, such as a going from 0 to 1, does go behind its equals.
            d.setPriority(1, &b);
            d.addTargetedDelegate(&b, 1, false);
        },
        { "a", "b", "c" } },
};

struct Trigger : TouchDelegate {
    bool touchBegan(Touch*) override
    {
        // The action is emptied before it is called, so it runs once. The trigger is still
        // registered for the touch that measures the order, and a second run there would change
        // the list again.
        if (action)
            std::exchange(action, nullptr)();
        return false;
    }
    std::function<void()> action;
};

class Reorder : public Dispatch, public ::testing::WithParamInterface<std::tuple<ReorderCase, bool>> { };

TEST_P(Reorder, HandlersStaySortedByPriority)
{
    const auto& [reorder, duringDispatch] = GetParam();
    Recorder a("a", log, false), b("b", log, false), c("c", log, false);
    Trigger trigger;
    // c is built but left unregistered, since some steps add it themselves.
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().addTargetedDelegate(&b, 1, false);
    auto step = [&] { reorder.step(dispatcher(), a, b, c); };
    if (duringDispatch) {
        // At -100 the trigger is called first, so the step changes the list while a and b are
        // still to be visited.
        dispatcher().addTargetedDelegate(&trigger, -100, false);
        trigger.action = step;
        dispatcher().touchDown(0, { 1, 1 });
        dispatcher().touchUp(0, { 1, 1 });
    } else {
        step();
    }
    // Drops what the triggering touch logged; only the order seen by the next touch counts. The
    // trigger writes no entries, so it doesn't appear there.
    log.clear();
    dispatcher().touchDown(1, { 2, 2 });
    std::vector<std::string> order;
    // Cuts each entry at its colon: "c:began@2" becomes "c".
    for (const std::string& entry : log)
        order.push_back(entry.substr(0, entry.find(':')));
    EXPECT_EQ(order, reorder.order);
}

// Five cases times two ways of running them give ten tests.
INSTANTIATE_TEST_SUITE_P(Dispatch, Reorder, ::testing::Combine(::testing::ValuesIn(reorderCases), ::testing::Bool()),
    [](const ::testing::TestParamInfo<Reorder::ParamType>& info) {
        // The suffix keeps the two runs of a case apart, as googletest requires unique names
        // within a suite.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "DuringADispatch" : "");
    });

TEST_F(Dispatch, APriorityGivenDuringADispatchIsReportedAtOnce)
{
    Recorder a("a", log, false), c("c", log, false);
    // Changes both a delegate added in this same dispatch and the one being called. priorityOf
    // must answer with the new values before the pass is over, and keep them afterwards.
    a.onBegan = [&](Touch*) {
        dispatcher().addTargetedDelegate(&c, 2, false);
        dispatcher().setPriority(-1, &c);
        dispatcher().setPriority(7, &a);
        EXPECT_EQ(dispatcher().priorityOf(&c), -1);
        EXPECT_EQ(dispatcher().priorityOf(&a), 7);
    };
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().touchDown(0, { 1, 1 });
    EXPECT_EQ(dispatcher().priorityOf(&c), -1);
    EXPECT_EQ(dispatcher().priorityOf(&a), 7);
}

TEST_F(Dispatch, MovesAndUpsOfAnUnknownFingerAreIgnored)
{
    // Claims touches, so an empty log can't be put down to a refusal.
    Recorder a("a", log, true);
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().touchMove(9, { 1, 1 });
    dispatcher().touchUp(9, { 1, 1 });
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, TouchKeepsItsStartAndPreviousLocations)
{
    Recorder a("a", log, true);
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().touchDown(0, { 10, 20 });
    dispatcher().touchMove(0, { 15, 25 });
    dispatcher().touchMove(0, { 18, 29 });
    // Finger 0 has not come up, so its touch is still held. The start stays at (10, 20), while the
    // previous location follows one move behind: (18, 29) minus (15, 25) gives a delta of (3, 4).
    Touch* touch = dispatcher().currentTouch(0);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(15, 25));
    EXPECT_EQ(touch->getDelta(), Vec2(3, 4));
}

struct BackKey : KeyDelegate {
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST_F(Dispatch, BackKeyReachesEveryKeyDelegate)
{
    BackKey one, two;
    auto& keys = Director::get().getKeyDispatcher();
    keys.addDelegate(&one);
    keys.addDelegate(&two);
    // Adding the same delegate again must not make it count twice: two dispatches give it 2, while
    // the one removed in between stays at 1.
    keys.addDelegate(&one);
    keys.dispatchBack();
    keys.removeDelegate(&two);
    keys.dispatchBack();
    EXPECT_EQ(one.backs, 2);
    EXPECT_EQ(two.backs, 1);
}

} // namespace
