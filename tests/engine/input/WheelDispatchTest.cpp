/*
 * Feeds wheel turns to the dispatcher and checks who is asked, in what order, and whether the turn
 * counts as used. Each Band logs the call and then answers by its range of x; the first to answer
 * true ends the pass, and that answer becomes the result of wheelScroll. Further tests remove a
 * delegate during the pass and switch dispatching off.
 */
#include "EngineFixture.h"

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Uses the wheel only inside its band of x, as a list uses it only over itself.
struct Band : TouchDelegate {
    Band(std::string name, float from, float to, std::vector<std::string>& log)
        : name(std::move(name))
        , from(from)
        , to(to)
        , log(log)
    {
    }
    bool wheelScrolled(Vec2 location, float notches) override
    {
        // std::to_string writes six decimals, and the first four characters are kept: 1 gives
        // "1.00", -2 gives "-2.0" and 0.25 gives "0.25".
        log.push_back(name + "@" + std::to_string(int(location.x)) + ":" + std::to_string(notches).substr(0, 4));
        if (onWheel)
            onWheel();
        // The band includes its start and excludes its end, so one with equal bounds uses nothing.
        return location.x >= from && location.x < to;
    }
    std::string name;
    float from, to;
    std::vector<std::string>& log;
    std::function<void()> onWheel;
};

class Wheel : public EngineFixture {
protected:
    TouchDispatcher& dispatcher() { return Director::get().getTouchDispatcher(); }
    std::vector<std::string> log;
};

}

TEST_F(Wheel, GoesByPriorityUntilADelegateUsesIt)
{
    Band list("list", 0, 100, log), picker("picker", 50, 60, log), page("page", 0, 1000, log);
    dispatcher().addTargetedDelegate(&page, 10, false);
    dispatcher().addTargetedDelegate(&list, 0, false);
    // Registered as swallowing, yet a wheel turn at x 20 still goes on to the list: for the wheel
    // it is the returned answer that stops the pass.
    dispatcher().addTargetedDelegate(&picker, -1, true);
    struct Row {
        float x, notches;
        bool used;
        std::vector<std::string> seen;
    };
    const std::vector<Row> rows = {
        // Over the picker: it is first and uses it.
        { 55, 1, true, { "picker@55:1.00" } },
        // Over the list only: the picker passes it on.
        { 20, -2, true, { "picker@20:-2.0", "list@20:-2.0" } },
        // A touchpad's fraction of a notch reaches the last one that wants it.
        { 500, 0.25f, true, { "picker@500:0.25", "list@500:0.25", "page@500:0.25" } },
        // Nobody is there.
        { 2000, 1, false, { "picker@2000:1.00", "list@2000:1.00", "page@2000:1.00" } },
        // No turn, no event.
        { 55, 0, false, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        log.clear();
        EXPECT_EQ(dispatcher().wheelScroll({ row.x, 5 }, row.notches), row.used);
        EXPECT_EQ(log, row.seen);
    }
}

TEST_F(Wheel, ADelegateRemovedWhileTheWheelIsDispatchedIsNotCalled)
{
    // The empty band makes the first delegate pass the turn on. The second would use x 10, so both
    // the false result and the log show that it was skipped.
    Band first("first", 0, 0, log), second("second", 0, 100, log);
    dispatcher().addTargetedDelegate(&first, 0, false);
    dispatcher().addTargetedDelegate(&second, 1, false);
    first.onWheel = [&] { dispatcher().removeDelegate(&second); };
    EXPECT_FALSE(dispatcher().wheelScroll({ 10, 10 }, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "first@10:1.00" }));
    EXPECT_FALSE(dispatcher().isRegistered(&second));
}

TEST_F(Wheel, NothingIsDispatchedWhileEventsAreOff)
{
    Band list("list", 0, 100, log);
    dispatcher().addTargetedDelegate(&list, 0, false);
    dispatcher().setDispatchEvents(false);
    EXPECT_FALSE(dispatcher().wheelScroll({ 10, 10 }, 1));
    // The log is checked after events are back on, so the turn must have been dropped and not kept
    // for later.
    dispatcher().setDispatchEvents(true);
    EXPECT_TRUE(log.empty());
}
