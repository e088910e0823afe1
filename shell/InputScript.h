#pragma once
// A script of input events for headless runs (format in shell/README.md).

#include "engine/math/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Back,
        Text,
        Key,
        Minimize,
        Restore,
        Screenshot,
        DumpTexts,
        Toast,
        LoseContext,
        Quit
    };
    Kind kind = Kind::Wait;
    engine::Vec2 point; // design units
    double seconds = 0; // Wait
    unsigned frames = 0; // Frames
    std::string text; // Text, Key, Screenshot, DumpTexts, Toast
    int line = 0;
};

class InputScript {
public:
    // Null with a message naming the line when the text is not a script.
    static std::optional<InputScript> parse(const std::string& text, std::string* error);
    static std::optional<InputScript> load(const std::string& path, std::string* error);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

private:
    std::vector<ScriptCommand> m_commands;
};

} // namespace shell
