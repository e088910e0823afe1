#pragma once
// The keyboard's keys as the engine's key presses, and the names a headless script gives keys.

#include "engine/input/KeyPress.h"

#include <SDL_keyboard.h>

#include <optional>
#include <string>

namespace shell {

// The press the screens get for an SDL key, or none for a key they do not take: a key held with
// Ctrl, Alt or the system key (the desktop's shortcuts), an acting key the system repeats (a held
// Delete must not confirm its own arming), and every key but the ones KeyPress names. Digits are
// read from where the key sits (the number row or the keypad), so that layouts whose number row
// types other characters unshifted still give digits; letters follow the layout.
std::optional<engine::KeyPress> keyPressFor(const SDL_Keysym& keysym, bool repeated);

// The key a script names (`return`, `enter`, `backspace`, `escape`, `up`, `down`, `tab`, `shift+tab`,
// `space`, `delete`, `0` to `9`, `a` to `z`), as the keyboard would give it; none for any other name.
std::optional<SDL_Keysym> keysymNamed(const std::string& name);

} // namespace shell
