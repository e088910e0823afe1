/*
 * Turns command-line arguments into a set of options, starting from defaults that depend on the
 * environment's display variables. The parser walks the list once and a later option overwrites an
 * earlier one, so of --headless and --window the last given wins. The first bad value ends the
 * parse with no options at all, though arguments already handed to the caller's list stay there.
 */
#include "ShellOptions.h"

#include <charconv>
#include <cstdlib>

namespace shell {

namespace {
bool number(const std::string& text, long& out)
{
    // An empty text, a leading space or a plus sign, and a value too big for long all set ec. The
    // end check catches what is left over, so "12x" fails although 12 was read.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}

bool ShellOptions::noDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts the same as one that is missing.
    return (!x || !*x) && (!wayland || !*wayland);
}

ShellOptions ShellOptions::defaults()
{
    ShellOptions options;
    options.headless = noDisplay();
    return options;
}

std::optional<ShellOptions> ShellOptions::parse(const std::vector<std::string>& arguments, std::vector<std::string>* rest,
    std::string* error)
{
    ShellOptions options = defaults();
    auto fail = [&](const std::string& message) -> std::optional<ShellOptions> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Steps i past the operand so that the loop does not read it as an option. The operand is
        // taken whatever it looks like: "--title --window" sets the title to "--window".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--window") {
            options.headless = false;
        } else if (a == "--size") {
            if (!value(v))
                return fail("--size needs WIDTHxHEIGHT");
            auto x = v.find('x');
            long w = 0, h = 0;
            // "800x600" splits at index 3 into 800 and 600. "800x600x2" fails, because the second
            // part, "600x2", is not wholly a number.
            if (x == std::string::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384
                || h > 16384)
                return fail("--size needs WIDTHxHEIGHT, got " + v);
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
            options.sizeGiven = true;
        } else if (a == "--script") {
            if (!value(options.scriptFile) || options.scriptFile.empty())
                return fail("--script needs a file");
        } else if (a == "--screenshots") {
            if (!value(options.screenshotDir) || options.screenshotDir.empty())
                return fail("--screenshots needs a folder");
            options.screenshotsGiven = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !number(v, n) || n < 0)
                return fail("--frames needs a count");
            options.frameLimit = static_cast<unsigned>(n);
        } else if (a == "--title") {
            // An empty title is accepted, unlike an empty script file or screenshot folder.
            if (!value(options.title))
                return fail("--title needs a text");
        } else if (rest) {
            // Only the unknown word itself moves over. A value behind it comes up on the next turn
            // and, unless it is a known option, follows it in order.
            rest->push_back(a);
        } else {
            return fail("unknown argument " + a);
        }
    }
    return options;
}

} // namespace shell
