/*
 * Builds the program's help, version and error-hint texts, and cuts GNU-style arguments apart for
 * parsing. The text functions return finished strings that end in a line end; none of them prints
 * or exits, so the caller picks the stream and the exit status. The splitting returns a new list
 * and leaves its input as it was. Nothing here keeps state, so no order of calls is needed.
 */
#include "ProgramHelp.h"

namespace desktop {

std::string ProgramHelp::help()
{
    // The first literal is made a std::string because + cannot join two char pointers. From the
    // description on, the literals stand side by side and the compiler joins them, so a new option
    // needs no + but does need its own line end.
    return std::string("Usage: ") + program + " [OPTION]...\n"
        + "Alarms and countdown timers, each with a memo and a sound of its own.\n"
          "\n"
          "  --activity=N        the Java part's activity state: 0 opens the main screen, others the ringing screen\n"
          "  --slot=N            the rowid of the entry that rings, with --activity\n"
          "  --now=MOMENT        pin the wall clock at start (local time, 2026-03-02T07:30:00); it moves with the frames\n"
          "  --database=FILE     copy this SQLite file over the app's database before start\n"
          "  --background        start without a window; alarms ring as they come (the start at login)\n"
          "  --quit              end the running instance; armed alarms ring again after the next start\n"
          "  --list              print every entry: rowid, kind, on/off, next ring, repeat and memo, in columns\n"
          "  --json              with --list: print the entries as JSON\n"
          "  --skip=ROWID        skip the next ring of a repeating alarm; it stays on and the one after rings\n"
          "  --snooze=MINUTES    snooze what rings now for 1 to 60 minutes\n"
          "  --dismiss           dismiss what rings now\n"
          "  --export=FILE.ics   write every entry to an iCalendar file (- for standard output) and exit\n"
          "  --import=FILE.ics   add the file's events as entries (same UID: updated), list what was done and exit\n"
          "  --window            draw in a window on the screen (the default where there is a display)\n"
          "  --headless          draw offscreen, without a window (the default without a display)\n"
          "  --size=WxH          the window's size in pixels (default: the design's, scaled for the display)\n"
          "  --script=FILE       play a script of touches, keys, texts, waits and screenshots (see shell/README.md)\n"
          "  --screenshots=DIR   where screenshots go (default: screenshots)\n"
          "  --frames=N          stop after N frames\n"
          "  --title=TEXT        the window's title (default: Zarvid)\n"
          "  --verbose           log more: every press, release and wheel turn in design units\n"
          "  --help              show this help and exit\n"
          "  --version           show the version and exit\n"
          "\n"
          "A second start shows the running instance's window and exits.\n"
          "--list, --skip, --snooze and --dismiss ask the running instance; with none, --list reads the\n"
          "data folder and --skip saves the skip there, without a window.\n"
          "The data folder is $XDG_DATA_HOME/zarvid (default ~/.local/share/zarvid).\n"
          "Exit status: 0 if OK, 1 if the app could not start or run or a request was refused,\n"
          "2 for a wrong command line.\n";
}

std::string ProgramHelp::version()
{
    return std::string(program) + " (Zarvid) " + ZARVID_VERSION + "\n";
}

std::string ProgramHelp::tryHelp()
{
    return std::string("Try '") + program + " --help' for more information.\n";
}

std::vector<std::string> ProgramHelp::splitAssignments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> split;
    for (const std::string& argument : arguments) {
        auto equals = argument.find('=');
        // The name needs at least one character after the dashes: in "--=x" the '=' is at index 2,
        // so the argument stays whole. The search finds the first '=', so "--title=a=b" becomes
        // "--title" and "a=b".
        if (argument.starts_with("--") && equals != std::string::npos && equals > 2) {
            split.push_back(argument.substr(0, equals));
            // Pushed even when empty: "--title=" gives "--title" and "", so the value keeps its
            // place in the list.
            split.push_back(argument.substr(equals + 1));
        } else {
            split.push_back(argument);
        }
    }
    return split;
}

} // namespace desktop
