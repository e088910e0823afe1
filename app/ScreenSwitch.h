#pragma once
// The one place that chooses and replaces the screens: the first one of a start, the message of a return to
// the foreground, what a screen asks for, and the running screen as the Java part's answers reach it.

#include "app/ScreenAnswers.h"
#include "screens/ScreenChanger.h"

#include <memory>

namespace app {

class ScreenSwitch : public screens::ScreenChanger {
public:
    // The one switch; the launch installs it as the screens' changer.
    static ScreenSwitch& get();
    static void install();

    // At a start (or a window opened again) any non-zero activity state opens the ringing screen.
    static bool ringsAtStart(int activityState) { return activityState != 0; }
    // On a return to the foreground only the state 1 asks for a ringing screen.
    static bool ringsOnReturn(int activityState) { return activityState == 1; }

    // Runs the first scene for the activity state: the ringing screen or the main screen.
    void runFirst(int activityState);
    // Set while the program starts with no window (the start at login): the launch then runs no
    // screen, and the first one runs (runFirst) when the window opens.
    void setFirstScreenWaitsForWindow(bool waits) { m_waitsForWindow = waits; }
    bool firstScreenWaitsForWindow() const { return m_waitsForWindow; }
    // Posts the screen message of a return to the foreground for the running screen to act on.
    void postReturnMessage(int activityState);

    void openRinging() override;
    void openMain() override;

    // The running screen, or null while the running scene is neither screen's (or none runs).
    std::unique_ptr<ScreenAnswers> runningAnswers() const;

private:
    ScreenSwitch() = default;

    bool m_waitsForWindow = false;
};

} // namespace app
