/*
 * Turns the text of a calendar file into a plan of entries to write, and the plan into a report.
 * The text must pass calendarTextProblem before libical parses it, and the parsed tree is searched
 * for errors before an event is taken from it. takeEvent then adds a report line for the event,
 * plus a write when readEvent takes it. An event that makes the file unreadable sets the plan's
 * error instead, and planImport then empties what was gathered. Nothing is stored here: the caller
 * gets the writes.
 */
#include "calendar/CalendarImport.h"

#include "calendar/CalendarTextCheck.h"
#include "calendar/EventReader.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>

namespace calendar {

namespace {

// Freeing the root frees the components below it too, so the event pointers in planImport are good
// only while its unique_ptr lives.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

// An unknown property or parameter name is another program's extension, and a text the app does not
// read (an empty SUMMARY, a bad GEO) changes nothing it imports: both are passed over. A value that says
// when (a date, a rule, a duration, a trigger) and cannot be read makes the file unreadable.
bool harmless(icalproperty* error)
{
    // A property is recognised only by the wording of the library's message. The space put before
    // the name keeps DTSTART from matching inside a longer name such as X-DTSTART.
    static constexpr const char* timeProperties[] = { "DTSTART", "DTEND", "DUE", "DURATION", "RRULE", "EXRULE", "RDATE", "EXDATE",
        "TRIGGER", "RECURRENCE-ID" };
    const char* text = icalproperty_get_xlicerror(error);
    const std::string message = text ? text : "";
    for (const char* name : timeProperties)
        if (message.find(std::string(" ") + name + " property") != std::string::npos)
            return false;
    // For the rest the kind of error decides: these three are passed over, any other makes the
    // file unreadable, and an error that carries no kind counts as harmless.
    for (icalparameter* p = icalproperty_get_first_parameter(error, ICAL_XLICERRORTYPE_PARAMETER); p;
         p = icalproperty_get_next_parameter(error, ICAL_XLICERRORTYPE_PARAMETER)) {
        const icalparameter_xlicerrortype type = icalparameter_get_xlicerrortype(p);
        if (type != ICAL_XLICERRORTYPE_PROPERTYPARSEERROR && type != ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR
            && type != ICAL_XLICERRORTYPE_VALUEPARSEERROR)
            return false;
    }
    return true;
}

// The first error the parser left in the tree that makes it unreadable; "" when there is none.
std::string parseError(icalcomponent* component)
{
    // A component's own errors come before those of its children. The search goes as deep as the
    // tree, which calendarTextProblem has already bounded by maxNesting.
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        if (!harmless(p)) {
            const char* text = icalproperty_get_xlicerror(p);
            const char* where = icalcomponent_kind_to_string(icalcomponent_isa(component));
            return std::string(where ? where : "a component") + ": " + (text ? text : "unreadable");
        }
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        if (std::string error = parseError(child); !error.empty())
            return error;
    return {};
}

// A UID for an event that has none, from what it says, so that importing it again updates it.
std::string contentUid(icalcomponent* event)
{
    // The text belongs to libical and must not be freed here. Two events without a UID and with
    // the same text get the same name, so takeEvent skips the second; an event whose text changed
    // gets another name and is added as a new entry.
    const char* text = icalcomponent_as_ical_string(event);
    // Names made by earlier imports depend on both numbers and on the format below: with other
    // ones the same event would no longer find its entry.
    std::uint64_t hash = 1469598103934665603ull;
    for (const char* c = text; c && *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    char uid[48];
    std::snprintf(uid, sizeof uid, "no-uid-%016llx", static_cast<unsigned long long>(hash));
    return uid;
}

std::string joined(const std::string& first, const std::vector<std::string>& more)
{
    std::string text = first;
    for (const std::string& part : more)
        text += "; " + part;
    return text;
}

void takeEvent(icalcomponent* event, icalcomponent* calendar, const std::map<std::string, int>& rowidOfUid,
    const schedule::WallMoment& now, std::set<std::string>& seen, ImportPlan& plan)
{
    ImportLine line;
    const char* uid = icalcomponent_get_uid(event);
    // An empty UID counts as none.
    line.uid = uid && *uid ? uid : contentUid(event);
    const char* summary = icalcomponent_get_summary(event);
    line.summary = summary ? summary : "";
    // One report line per event, whatever the summary holds.
    for (char& c : line.summary)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    // Without the cast, the bytes of non-ASCII letters would be negative where char is signed and
    // would count as control characters.
    const bool controlInUid = std::any_of(line.uid.begin(), line.uid.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (controlInUid) {
        line.detail = "its UID holds control characters, which no calendar could name it by again";
        for (char& c : line.uid)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        plan.lines.push_back(line);
        return;
    }
    // The UID is taken before the event is read, so a second event with it is skipped even when
    // the first one was skipped too.
    if (!seen.insert(line.uid).second) {
        line.detail = "its UID was already read from this file";
        plan.lines.push_back(line);
        return;
    }
    EventReading reading = readEvent(event, calendar, now);
    if (!reading.fatal.empty()) {
        // No report line is added: planImport sees the error and drops the whole plan.
        plan.error = "event " + line.uid + ": " + reading.fatal;
        return;
    }
    if (!reading.taken) {
        line.detail = reading.why;
        plan.lines.push_back(line);
        return;
    }
    const auto known = rowidOfUid.find(line.uid);
    // Rowid 0 means a new entry, and the outcome on the next line is read from it.
    reading.record.rowid = known == rowidOfUid.end() ? 0 : known->second;
    line.outcome = reading.record.rowid ? ImportLine::Outcome::Updated : ImportLine::Outcome::Added;
    line.detail = joined(reading.description, reading.changes);
    // The write and its line are added together, which keeps the Added and Updated lines in the
    // order of the writes.
    plan.writes.push_back({ reading.record, line.uid });
    plan.lines.push_back(line);
}
}

ImportPlan planImport(std::string_view text, const std::map<std::string, int>& rowidOfUid, const schedule::WallMoment& now)
{
    ImportPlan plan;
    plan.error = calendarTextProblem(text);
    if (!plan.error.empty())
        return plan;
    // A library error is an answer here, never the end of the program.
    icalerror_set_errors_are_fatal(0);
    // The C parser needs a terminating NUL, which a string_view does not promise. NUL bytes inside
    // the text were refused above, so the parser does not stop early.
    const std::string copy(text);
    std::unique_ptr<icalcomponent, ComponentFree> root(icalparser_parse_string(copy.c_str()));
    // Several components at the top level come back from libical under a root of another kind, so
    // a file with two calendars ends here as well.
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        plan.error = "not an iCalendar file: no VCALENDAR could be read";
        return plan;
    }
    if (std::string error = parseError(root.get()); !error.empty()) {
        plan.error = "cannot be read: " + error;
        return plan;
    }
    std::set<std::string> seen;
    for (icalcomponent* event = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        takeEvent(event, root.get(), rowidOfUid, now, seen, plan);
        if (!plan.error.empty()) {
            // Events read before the bad one are dropped too, so that a caller cannot write half a
            // file.
            plan.writes.clear();
            plan.lines.clear();
            return plan;
        }
    }
    return plan;
}

std::string reportOf(const ImportPlan& plan)
{
    if (!plan.error.empty())
        return "nothing imported: " + plan.error + "\n";
    std::string report;
    int counts[3] = {};
    for (const ImportLine& line : plan.lines) {
        // The words and the counts are indexed by Outcome: their order must stay that of the enum,
        // Added, Updated, Skipped.
        static constexpr const char* words[3] = { "added", "updated", "skipped" };
        const auto outcome = static_cast<std::size_t>(line.outcome);
        ++counts[outcome];
        report += std::string(words[outcome]) + " " + line.uid + " \"" + line.summary + "\": " + line.detail + "\n";
    }
    report += std::to_string(counts[0]) + " added, " + std::to_string(counts[1]) + " updated, " + std::to_string(counts[2])
        + " skipped\n";
    return report;
}

} // namespace calendar
