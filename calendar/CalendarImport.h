#pragma once
// Reading a calendar file into the entries the app can ring: what is added, what is updated and what is skipped, why.

#include "store/CalendarStore.h"

#include "schedule/WallMoment.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace calendar {

// The editor's limits, which an imported entry keeps too.
inline constexpr int maxMemoCharacters = 15;
inline constexpr int firstYear = 1970;
// The last year the calendar library writes a date of: an entry beyond it could not be exported again.
inline constexpr int lastYear = 2999;

struct ImportLine {
    enum class Outcome { Added, Updated, Skipped };
    Outcome outcome = Outcome::Skipped;
    std::string uid;
    std::string summary; // the event's, before any cut
    std::string detail; // what the entry is, or why it was skipped; with what was changed on the way
};

struct ImportPlan {
    // The file as a whole cannot be read: nothing of it may be written.
    std::string error;
    // In the order of the file; rowid 0 for an entry to add, else the one its UID names.
    std::vector<store::CalendarWrite> writes;
    // One per event; the Added and Updated ones in the order of `writes`.
    std::vector<ImportLine> lines;
};

// Every VEVENT of `text` that has a time, or an alarm, becomes an entry at its
// first alarm moment (the earliest VALARM's trigger, else its start), repeating
// as its rule says when the app can repeat so; others are skipped with the
// reason. A time with a TZID or in UTC is moved into the local zone; a floating
// one is taken as it is. `rowidOfUid` names the entries earlier imports and
// exports made: an event with one of those UIDs updates its entry. The
// editor's limits hold: a memo is cut to maxMemoCharacters, a year before
// firstYear (or after lastYear) or a second other than 0 is skipped, and so is whatever the save's
// acceptance check refuses at `now` (a moment that has passed).
[[nodiscard]] ImportPlan planImport(std::string_view text, const std::map<std::string, int>& rowidOfUid,
    const schedule::WallMoment& now);

// One line per event ("added", "updated", "skipped") and a count at the end.
[[nodiscard]] std::string reportOf(const ImportPlan& plan);

} // namespace calendar
