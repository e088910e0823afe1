#pragma once
// A key that the screens act on, as the shell hands it over: which key, and whether Shift was held.

namespace engine {

// The keys beside the back key. A digit or a letter names its value in KeyPress::digit or ::letter.
enum class Key { Up, Down, Tab, Enter, Space, Delete, Digit, Letter };

struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;
    int digit = 0; // 0 to 9, for Key::Digit
    char letter = 0; // 'a' to 'z', for Key::Letter
    // A key held down that the system repeats; only the moving keys (arrows, Tab) repeat.
    bool repeated = false;
    // When the key went down, in seconds on a steady clock of the shell's (for keys typed one after
    // another: only differences count).
    double seconds = 0;

    bool isLetter(char lower) const { return key == Key::Letter && letter == lower; }
};

} // namespace engine
