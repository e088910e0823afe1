#pragma once
// One calendar event read as the app's entry, or the reason it cannot be one.

#include "store/AlarmRecord.h"

#include "schedule/WallMoment.h"

#include <libical/ical.h>

#include <string>
#include <vector>

namespace calendar {

struct EventReading {
    bool taken = false;
    std::string why; // when not taken
    store::AlarmRecord record; // rowid 0
    std::string description; // what the entry is ("every day at 07:30")
    std::vector<std::string> changes; // what was changed on the way ("memo cut to 15 characters")
    // What makes the whole file unreadable (a date that does not exist): nothing of it is to be written.
    std::string fatal;
};

// `calendar` is the VCALENDAR holding `event`, whose VTIMEZONEs name the zones of its times. See planImport.
[[nodiscard]] EventReading readEvent(icalcomponent* event, icalcomponent* calendar, const schedule::WallMoment& now);

} // namespace calendar
