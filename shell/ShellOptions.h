#pragma once
// How the desktop shell runs: window size, headless playback, screenshots, frame limit.

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct ShellOptions {
    // The window's size in pixels; the design's proportions by default.
    int width = 615;
    int height = 800;
    // True when --size chose it; otherwise a window on a screen is sized for the display.
    bool sizeGiven = false;
    std::string title = "Zarvid";
    // The name the window manager and the launcher group the window by (X11
    // class, Wayland app id), matching the desktop entry's name; empty: SDL's.
    std::string appId;
    // A PNG shown as the window's icon; empty for none.
    std::string iconFile;
    // No window on a screen: SDL's offscreen driver. On by default when there is no display.
    bool headless = false;
    // Input events to play (see shell/README.md); empty for none.
    std::string scriptFile;
    // Where screenshots go; default ./screenshots.
    std::string screenshotDir = "screenshots";
    // True when --screenshots chose it: a headless run then keeps its last frame there too.
    bool screenshotsGiven = false;
    // Stop after this many frames (0: run until the window closes, the
    // runner ends, or a headless script has played out).
    unsigned frameLimit = 0;

    // True when neither X nor Wayland is reachable.
    static bool noDisplay();
    // Defaults with headless set when there is no display.
    static ShellOptions defaults();
    // Reads --size WxH, --headless, --window, --script FILE, --screenshots DIR,
    // --frames N, --title TEXT. Unknown arguments are left in `rest`; a bad
    // value gives nothing and a message in `error`.
    static std::optional<ShellOptions> parse(const std::vector<std::string>& arguments, std::vector<std::string>* rest,
        std::string* error);
};

} // namespace shell
