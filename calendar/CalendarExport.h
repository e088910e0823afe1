#pragma once
// Every entry as an iCalendar event with its alarm, its repeat as a rule and the rest in the app's own properties.

#include "store/CalendarStore.h"

#include "schedule/WallMoment.h"

#include <string>
#include <vector>

namespace calendar {

struct ExportResult {
    std::string text; // the calendar file, lines ended by CRLF
    int events = 0;
    std::vector<std::string> notes; // entries left out, and why
};

// One VEVENT per entry, named by its `uid` (every entry must have one). DTSTART
// is a floating local time: the entry's next ring after `now` (its moment when
// it rings no more; for a paused timer, the end it would have if resumed at
// `now`). A switched-off entry carries no VALARM, so that no calendar rings it.
[[nodiscard]] ExportResult exportCalendar(const std::vector<store::CalendarEntry>& entries, const schedule::WallMoment& now);

} // namespace calendar
