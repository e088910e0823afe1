// The keyboard's keys as the screens get them, and the key names of headless scripts.
#include "KeyTranslation.h"

#include <gtest/gtest.h>

using engine::Key;

namespace {

// Builds the key description SDL would put in an event. The scancode says where the key sits and
// the sym what the layout prints on it; they are set apart so a case can make them disagree, as on
// AZERTY and Dvorak keyboards.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Keysym k {};
    k.scancode = scancode;
    k.sym = sym;
    k.mod = mod;
    return k;
}

// Each row gives one key event and the whole press expected from it. Digits go by position and
// letters by the printed sign. A held key repeats for Down and Tab but is dropped for Enter and
// Delete, and a press with Ctrl, Alt or Super held gives nothing.
TEST(KeyTranslation, GivesTheKeysTheScreensTakeAndNoOthers)
{
    struct Case {
        const char* what;
        SDL_Keysym keysym;
        bool repeated;
        std::optional<Key> key; // none: the screens never see it
        // Zero both for the digit 0 and for keys that are no digit, so a reader must look at the
        // key kind first. The same goes for the letter, which is 0 unless the kind is Letter.
        int digit;
        char letter;
        bool shift;
    };
    const Case cases[] = {
        { "up", keysym(SDL_SCANCODE_UP, SDLK_UP), false, Key::Up, 0, 0, false },
        { "a held Down repeats", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), true, Key::Down, 0, 0, false },
        { "shift+tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT), false, Key::Tab, 0, 0, true },
        { "a held Tab repeats", keysym(SDL_SCANCODE_TAB, SDLK_TAB), true, Key::Tab, 0, 0, false },
        { "return", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false, Key::Enter, 0, 0, false },
        { "the keypad's enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), false, Key::Enter, 0, 0, false },
        { "space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), false, Key::Space, 0, 0, false },
        { "delete", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), false, Key::Delete, 0, 0, false },
        { "a held Delete does not confirm its own arming", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), true, std::nullopt, 0, 0,
            false },
        { "a held Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), true, std::nullopt, 0, 0, false },
        { "7 on the number row", keysym(SDL_SCANCODE_7, SDLK_7), false, Key::Digit, 7, 0, false },
        { "0 on the number row", keysym(SDL_SCANCODE_0, SDLK_0), false, Key::Digit, 0, 0, false },
        // An AZERTY number row types "&" unshifted: the key still sits where 1 does.
        { "azerty's 1", keysym(SDL_SCANCODE_1, SDLK_AMPERSAND), false, Key::Digit, 1, 0, false },
        { "keypad 9", keysym(SDL_SCANCODE_KP_9, SDLK_KP_9), false, Key::Digit, 9, 0, false },
        { "keypad 0", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), false, Key::Digit, 0, 0, false },
        { "n", keysym(SDL_SCANCODE_N, SDLK_n), false, Key::Letter, 0, 'n', false },
        // A Dvorak layout has T where QWERTY has K: the letter printed on the key counts.
        { "dvorak's t", keysym(SDL_SCANCODE_K, SDLK_t), false, Key::Letter, 0, 't', false },
        { "ctrl+n is the desktop's", keysym(SDL_SCANCODE_N, SDLK_n, KMOD_LCTRL), false, std::nullopt, 0, 0, false },
        { "alt+tab is the desktop's", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LALT), false, std::nullopt, 0, 0, false },
        { "super+5", keysym(SDL_SCANCODE_5, SDLK_5, KMOD_LGUI), false, std::nullopt, 0, 0, false },
        { "f1", keysym(SDL_SCANCODE_F1, SDLK_F1), false, std::nullopt, 0, 0, false },
        { "left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), false, std::nullopt, 0, 0, false },
    };
    for (const Case& c : cases) {
        const std::optional<engine::KeyPress> press = shell::keyPressFor(c.keysym, c.repeated);
        // Must stop the test on a mismatch: the lines below read both optionals, and one of them
        // would be empty.
        ASSERT_EQ(press.has_value(), c.key.has_value()) << c.what;
        // Both are empty here, so the row has passed and there is no press to compare.
        if (!press)
            continue;
        EXPECT_EQ(press->key, *c.key) << c.what;
        EXPECT_EQ(press->digit, c.digit) << c.what;
        EXPECT_EQ(press->letter, c.letter) << c.what;
        EXPECT_EQ(press->shift, c.shift) << c.what;
        // The repeat flag is carried through to the press, so a screen can tell a held Down from a
        // fresh one.
        EXPECT_EQ(press->repeated, c.repeated) << c.what;
    }
}

// Goes the whole way a script's key takes: from name to SDL key description, then through the same
// translation as a real key. A name whose scancode or sym was filled in wrongly shows up here. For
// example "5" must carry the number row's scancode, since digits are read by position.
TEST(KeyTranslation, AScriptsKeyNamesGiveWhatTheKeyboardGives)
{
    struct Case {
        const char* name;
        std::optional<Key> key;
        int digit;
        char letter;
        // Just "shift+tab" sets this; the modifier has to survive the trip through the key
        // description.
        bool shift;
    };
    const Case cases[] = {
        { "up", Key::Up, 0, 0, false },
        { "down", Key::Down, 0, 0, false },
        { "tab", Key::Tab, 0, 0, false },
        { "shift+tab", Key::Tab, 0, 0, true },
        { "enter", Key::Enter, 0, 0, false },
        { "return", Key::Enter, 0, 0, false },
        { "space", Key::Space, 0, 0, false },
        { "delete", Key::Delete, 0, 0, false },
        { "0", Key::Digit, 0, 0, false },
        { "5", Key::Digit, 5, 0, false },
        { "9", Key::Digit, 9, 0, false },
        { "n", Key::Letter, 0, 'n', false },
        { "z", Key::Letter, 0, 'z', false },
    };
    for (const Case& c : cases) {
        const std::optional<SDL_Keysym> named = shell::keysymNamed(c.name);
        ASSERT_TRUE(named) << c.name;
        // Passed as a fresh press: with the repeat flag set, "enter" and "delete" would give no
        // press at all.
        const std::optional<engine::KeyPress> press = shell::keyPressFor(*named, false);
        ASSERT_TRUE(press) << c.name;
        EXPECT_EQ(press->key, *c.key) << c.name;
        EXPECT_EQ(press->digit, c.digit) << c.name;
        EXPECT_EQ(press->letter, c.letter) << c.name;
        EXPECT_EQ(press->shift, c.shift) << c.name;
    }
    // The back key and the edit box's keys are named too; the screens' delegates never get them.
    EXPECT_EQ(shell::keysymNamed("escape")->sym, SDLK_ESCAPE);
    // Checked by sym alone, since these two are not meant to become a press for the screens.
    EXPECT_EQ(shell::keysymNamed("backspace")->sym, SDLK_BACKSPACE);
    // Names are matched whole and by exact case. "N" is not "n", "10" is not a digit, a trailing
    // space spoils "tab ", and shift goes with tab but not with up.
    for (const char* unknown : { "", "N", "10", "f1", "ctrl+n", "shift+up", "tab ", "é" })
        EXPECT_FALSE(shell::keysymNamed(unknown)) << unknown;
}

} // namespace
