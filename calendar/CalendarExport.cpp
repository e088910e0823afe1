#include "calendar/CalendarExport.h"

#include "calendar/CalendarImport.h"
#include "calendar/EventRepeat.h"
#include "calendar/ZarvidProperties.h"

#include "schedule/NextRingAfter.h"

#include "engine/platform/FileUtils.h"

#include <libical/ical.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace calendar {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

void addX(icalcomponent* event, const char* name, const std::string& value)
{
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(event, property);
}

icaltimetype floating(const schedule::WallMoment& moment)
{
    icaltimetype time = icaltime_null_time();
    time.year = moment.year;
    time.month = moment.month;
    time.day = moment.day;
    time.hour = moment.hour;
    time.minute = moment.minute;
    time.second = moment.second;
    return time;
}

long long pausedSecondsLeft(const schedule::AlarmTime& time)
{
    return time.offSecond + 60LL * time.offMinute + 3600LL * time.offHour + 86400LL * time.offDay;
}

bool isPausedTimer(const schedule::AlarmTime& time)
{
    return time.altimer == schedule::kindTimer && time.year == 0;
}

// When the event starts: see exportCalendar. None for fields that name no moment.
std::optional<schedule::WallMoment> startOf(const schedule::AlarmTime& time, const schedule::WallMoment& now)
{
    if (isPausedTimer(time))
        return schedule::addSeconds(now, pausedSecondsLeft(time));
    if (auto next = schedule::nextRingAfter(time, now))
        return next;
    // A moment that has passed is still the entry's; a repeat that never rings (weekdays with none set) has none.
    const auto kind = schedule::repeatKindOf(time.altimer, time.weekOn, time.year, time.month, time.day, time.hour24);
    const bool once = kind == schedule::RepeatKind::OneShot || kind == schedule::RepeatKind::Timer;
    if (once && schedule::isValidMoment(time.moment()))
        return time.moment();
    return std::nullopt;
}

std::string fieldsOf(const schedule::AlarmTime& t)
{
    std::string text;
    for (int value : { t.year, t.month, t.day, t.hour24, t.minute, t.second, t.ampm, t.hour12 })
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

void addSound(icalcomponent* event, const store::AlarmRecord& record)
{
    const bool builtIn = record.filePath.empty() || record.filePath.front() != '/';
    const bool recording = record.filePath.rfind(store::recordingMarker, 0) == 0;
    addX(event, soundProperty, builtIn ? "BUILT-IN" : recording ? "RECORDING" : "FILE");
    addX(event, soundNameProperty, record.fileName);
    // The built-in sound is every copy's own; only a file of the person's is named by its path.
    if (!builtIn)
        addX(event, soundPathProperty, record.filePath);
}

// "file://" and the path, every byte outside the unreserved ones and "/" percent-encoded.
std::string fileUrl(const std::string& path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += digits[c >> 4];
            url += digits[c & 15];
        }
    }
    return url;
}

// A display alarm that shows the memo; a sound file of the person's own goes with an audio alarm instead.
icalcomponent* alarmOf(const store::AlarmRecord& record)
{
    icalcomponent* alarm = icalcomponent_new_valarm();
    const bool ownFile = !record.filePath.empty() && record.filePath.front() == '/'
        && record.filePath.rfind(store::recordingMarker, 0) != 0;
    if (ownFile) {
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_AUDIO));
        const std::string url = fileUrl(engine::FileUtils::get().mapDevicePath(record.filePath));
        icalattach* attach = icalattach_new_from_url(url.c_str());
        icalcomponent_add_property(alarm, icalproperty_new_attach(attach));
        icalattach_unref(attach);
    } else {
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(record.memo.empty() ? "Zarvid" : record.memo.c_str()));
    }
    icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(0)));
    return alarm;
}

icalcomponent* eventOf(const store::CalendarEntry& entry, const schedule::WallMoment& start, const icaltimetype& stamp)
{
    const store::AlarmRecord& record = entry.record;
    const schedule::AlarmTime& time = record.time;
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(entry.uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(floating(start)));
    if (std::string rule = ruleOf(time); !rule.empty())
        icalcomponent_add_property(event, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.c_str())));
    if (!record.memo.empty()) {
        icalcomponent_add_property(event, icalproperty_new_summary(record.memo.c_str()));
        icalcomponent_add_property(event, icalproperty_new_description(record.memo.c_str()));
    }
    const bool timer = time.altimer == schedule::kindTimer;
    addX(event, kindProperty, timer ? "TIMER" : "ALARM");
    if (timer)
        addX(event, timerProperty, isPausedTimer(time) ? "PAUSED" : "RUNNING");
    if (isPausedTimer(time)) {
        char* left = icaldurationtype_as_ical_string_r(icaldurationtype_from_int(static_cast<int>(pausedSecondsLeft(time))));
        addX(event, timerLeftProperty, left);
        std::free(left);
    }
    if (time.onoff != 1)
        addX(event, switchProperty, "OFF");
    addSound(event, record);
    addX(event, fieldsProperty, fieldsOf(time));
    if (time.onoff == 1)
        icalcomponent_add_component(event, alarmOf(record));
    return event;
}

icaltimetype utcStamp(const schedule::WallMoment& now)
{
    const std::time_t epoch = schedule::epochOf(now).value_or(0);
    return icaltime_from_timet_with_zone(epoch, 0, icaltimezone_get_utc_timezone());
}
}

ExportResult exportCalendar(const std::vector<store::CalendarEntry>& entries, const schedule::WallMoment& now)
{
    ExportResult result;
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Brellix//Zarvid//EN"));
    const icaltimetype stamp = utcStamp(now);
    for (const store::CalendarEntry& entry : entries) {
        const std::optional<schedule::WallMoment> start = startOf(entry.record.time, now);
        if (!start || start->year > lastYear || entry.uid.empty()) {
            result.notes.push_back("entry " + std::to_string(entry.record.rowid) + " \"" + entry.record.memo
                + "\" left out: it names no moment to ring");
            continue;
        }
        icalcomponent_add_component(calendar.get(), eventOf(entry, *start, stamp));
        ++result.events;
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    result.text = text ? text : "";
    std::free(text);
    return result;
}

} // namespace calendar
