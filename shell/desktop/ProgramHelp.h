#pragma once
// What the desktop program says about itself, in the GNU manner: --help with
// every option on a line of its own, --version, and the hint after a wrong
// command line. Exit statuses: 0 done, 1 the app could not start or run,
// 2 a wrong command line.

#include <string>
#include <vector>

namespace desktop {

class ProgramHelp {
public:
    static constexpr const char* program = "zarvid-app";
    static constexpr int exitFailure = 1;
    static constexpr int exitUsage = 2;

    // The whole --help text, for standard output.
    static std::string help();
    // "zarvid-app (Zarvid) VERSION" and the app's line, for standard output.
    static std::string version();
    // The line after a command-line error, for standard error.
    static std::string tryHelp();
    // "--size=615x800" as "--size" "615x800", as GNU programs take both; an
    // argument without '=' or not starting with "--" stays as it is.
    static std::vector<std::string> splitAssignments(const std::vector<std::string>& arguments);
};

} // namespace desktop
