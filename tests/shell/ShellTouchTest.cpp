/*
 * Raw SDL events go into Shell::handleEvent, and the tests check what comes out at a targeted
 * delegate of the engine's TouchDispatcher. Helper functions build the events, the fixture
 * registers a recording delegate, and each test compares the record with the phases and ids it
 * expects, mostly with design coordinates too. Fingers, the mouse, the wheel and the minimised
 * window are covered. The events are handled in the order of the handleEvent calls, and the record
 * is read only after them.
 */
#include "ShellFixture.h"

#include "engine/app/Application.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

#include <SDL.h>

#include <algorithm>

using namespace engine;
using shell::Shell;

namespace {

// What the engine's delegates hear: the phase, the touch's id and where it is.
struct Heard {
    std::string phase;
    int id;
    Vec2 at;
};

// Keeps all phases in one list in order of arrival, so an event that should have been dropped
// shows up as an extra entry.
struct Hand : TouchDelegate {
    std::vector<Heard> heard;
    bool touchBegan(Touch* t) override
    {
        heard.push_back({ "began", t->getID(), t->getLocation() });
        return true;
    }
    void touchMoved(Touch* t) override { heard.push_back({ "moved", t->getID(), t->getLocation() }); }
    void touchEnded(Touch* t) override { heard.push_back({ "ended", t->getID(), t->getLocation() }); }
    void touchCancelled(Touch* t) override { heard.push_back({ "cancelled", t->getID(), t->getLocation() }); }
    bool wheelScrolled(Vec2 location, float) override
    {
        heard.push_back({ "wheel", -1, location });
        return true;
    }
};

struct Hooks : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { }
    void applicationWillEnterForeground() override { }
};

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e {};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A mouse's button or move: the mouse SDL makes of the first finger of a touch screen, or a real one.
SDL_Event touchMouse(Uint32 type, int x, int y, Uint32 device = SDL_TOUCH_MOUSEID)
{
    SDL_Event e {};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = device;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = device;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A phone's screen, 1080 x 1920: the design's height fits and 450 of its 615 units show across.
class TouchScreen : public ShellFixture {
protected:
    void SetUp() override
    {
        open(1080, 1920);
        Director::get().getTouchDispatcher().addTargetedDelegate(&hand, 0, true);
    }
    void TearDown() override
    {
        // The dispatcher was given the address of a member of this fixture, so it must let go of
        // it before the fixture is destroyed.
        Director::get().getTouchDispatcher().removeDelegate(&hand);
        ShellFixture::TearDown();
    }
    Hand hand;
};

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

SDL_Event wheelAt(int x, int y)
{
    SDL_Event e {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseY = 1;
    e.wheel.y = 1;
    return e;
}

void expectHeard(const Heard& got, const std::string& phase, int id, Vec2 at, int row)
{
    EXPECT_EQ(got.phase, phase) << "event " << row;
    EXPECT_EQ(got.id, id) << "event " << row;
    EXPECT_NEAR(got.at.x, at.x, 0.05) << "event " << row;
    EXPECT_NEAR(got.at.y, at.y, 0.05) << "event " << row;
}

} // namespace

TEST_F(TouchScreen, TwoFingersAreTwoTouchesInDesignUnitsAndTheMouseMadeOfThemIsIgnored)
{
    Shell& host = Shell::get();
    host.handleEvent(finger(SDL_FINGERDOWN, 40, 0.5f, 0.5f));
    // This mouse press repeats the finger's own point, 0.5 x 1080 = 540 and 0.5 x 1920 = 960. Were
    // it not dropped, the record would hold more than the five entries wanted.
    host.handleEvent(touchMouse(SDL_MOUSEBUTTONDOWN, 540, 960));
    host.handleEvent(finger(SDL_FINGERDOWN, 41, 0.0f, 0.0f));
    // One design unit is 1920 / 800 = 2.4 pixels. The right edge is 82.5 + 1080 / 2.4 = 532.5, and
    // y runs upwards in the design, so the bottom edge is 0.
    host.handleEvent(finger(SDL_FINGERMOTION, 41, 1.0f, 1.0f));
    host.handleEvent(touchMouse(SDL_MOUSEMOTION, 1080, 1920));
    // The finger lifts at another place than it went down, with no move between: the end itself
    // carries y = 800 x (1 - 0.75) = 200.
    host.handleEvent(finger(SDL_FINGERUP, 40, 0.5f, 0.75f));
    host.handleEvent(touchMouse(SDL_MOUSEBUTTONUP, 540, 1440));
    host.handleEvent(finger(SDL_FINGERMOTION, 40, 0.1f, 0.1f)); // lifted: no touch moves
    host.handleEvent(finger(SDL_FINGERUP, 41, 1.0f, 1.0f));

    const struct {
        const char* phase;
        int id;
        Vec2 at;
    } want[] = {
        { "began", 1, { 307.5f, 400 } }, // the centre of the screen is the design's
        { "began", 2, { 82.5f, 800 } }, // top left: the left 82.5 units are cut off
        { "moved", 2, { 532.5f, 0 } }, // bottom right
        { "ended", 1, { 307.5f, 200 } },
        { "ended", 2, { 532.5f, 0 } },
    };
    ASSERT_EQ(hand.heard.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i)
        expectHeard(hand.heard[i], want[i].phase, want[i].id, want[i].at, static_cast<int>(i));
    EXPECT_EQ(Director::get().getTouchDispatcher().currentTouch(1), nullptr);
}

TEST_F(TouchScreen, GoingToTheBackgroundCancelsTheFingersDownAndTheirLaterEventsAreIgnored)
{
    Hooks hooks;
    Shell& host = Shell::get();
    host.handleEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    host.handleEvent(finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
    SDL_Event minimised {};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    host.handleEvent(minimised);
    host.handleEvent(finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f));
    host.handleEvent(finger(SDL_FINGERUP, 8, 0.75f, 0.5f));
    host.handleEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)); // a minimised window takes no touch

    ASSERT_EQ(hand.heard.size(), 4u);
    EXPECT_EQ(hand.heard[0].phase, "began");
    EXPECT_EQ(hand.heard[1].phase, "began");
    std::vector<int> cancelled;
    for (std::size_t i = 2; i < hand.heard.size(); ++i) {
        EXPECT_EQ(hand.heard[i].phase, "cancelled");
        cancelled.push_back(hand.heard[i].id);
    }
    // The order in which the two are cancelled is not part of the rule, so the ids are sorted
    // before they are compared.
    std::sort(cancelled.begin(), cancelled.end());
    EXPECT_EQ(cancelled, (std::vector<int> { 1, 2 }));

    // Back on screen, the next finger starts afresh with the first id.
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    host.handleEvent(restored);
    host.handleEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    ASSERT_EQ(hand.heard.size(), 5u);
    // Finger 9 is heard as id 1: the ids are not SDL's finger ids, and the cancelled touches have
    // given theirs back.
    expectHeard(hand.heard[4], "began", 1, { 307.5f, 400 }, 4);
}

TEST_F(TouchScreen, AMinimisedWindowCancelsTheMousePressAndTakesNoPressOrWheelUntilRestored)
{
    Hooks hooks;
    Shell& host = Shell::get();
    // A value other than SDL_TOUCH_MOUSEID marks a mouse that is not made from a finger, so these
    // events count.
    const Uint32 realMouse = 0;
    host.handleEvent(touchMouse(SDL_MOUSEBUTTONDOWN, 540, 960, realMouse));
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    host.handleEvent(touchMouse(SDL_MOUSEMOTION, 600, 960, realMouse));
    host.handleEvent(touchMouse(SDL_MOUSEBUTTONUP, 600, 960, realMouse));
    host.handleEvent(touchMouse(SDL_MOUSEBUTTONDOWN, 540, 960, realMouse));
    host.handleEvent(wheelAt(540, 960));
    // Only the press and its cancel are heard; the move, the release, the new press and the wheel
    // all fall into the minimised time.
    ASSERT_EQ(hand.heard.size(), 2u);
    expectHeard(hand.heard[0], "began", 0, { 307.5f, 400 }, 0);
    EXPECT_EQ(hand.heard[1].phase, "cancelled");
    EXPECT_EQ(hand.heard[1].id, 0);

    host.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    host.handleEvent(wheelAt(0, 0));
    host.handleEvent(touchMouse(SDL_MOUSEBUTTONDOWN, 540, 960, realMouse));
    ASSERT_EQ(hand.heard.size(), 4u);
    expectHeard(hand.heard[2], "wheel", -1, { 82.5f, 800 }, 2);
    expectHeard(hand.heard[3], "began", 0, { 307.5f, 400 }, 3);
}
