#pragma once
// The command line's requests to the alarm service (--list, --list --json, --skip ROWID,
// --snooze MINUTES, --dismiss): read from the arguments, sent to the running instance's
// socket (or run without one), and their replies printed as a command-line tool does.

#include <functional>
#include <optional>
#include <string>

namespace desktop {

class InstanceLock;

class ClientCommands {
public:
    static constexpr int mostSnoozeMinutes = 60;

    // What one start of the program asks, collected option by option.
    class Parser {
    public:
        // Whether argv[i] is one of ours; taken with its value (i moves past it). A wrong value, or
        // a second request, is an error in `error`, worded as the program's other usage errors.
        bool take(int argc, char** argv, int& i, std::string& error);
        // After the last option: the request line for the instance, nothing when none was asked,
        // or an error (--json without --list). `alone`: no option of the window's was given.
        std::optional<std::string> finish(bool alone, std::string& error) const;
        bool asked() const { return !m_line.empty() || m_json; }

    private:
        std::string m_line;
        std::string m_option;
        bool m_json = false;
    };

    // Runs one request without an instance: "ok" or "error", a line end, the reply's text;
    // nothing when it could not run at all (it says why on standard error).
    using Offline = std::function<std::optional<std::string>(const std::string& request)>;

    // Through the running instance's socket when one holds the lock; otherwise this process
    // takes the lock for the request's length, so that no instance starts beside it, and runs
    // `offline`. Prints the reply (stdout when done, stderr when refused) and returns the exit
    // status: 0 done, 1 refused or unanswered.
    static int run(const std::string& request, InstanceLock& instance, const Offline& offline);

    // Prints a reply's text with a line end after it; the status it stands for.
    static int print(bool ok, const std::string& text);
};

} // namespace desktop
