#pragma once
// How a screen asks for another one: the application frame builds and runs it, so that no screen knows another.

namespace screens {

class ScreenChanger {
public:
    virtual ~ScreenChanger() = default;
    // A fresh ringing screen replaces the running scene through the ringing cross-fade.
    virtual void openRinging() = 0;
    // The main screen replaces the running scene without transition.
    virtual void openMain() = 0;
};

// The changer the screens ask from now on (not owned; it must outlive its use).
void setScreenChanger(ScreenChanger* changer);
// What a screen calls: the installed changer's answer, or a logged warning and no change without one.
void openRingingScreen();
void openMainScreen();

} // namespace screens
