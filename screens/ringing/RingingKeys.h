#pragma once
// The ringing screen by keyboard: Enter dismisses as a tap on the done button does; 5 and 0 snooze
// five and ten minutes as the drag onto their pictures does, the button sliding there first.

#include "engine/input/KeyPress.h"

class mainGame;

namespace screens {

class RingingKeys {
public:
    // True when the key was the screen's. Nothing once a way out is under way or while a finger drags.
    static bool pressed(mainGame& screen, const engine::KeyPress& key);
};

} // namespace screens
