/*
 * Turns the command line's service options into one request line, gets it answered and prints the
 * reply. The parser is offered each argument in turn and judges the combination at the end. The
 * line then goes to the running instance, or to the caller's offline function when this process
 * gets the lock, and both answers leave through the same printing and exit status.
 */
#include "ClientCommands.h"

#include "InstanceLock.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace desktop {

namespace {

// A whole number in [least, most] written in decimal digits alone.
std::optional<long> number(std::string_view text, long least, long most)
{
    long value = 0;
    // from_chars would accept a leading minus, so the first character is checked here. The end
    // check below refuses "5x", and an overflowing number comes back as an error.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace

// True means only that the option belongs here; the caller must look at `error` before going on.
// `i` moves only when a value is taken.
bool ClientCommands::Parser::take(int argc, char** argv, int& i, std::string& error)
{
    const std::string_view argument = argv[i];
    if (argument == "--json") {
        m_json = true;
        return true;
    }
    if (argument != "--list" && argument != "--skip" && argument != "--snooze" && argument != "--dismiss")
        return false;
    // One request for each start: a second is refused even when it repeats the first. The option
    // is kept with its dashes for these messages.
    if (!m_line.empty()) {
        error = m_option + " and " + std::string(argument) + " cannot be given together";
        return true;
    }
    m_option = argument;
    if (argument == "--list" || argument == "--dismiss") {
        m_line = argument.substr(2);
        return true;
    }
    if (i + 1 >= argc) {
        error = std::string(argument) + " needs a value";
        return true;
    }
    const char* value = argv[++i];
    const bool skip = argument == "--skip";
    auto parsed = skip ? number(value, 1, 2147483647L) : number(value, 1, mostSnoozeMinutes);
    if (!parsed) {
        error = skip
            ? "--skip wants the rowid of an entry (a whole number from 1, see --list), not \"" + std::string(value) + "\""
            : "--snooze wants minutes from 1 to " + std::to_string(mostSnoozeMinutes) + ", not \"" + value + "\"";
        return true;
    }
    // Built from the parsed number, so "--skip 007" sends "skip 7".
    m_line = std::string(skip ? "skip " : "snooze ") + std::to_string(*parsed);
    return true;
}

// No value has two meanings, told apart by `error`: empty when nothing was asked, filled when the
// options do not go together. The --json check waits until here so that it may stand before or
// after --list.
std::optional<std::string> ClientCommands::Parser::finish(bool alone, std::string& error) const
{
    if (m_json && m_line != "list") {
        error = "--json goes with --list";
        return std::nullopt;
    }
    if (m_line.empty())
        return std::nullopt;
    if (!alone) {
        error = m_option + " takes no other option than --now and --verbose";
        return std::nullopt;
    }
    return m_json ? m_line + " json" : m_line;
}

int ClientCommands::run(const std::string& request, InstanceLock& instance, const Offline& offline)
{
    if (!instance.acquire()) {
        std::optional<InstanceLock::Reply> reply = instance.request(request);
        if (!reply)
            return print(false, "no answer from the running instance (see above)");
        return print(reply->ok, reply->text);
    }
    std::optional<std::string> reply = offline(request);
    if (!reply)
        return 1;
    // The first line is the status and the rest is the text: "ok\nA\nB" prints A and B. A reply
    // without a line end has no text, which for a refusal brings up the general message.
    auto lineEnd = reply->find('\n');
    const std::string status = reply->substr(0, lineEnd);
    return print(status == "ok", lineEnd == std::string::npos ? std::string() : reply->substr(lineEnd + 1));
}

int ClientCommands::print(bool ok, const std::string& text)
{
    std::FILE* out = ok ? stdout : stderr;
    if (!ok)
        std::fputs("zarvid-app: ", out);
    std::fputs(ok || !text.empty() ? text.c_str() : "the request was refused", out);
    // A line end is added only where one is missing; a successful reply without text prints
    // nothing at all.
    if ((!ok && text.empty()) || (!text.empty() && text.back() != '\n'))
        std::fputc('\n', out);
    std::fflush(out);
    return ok ? 0 : 1;
}

} // namespace desktop
