/*
 * Translates between SDL keysyms and the program's own terms in two directions: keyPressFor
 * reduces a keysym to an engine key press, and keysymNamed builds a keysym from a script's word.
 * The built keysyms carry both scancode and keycode, because keyPressFor reads digits from the
 * first and named keys and letters from the second.
 */
#include "KeyTranslation.h"

#include <array>
#include <utility>

namespace shell {

namespace {
// Shift, Caps Lock and Num Lock are left out, so keys pressed with them still get through. Each
// mask covers the left and the right key.
constexpr Uint16 shortcutModifiers = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

std::optional<int> digitAt(SDL_Scancode code)
{
    // SDL numbers the scancodes 1 to 9 in a row with 0 after the 9, hence the separate test for 0.
    // SDL_SCANCODE_3 gives 1 + 2 = 3.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return 1 + (code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return 1 + (code - SDL_SCANCODE_KP_1);
    if (code == SDL_SCANCODE_0 || code == SDL_SCANCODE_KP_0)
        return 0;
    return std::nullopt;
}

std::optional<engine::Key> namedKey(SDL_Keycode code)
{
    switch (code) {
    case SDLK_UP:
        return engine::Key::Up;
    case SDLK_DOWN:
        return engine::Key::Down;
    case SDLK_TAB:
        return engine::Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::Key::Enter;
    case SDLK_SPACE:
        return engine::Key::Space;
    case SDLK_DELETE:
        return engine::Key::Delete;
    default:
        return std::nullopt;
    }
}

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Keysym k {};
    k.scancode = scancode;
    k.sym = sym;
    k.mod = mod;
    return k;
}
}

std::optional<engine::KeyPress> keyPressFor(const SDL_Keysym& keysym, bool repeated)
{
    if ((keysym.mod & shortcutModifiers) != 0)
        return std::nullopt;
    engine::KeyPress press;
    press.shift = (keysym.mod & KMOD_SHIFT) != 0;
    press.repeated = repeated;
    // The order matters: digits go by position and are tried before letters, so a number-row key
    // gives its digit even where the layout puts a letter there.
    if (std::optional<engine::Key> key = namedKey(keysym.sym)) {
        press.key = *key;
    } else if (std::optional<int> digit = digitAt(keysym.scancode)) {
        press.key = engine::Key::Digit;
        press.digit = *digit;
    } else if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
        press.key = engine::Key::Letter;
        press.letter = static_cast<char>('a' + (keysym.sym - SDLK_a));
    } else {
        return std::nullopt;
    }
    // Digits and letters count as acting keys here, so holding one gives a single press.
    const bool moves = press.key == engine::Key::Up || press.key == engine::Key::Down || press.key == engine::Key::Tab;
    if (repeated && !moves)
        return std::nullopt;
    return press;
}

std::optional<SDL_Keysym> keysymNamed(const std::string& name)
{
    static const std::array<std::pair<const char*, SDL_Keysym>, 11> named { {
        { "return", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN) },
        { "enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN) },
        { "backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE) },
        { "escape", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE) },
        { "up", keysym(SDL_SCANCODE_UP, SDLK_UP) },
        { "down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN) },
        { "tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB) },
        { "shift+tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT) },
        { "space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE) },
        { "delete", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE) },
        { "0", keysym(SDL_SCANCODE_0, SDLK_0) },
    } };
    for (const auto& [word, key] : named) {
        if (name == word)
            return key;
    }
    if (name.size() != 1)
        return std::nullopt;
    const char c = name[0];
    // 0 sits in the table above because its scancode follows the 9 while its keycode precedes the
    // 1, so one offset cannot serve both. For '3' the offset is 2.
    if (c >= '1' && c <= '9')
        return keysym(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1')), SDLK_1 + (c - '1'));
    if (c >= 'a' && c <= 'z')
        return keysym(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), SDLK_a + (c - 'a'));
    return std::nullopt;
}

} // namespace shell
