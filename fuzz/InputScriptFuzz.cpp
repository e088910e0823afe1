// A headless run's script is a file someone wrote (or a tool made): the reader
// takes any bytes, and what it accepts is what the run will do.

#include "shell/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The key names a script may use: the named keys, a digit, a small letter.
bool scriptKey(const std::string& name)
{
    for (const char* word : { "return", "enter", "backspace", "escape", "up", "down", "tab", "shift+tab", "space", "delete" }) {
        if (name == word)
            return true;
    }
    return name.size() == 1 && ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'a' && name[0] <= 'z'));
}

using shell::InputScript;
using shell::ScriptCommand;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// A name that stays inside the screenshot folder.
bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The count as a person reads it on the line: every digit after the word.
bool countOnLine(const std::string& line, unsigned long long& count)
{
    const auto word = line.find("frames");
    if (word == std::string::npos)
        return false;
    const char* start = line.c_str() + word + 6;
    char* end = nullptr;
    count = std::strtoull(start, &end, 10);
    return end != start;
}

std::string number(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The command written back as a script line, to be read again.
std::string written(const ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Wait:
        return "wait " + number(command.seconds);
    case Kind::Frames:
        return "frames " + std::to_string(command.frames);
    case Kind::Down:
        return "down " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Move:
        return "move " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Up:
        return "up " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Tap:
        return "tap " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Back:
        return "back";
    case Kind::Text:
        return "text \"" + command.text + "\"";
    case Kind::Key:
        return "key " + command.text;
    case Kind::Minimize:
        return "minimize";
    case Kind::Restore:
        return "restore";
    // The reader refuses ".." in a name it is given, yet "shot." becomes "shot..png": such a
    // name is written without the ".png" the reader added.
    case Kind::Screenshot:
        return "screenshot "
            + (command.text.find("..") == std::string::npos ? command.text : command.text.substr(0, command.text.size() - 4));
    case Kind::DumpTexts:
        return "dump-texts " + command.text;
    case Kind::Toast:
        return "toast \"" + command.text + "\"";
    case Kind::LoseContext:
        return "lose-context";
    case Kind::Quit:
        return "quit";
    }
    return {};
}

bool same(const ScriptCommand& a, const ScriptCommand& b)
{
    return a.kind == b.kind && a.point.x == b.point.x && a.point.y == b.point.y && a.seconds == b.seconds && a.frames == b.frames
        && a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = InputScript::parse(text, &error);
    if (!script) {
        // A refusal names the line it stopped at.
        if (error.rfind("line ", 0) != 0)
            __builtin_trap();
        return 0;
    }

    const std::vector<std::string> lines = linesOf(text);
    int previous = 0;
    std::string again;
    for (const ScriptCommand& command : script->commands()) {
        if (command.line <= previous || command.line > static_cast<int>(lines.size()))
            __builtin_trap();
        previous = command.line;
        const std::string& line = lines[static_cast<std::size_t>(command.line - 1)];
        switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            if (!std::isfinite(command.seconds) || command.seconds < 0)
                __builtin_trap();
            break;
        case ScriptCommand::Kind::Frames: {
            unsigned long long count = 0;
            if (!countOnLine(line, count) || count != command.frames)
                __builtin_trap();
            break;
        }
        case ScriptCommand::Kind::Down:
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Up:
        case ScriptCommand::Kind::Tap:
            if (!std::isfinite(command.point.x) || !std::isfinite(command.point.y))
                __builtin_trap();
            break;
        case ScriptCommand::Kind::Key:
            if (!scriptKey(command.text))
                __builtin_trap();
            break;
        case ScriptCommand::Kind::Screenshot:
            if (!plainName(command.text) || command.text.size() < 4
                || command.text.compare(command.text.size() - 4, 4, ".png") != 0)
                __builtin_trap();
            break;
        case ScriptCommand::Kind::DumpTexts:
            if (!plainName(command.text))
                __builtin_trap();
            break;
        default:
            break;
        }
        again += written(command) + "\n";
    }

    // What was read, written back, reads as the same commands.
    const auto reread = InputScript::parse(again, &error);
    if (!reread || reread->commands().size() != script->commands().size())
        __builtin_trap();
    for (std::size_t i = 0; i < script->commands().size(); ++i)
        if (!same(script->commands()[i], reread->commands()[i]))
            __builtin_trap();
    return 0;
}
