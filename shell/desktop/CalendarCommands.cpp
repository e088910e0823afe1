/*
 * Carries out a calendar export or import asked for on the command line and gives the exit status.
 * The words are read into one request first, and a given moment is pinned before either direction
 * asks for the current one. An export takes the database, or an empty calendar when there is none,
 * to a file or to standard output. An import reads the file and then tries the instance lock: with
 * it, this process writes the database itself; without it, the file's path goes to the lock's
 * holder, whose answer is printed. Messages go to standard error, apart from the import's report.
 */
#include "shell/desktop/CalendarCommands.h"

#include "calendar/CalendarExchange.h"
#include "calendar/CalendarTextCheck.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "shell/desktop/AppPaths.h"
#include "shell/desktop/InstanceLock.h"
#include "shell/desktop/ProgramHelp.h"
#include "store/DatabaseCheck.h"
#include "store/PackagedDatabase.h"
#include "store/SqliteRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace desktop {

namespace {

namespace fs = std::filesystem;

// What the command line asks, filled by readRequest. The file and direction count only once
// exactly one command was seen; exporting left false then means an import.
struct Request {
    bool exporting = false;
    std::string file;
    std::string now; // "" for the real clock
};

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int usageError(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n%s", ProgramHelp::program, what.c_str(), ProgramHelp::tryHelp().c_str());
    return ProgramHelp::exitUsage;
}

int failure(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", ProgramHelp::program, what.c_str());
    return ProgramHelp::exitFailure;
}

// The clock pinned at "2026-03-02T07:30:00" (local time); false for anything else.
bool pinClock(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The seventh field is there to catch leftovers: "2026-03-02T07:30:00Z" fills the tail too,
    // gives 7 instead of 6 and is refused. The fields are checked as a moment before the clock is
    // touched, so a refused text leaves it as it was.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6
        || !schedule::isValidMoment({ year, month, day, hour, minute, second }))
        return false;
    engine::Clock::pinLocal(year, month, day, hour, minute, second);
    return true;
}

// The per-user folder the instance lock is made for: the parent of the engine's writable folder.
std::string userFolder()
{
    // With a writable folder of "/x/files/", the last slash is dropped and the rest is cut after
    // the one before, which gives "/x/". The window's start derives its folder in the same way,
    // and the two must agree or they would not meet at the same lock.
    std::string writable = engine::FileUtils::get().writablePath();
    if (!writable.empty() && writable.back() == '/')
        writable.pop_back();
    const auto slash = writable.rfind('/');
    return slash == std::string::npos ? writable : writable.substr(0, slash + 1);
}

// Writes the text beside the target and renames it over the target, so a failed write leaves an
// earlier export untouched. The temporary file lies in the target's own folder because a rename
// cannot cross file systems. On failure it is removed and `error` says why.
bool writeThrough(const std::string& target, const std::string& text, std::string& error)
{
    const std::string temporary = target + ".incoming";
    {
        // The inner block closes the file before the rename. The explicit flush brings a full disk
        // to light here, while the target is still the old one.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) {
            error = "cannot write " + temporary;
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed) {
        error = "cannot put " + target + " in place: " + renamed.message();
        fs::remove(temporary, renamed);
        return false;
    }
    return true;
}

// Exports to `file`, or to standard output for "-". Notes and the closing count go to standard
// error, so that standard output carries the calendar text alone and can be piped.
int exportTo(const std::string& file)
{
    calendar::ExportResult result;
    std::string error;
    // Lexically: "files/" in the path need not exist.
    const std::string database = store::normalisedPath(store::databasePath());
    // Before the first start there is no database, and so nothing to export.
    if (fs::exists(database) && !calendar::exportDatabase(database, schedule::nowMoment(), result, error))
        return failure("cannot export: " + error);
    // A missing database skipped the call above, so the result is still blank; an export of no
    // entries fills it with an empty calendar.
    if (!fs::exists(database))
        result = calendar::exportCalendar({}, schedule::nowMoment());
    for (const std::string& note : result.notes)
        std::fprintf(stderr, "%s: %s\n", ProgramHelp::program, note.c_str());
    if (file == "-") {
        std::fwrite(result.text.data(), 1, result.text.size(), stdout);
        // Output is buffered, so a write error may show only at the flush; without this check a
        // failed export could end with status 0.
        return std::fflush(stdout) == 0 ? 0 : failure("cannot write the calendar to standard output");
    }
    if (!writeThrough(file, result.text, error))
        return failure(error);
    std::fprintf(stderr, "%s: %d entries exported to %s\n", ProgramHelp::program, result.events, file.c_str());
    return 0;
}

// Nothing writes the database beside a running instance: it imports the file itself.
int importThroughInstance(const InstanceLock& instance, const std::string& file)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::error_code noPath;
    // The running instance may have another working folder, so a relative path would name a
    // different file there.
    const std::string path = fs::absolute(file, noPath).string();
    std::string line = "import ";
    // Each byte of the path becomes two hex digits, so spaces and line ends in a file name cannot
    // break up the request line: "/a b" is sent as "2f612062".
    for (unsigned char c : path) {
        line += digits[c >> 4];
        line += digits[c & 15];
    }
    // The line needs one byte more than its own length. A path of 100 bytes makes 7 + 200 = 207
    // characters and so needs a limit of at least 208.
    if (line.size() + 1 > InstanceLock::maxRequest)
        return failure("the path " + path + " is too long to hand to the running instance: nothing imported");
    const std::optional<InstanceLock::Reply> reply = instance.request(line);
    if (!reply)
        return failure("an instance of the app holds " + instance.lockPath() + " but does not answer: nothing imported");
    if (!reply->ok)
        return failure(reply->text);
    std::fwrite(reply->text.data(), 1, reply->text.size(), stdout);
    return 0;
}

// The file is read before the lock is tried, so an unreadable or oversized one is refused the same
// way whether or not an instance runs.
int importFrom(const std::string& file)
{
    std::string text;
    std::string error;
    if (!CalendarCommands::readCalendarFile(file, text, error))
        return failure(error);
    InstanceLock instance(userFolder());
    // Only the path is handed over; the text read above is not sent. When the lock is obtained, it
    // must be held until the import is done, because a starting instance would otherwise use the
    // database at the same time.
    if (!instance.acquire())
        return importThroughInstance(instance, file);
    const AppPaths paths = AppPaths::forThisProgram();
    engine::FileUtils::get().setResourceRoot(paths.resources());
    const store::DatabaseCheck check = store::checkDatabaseAtStart(store::databaseFolder(), store::databaseFileName);
    // A failed check ends the import before any event is written.
    if (check.outcome == store::DatabaseCheck::Outcome::Failed)
        return failure("cannot put the database in place: " + check.problem);
    const calendar::ImportResult result = calendar::importIntoDatabase(store::databasePath(), text, schedule::nowMoment());
    if (!result.ok)
        return failure(file + ": nothing imported: " + result.error);
    const std::string report = calendar::reportOf(result.plan);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
}

// Reads the words into `request`; a usage error's status when they are wrong.
std::optional<int> readRequest(const std::vector<std::string>& words, Request& request)
{
    int commands = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--verbose") {
            engine::setLogPriority(engine::LogPriority::Verbose);
            continue;
        }
        if (word != "--export" && word != "--import" && word != "--now")
            return usageError("--export and --import take only --now and --verbose beside them, not '" + word + "'");
        if (i + 1 >= words.size())
            return usageError(word + " needs a value");
        // The value is taken by moving the index past it, so it is never looked at as an option
        // itself.
        const std::string& value = words[++i];
        if (word == "--now") {
            request.now = value;
            continue;
        }
        ++commands;
        request.exporting = word == "--export";
        request.file = value;
    }
    // Two commands are refused, and so is the same one twice. Zero is possible too: in "--now
    // --export" the second word is the value of the first.
    if (commands != 1)
        return usageError("give one of --export and --import");
    // The clock is pinned only after all words have been accepted, and before the export or import
    // asks for the moment.
    if (!request.now.empty() && !pinClock(request.now))
        return usageError("--now wants a moment like 2026-03-02T07:30:00, not \"" + request.now + "\"");
    return std::nullopt;
}
}

bool CalendarCommands::readCalendarFile(const std::string& file, std::string& text, std::string& error)
{
    std::error_code sized;
    const auto size = fs::file_size(file, sized);
    // The size is asked for first, so that a file over the limit is never loaded into memory. A
    // file of exactly the limit is still read.
    if (sized) {
        error = "cannot read " + file + ": " + sized.message();
        return false;
    }
    if (size > calendar::maxCalendarBytes) {
        error = file + " has " + std::to_string(size) + " bytes, more than the " + std::to_string(calendar::maxCalendarBytes)
            + " a calendar is read with: nothing imported";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + file;
        return false;
    }
    return true;
}

std::optional<int> CalendarCommands::run(const std::vector<std::string>& arguments)
{
    const std::vector<std::string> words = ProgramHelp::splitAssignments(arguments);
    bool asked = false;
    for (const std::string& word : words)
        asked = asked || word == "--export" || word == "--import";
    // No value tells the caller to go on with an ordinary start; any value, 0 included, is an exit
    // status.
    if (!asked)
        return std::nullopt;
    Request request;
    if (std::optional<int> wrong = readRequest(words, request))
        return wrong;
    return request.exporting ? exportTo(request.file) : importFrom(request.file);
}

} // namespace desktop
