#pragma once
// The command line's calendar exchange: --export FILE.ics|- and --import FILE.ics, done without a window.

#include <optional>
#include <string>
#include <vector>

namespace desktop {

class CalendarCommands {
public:
    // When `arguments` (the words after the program name) ask for --export or
    // --import, does it and returns the exit status; none when they ask for
    // neither. Beside them only --now (pins the clock) and --verbose are taken.
    // Export writes the calendar to the file (through a temporary one) or, for
    // "-", to standard output; import reports every event on standard output.
    // An import takes the instance lock of the data folder for its time; while
    // an instance runs, it hands the file to that one (RunningImport.h) and
    // prints its report.
    static std::optional<int> run(const std::vector<std::string>& arguments);

    // The whole file, unless it cannot be read or is larger than any calendar is read with; false with `error`.
    static bool readCalendarFile(const std::string& file, std::string& text, std::string& error);
};

} // namespace desktop
