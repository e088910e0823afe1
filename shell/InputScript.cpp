/*
 * Turns the text of an input script into a list of commands, one for each line that is neither
 * blank nor a comment. load reads a whole file and hands its text to parse, which trims each line,
 * looks up its first word as a command kind and lets readArguments check and store the remainder.
 * The first line that fails ends the parse, so a caller gets the complete script or nothing, with
 * the reason in the error string if one was passed.
 */
#include "InputScript.h"

#include "KeyTranslation.h"

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace shell {

namespace {
// A file in the screenshot folder: no folder of its own, neither up nor the folder itself.
bool isPlainFileName(const std::string& name)
{
    // The ".." is searched for anywhere in the name, so "a..b" is refused too. An empty name fails
    // as well, which makes the argument compulsory.
    return !name.empty() && name != "." && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::string trim(const std::string& s)
{
    // The carriage return counts as a blank because load reads in binary mode, where a line ending
    // in CR LF keeps its CR after getline.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The rest of a line, without surrounding quotes if it has them.
std::string textArgument(const std::string& rest)
{
    std::string t = trim(rest);
    // The size check leaves a lone quote, which is both first and last character, as text. Just
    // the outer pair goes; quotes further in stay.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
        return t.substr(1, t.size() - 2);
    return t;
}

std::optional<ScriptCommand::Kind> kindOf(const std::string& word)
{
    static const std::map<std::string, ScriptCommand::Kind> kinds {
        { "wait", ScriptCommand::Kind::Wait },
        { "frames", ScriptCommand::Kind::Frames },
        { "down", ScriptCommand::Kind::Down },
        { "move", ScriptCommand::Kind::Move },
        { "up", ScriptCommand::Kind::Up },
        { "tap", ScriptCommand::Kind::Tap },
        { "back", ScriptCommand::Kind::Back },
        { "text", ScriptCommand::Kind::Text },
        { "key", ScriptCommand::Kind::Key },
        { "minimize", ScriptCommand::Kind::Minimize },
        { "restore", ScriptCommand::Kind::Restore },
        { "screenshot", ScriptCommand::Kind::Screenshot },
        { "dump-texts", ScriptCommand::Kind::DumpTexts },
        { "toast", ScriptCommand::Kind::Toast },
        { "lose-context", ScriptCommand::Kind::LoseContext },
        { "quit", ScriptCommand::Kind::Quit },
    };
    auto kind = kinds.find(word);
    if (kind == kinds.end())
        return std::nullopt;
    return kind->second;
}

// Fills the command's arguments from the rest of its line; empty, or why they do not fit.
std::string readArguments(ScriptCommand& command, const std::string& word, const std::string& rest)
{
    // Numbers are read from the front and whatever follows them is ignored: "tap 10 20 30" gives
    // the point 10, 20.
    std::istringstream args(rest);
    switch (command.kind) {
    case ScriptCommand::Kind::Wait:
        if (!(args >> command.seconds) || command.seconds < 0)
            return "wait needs seconds";
        break;
    case ScriptCommand::Kind::Frames: {
        long n = -1;
        // A count past what the run counts in would wrap round to a few frames.
        if (!(args >> n) || n < 0 || static_cast<unsigned long>(n) > std::numeric_limits<unsigned>::max())
            return "frames needs a count";
        command.frames = static_cast<unsigned>(n);
        break;
    }
    case ScriptCommand::Kind::Down:
    case ScriptCommand::Kind::Move:
    case ScriptCommand::Kind::Up:
    case ScriptCommand::Kind::Tap:
        if (!(args >> command.point.x >> command.point.y))
            return word + " needs x and y in design units";
        break;
    case ScriptCommand::Kind::Text:
    case ScriptCommand::Kind::Toast:
        command.text = textArgument(rest);
        break;
    case ScriptCommand::Kind::Key:
        command.text = trim(rest);
        // The name is kept as text and looked up here just to check it, so a misspelt key fails at
        // parse time with its line number.
        if (!keysymNamed(command.text))
            return "key is return, enter, backspace, escape, up, down, tab, shift+tab, space, delete, a digit or a letter";
        break;
    case ScriptCommand::Kind::Screenshot:
        command.text = trim(rest);
        if (!isPlainFileName(command.text))
            return "screenshot needs a plain file name";
        // Testing the size first keeps the subtraction from wrapping for names under four
        // characters. The comparison minds case: "home" becomes "home.png", and "home.PNG" becomes
        // "home.PNG.png".
        if (command.text.size() < 4 || command.text.substr(command.text.size() - 4) != ".png")
            command.text += ".png";
        break;
    case ScriptCommand::Kind::DumpTexts:
        command.text = trim(rest);
        if (!isPlainFileName(command.text))
            return "dump-texts needs a plain file name";
        break;
    default:
        break;
    }
    return {};
}
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error)
{
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Holds number by reference, so the message names the line being read when the failure
    // happens.
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error)
            *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before the skip below, so blank and comment lines count too and the numbers,
        // from 1, match those of a text editor.
        ++number;
        std::string content = trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        std::istringstream words(content);
        std::string word;
        words >> word;
        std::optional<ScriptCommand::Kind> kind = kindOf(word);
        if (!kind)
            return fail("unknown command \"" + word + "\"");
        ScriptCommand command;
        command.kind = *kind;
        command.line = number;
        std::string rest;
        // Starts right after the first word, blank included; for a command standing alone it stays
        // empty, and readArguments then decides whether that will do.
        std::getline(words, rest);
        std::string wrong = readArguments(command, word, rest);
        if (!wrong.empty())
            return fail(wrong);
        script.m_commands.push_back(std::move(command));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

} // namespace shell
