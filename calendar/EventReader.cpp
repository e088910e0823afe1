/*
 * Turns one VEVENT into a record the app can store, or says why it cannot. readEvent turns away
 * cancelled events and changed single dates, then timeOfEvent builds the time from the start, the
 * earliest alarm, the rule and the app's own properties. The finished time goes through refusalOf,
 * and only then are memo, sound and description added. `why` skips this event alone, `fatal` makes
 * the caller give up the file, and `changes` collects what was altered on the way.
 */
#include "calendar/EventReader.h"

#include "calendar/CalendarImport.h"
#include "calendar/EntryDescription.h"
#include "calendar/EventRepeat.h"
#include "calendar/ZarvidProperties.h"

#include "schedule/AcceptanceCheck.h"
#include "schedule/NextRingAfter.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace calendar {

namespace {

using schedule::RepeatKind;
using schedule::WallMoment;

// The value of the app's own property `name` on the event; "" without one.
std::string ownProperty(icalcomponent* event, const char* name)
{
    // The first property of that name wins; later ones are not looked at.
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char* x = icalproperty_get_x_name(p);
        if (x && std::string_view(x) == name) {
            const char* value = icalproperty_get_x(p);
            return value ? value : "";
        }
    }
    return {};
}

std::string textProperty(icalcomponent* event, icalproperty_kind kind)
{
    icalproperty* p = icalcomponent_get_first_property(event, kind);
    const char* value = p ? icalproperty_get_value_as_string(p) : nullptr;
    return value ? value : "";
}

WallMoment momentOf(const icaltimetype& time)
{
    // A date without a time stands for its midnight, from which the offsets of its alarms are then
    // counted.
    return { time.year, time.month, time.day, time.is_date ? 0 : time.hour, time.is_date ? 0 : time.minute,
        time.is_date ? 0 : time.second };
}

// Where the event starts on the local wall clock; none with `why` (or `fatal`) when it cannot be told.
struct Start {
    WallMoment moment;
    bool allDay = false;
    std::string moved; // "from Europe/Paris", "from UTC", "" for a floating time
};

std::optional<Start> startOf(icalcomponent* event, icalcomponent* calendar, std::string& why, std::string& fatal)
{
    icalproperty* property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!property) {
        why = "it has no start (DTSTART)";
        return std::nullopt;
    }
    const icaltimetype time = icalproperty_get_dtstart(property);
    Start start { momentOf(time), time.is_date != 0, {} };
    // Such a start is fatal and not just a reason to skip, in line with the rule that an
    // unreadable date makes the file unreadable.
    if (!schedule::isValidMoment(start.moment)) {
        const char* shown = icaltime_as_ical_string(time);
        fatal = "the start " + std::string(shown ? shown : "") + " names no real date and time";
        return std::nullopt;
    }
    // A bare date belongs to no zone, so it is never moved.
    if (time.is_date)
        return start;
    const icaltimezone* zone = nullptr;
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        const char* name = icalparameter_get_tzid(tzid);
        if (!name || !*name) {
            why = "its start names an empty time zone";
            return std::nullopt;
        }
        // The file's own definition of the zone goes before the library's zone of the same name.
        zone = icalcomponent_get_timezone(calendar, name);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(name);
        if (!zone) {
            why = std::string("its time zone ") + name + " is neither in the file nor known here";
            return std::nullopt;
        }
        start.moved = std::string("from ") + name;
    } else if (icaltime_is_utc(time)) {
        zone = icaltimezone_get_utc_timezone();
        start.moved = "from UTC";
    } else {
        return start;
    }
    // The way leads over absolute time, so the date can change with the hour: 23:30 UTC is 01:30
    // of the next day where local time is two hours ahead. The rule is later read against this
    // moved start.
    std::optional<WallMoment> local = schedule::localMoment(icaltime_as_timet_with_zone(time, zone));
    if (!local) {
        why = "its start lies beyond what the local clock can name";
        return std::nullopt;
    }
    start.moment = *local;
    return start;
}

// The earliest alarm's offset from the start in seconds; none when the event has no alarm with a trigger.
std::optional<long long> alarmOffset(icalcomponent* event, const WallMoment& start)
{
    // Offsets before the start are negative, so the smallest is the earliest: of -900 and -300,
    // the alarm 15 minutes ahead wins.
    std::optional<long long> earliest;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!property)
            continue;
        const icaltriggertype trigger = icalproperty_get_trigger(property);
        long long offset = 0;
        // A trigger holds either a moment or a duration; a null time means the duration counts.
        if (!icaltime_is_null_time(trigger.time)) {
            const icaltimezone* zone = icaltime_is_utc(trigger.time) ? icaltimezone_get_utc_timezone() : nullptr;
            // A UTC moment is moved to local time, any other is taken as the wall clock shows it,
            // so that it can be measured against the local start.
            std::optional<WallMoment> at = zone ? schedule::localMoment(icaltime_as_timet_with_zone(trigger.time, zone))
                                                : std::optional<WallMoment>(momentOf(trigger.time));
            std::optional<long long> between = at ? schedule::wallSecondsBetween(start, *at) : std::nullopt;
            // An alarm whose distance cannot be told is passed over, and the others still count.
            if (!between)
                continue;
            offset = *between;
        } else {
            offset = icaldurationtype_as_int(trigger.duration);
            icalparameter* related = icalproperty_get_first_parameter(property, ICAL_RELATED_PARAMETER);
            // A trigger counted from the end needs the event's length added: ten minutes before
            // the end of a one-hour event is 3600 - 600 = 3000 seconds after its start.
            if (related && icalparameter_get_related(related) == ICAL_RELATED_END)
                offset += icaldurationtype_as_int(icalcomponent_get_duration(event));
        }
        if (!earliest || offset < *earliest)
            earliest = offset;
    }
    return earliest;
}

// The repeat the event asks for; `why` when the app cannot keep it.
RepeatReading repeatOf(icalcomponent* event, const WallMoment& start)
{
    const int rules = icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY);
    RepeatReading reading;
    // Excluded and added dates are looked for before the rules are counted, so an event with one
    // plain rule is still skipped when it has either.
    if (icalcomponent_count_properties(event, ICAL_EXRULE_PROPERTY) > 0
        || icalcomponent_count_properties(event, ICAL_EXDATE_PROPERTY) > 0)
        reading.why = "it leaves out some of its dates (EXDATE, EXRULE), the app rings on every one";
    else if (icalcomponent_count_properties(event, ICAL_RDATE_PROPERTY) > 0)
        reading.why = "it adds dates of its own (RDATE), the app rings by one rule";
    else if (rules > 1)
        reading.why = "it has several rules, the app one";
    else if (rules == 0)
        reading = { true, {}, RepeatKind::OneShot, {}, 0 };
    else
        reading = readRule(icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)), start);
    return reading;
}

// Moves the repeat with an alarm that falls on another date than the event; false when it cannot follow.
bool followAlarmDate(RepeatReading& reading, const WallMoment& start, const WallMoment& alarm, std::string& why)
{
    // Both moments are set to midnight so that only the dates count: an event at 00:10 with its
    // alarm at 23:55 the evening before gives -86400 seconds, one day back, though the alarm is
    // only 15 minutes earlier.
    const std::optional<long long> days = schedule::wallSecondsBetween({ start.year, start.month, start.day, 0, 0, 0 },
        { alarm.year, alarm.month, alarm.day, 0, 0, 0 });
    if (!days || *days == 0)
        return true;
    switch (reading.kind) {
    case RepeatKind::Weekdays:
        // With the example above, an event repeated on Mondays rings on Sundays.
        reading.weekdays = shiftWeekdays(reading.weekdays, static_cast<int>(*days / 86400));
        return true;
    // The day before a fixed date is not itself fixed: before the 1st comes the 28th to the 31st,
    // before 1 March the 28th or 29th of February.
    case RepeatKind::MonthlyFixedDay:
    case RepeatKind::MonthlyLastDay:
    case RepeatKind::Annual:
        why = "its alarm falls on another day than the event, which the app cannot repeat monthly or yearly";
        return false;
    // Hourly and daily repeats name no date, and a one-shot has no repeat to move.
    default:
        return true;
    }
}

// The app's stored fields, when they ring exactly as the event's own properties say (the next dozen rings).
void takeStoredFields(icalcomponent* event, schedule::AlarmTime& time, const WallMoment& now)
{
    const std::string text = ownProperty(event, fieldsProperty);
    int f[8] = {};
    char tail = 0;
    // Exactly eight numbers are wanted. The %c catches anything after them: the count is then 9
    // and the property is ignored.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d%c", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &tail)
        != 8)
        return;
    // Starts as a copy, so kind and weekdays stay those the event itself gave; the property
    // replaces only the eight fields below.
    schedule::AlarmTime stored = time;
    stored.year = f[0];
    stored.month = f[1];
    stored.day = f[2];
    stored.hour24 = f[3];
    stored.minute = f[4];
    stored.second = f[5];
    stored.ampm = f[6];
    stored.hour12 = f[7];
    const auto kindOf = [](const schedule::AlarmTime& t) {
        return schedule::repeatKindOf(t.altimer, t.weekOn, t.year, t.month, t.day, t.hour24);
    };
    if (kindOf(stored) != kindOf(time) || (stored.ampm != 0 && stored.ampm != 1))
        return;
    // Each ring found is the moment to search on from, and both times must agree at every step,
    // also on there being no further ring. If the event was changed in another program, the rings
    // differ and the event's own properties win over the stored fields.
    WallMoment after = now;
    for (int ring = 0; ring < 12; ++ring) {
        const std::optional<WallMoment> mine = schedule::nextRingAfter(time, after);
        if (mine != schedule::nextRingAfter(stored, after))
            return;
        if (!mine)
            break;
        after = *mine;
    }
    time = stored;
}

// A paused timer's time left, from the app's own property; false when it names no time the editor could hold.
bool readTimeLeft(icalcomponent* event, schedule::AlarmTime& time, std::string& why)
{
    const std::string text = ownProperty(event, timerLeftProperty);
    const icaldurationtype left = icaldurationtype_from_string(text.c_str());
    // A duration that cannot be read becomes -1 and is refused below together with zero and
    // negative ones.
    const long long seconds = icaldurationtype_is_bad_duration(left) ? -1 : icaldurationtype_as_int(left);
    // Whole days are compared, so the most that passes is 999 days, 23:59:59.
    if (seconds <= 0 || seconds / 86400 > 999) {
        why = "its paused timer has no time left the app can hold (" + text + ")";
        return false;
    }
    time = {};
    time.altimer = schedule::kindTimer;
    // For example 93907 seconds are 1 day, 2 hours, 5 minutes and 7 seconds: each line drops the
    // larger units with % and divides by its own.
    time.offDay = static_cast<int>(seconds / 86400);
    time.offHour = static_cast<int>(seconds % 86400 / 3600);
    time.offMinute = static_cast<int>(seconds % 3600 / 60);
    time.offSecond = static_cast<int>(seconds % 60);
    return true;
}

std::size_t utf8Characters(const std::string& text)
{
    // Counts the bytes that begin a character, so a letter of two bytes counts once. A combining
    // mark counts as a character of its own.
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    return count;
}

// The summary (else the description) on one line, cut to what the editor's memo field holds.
std::string memoOf(icalcomponent* event, std::vector<std::string>& changes)
{
    std::string memo = textProperty(event, ICAL_SUMMARY_PROPERTY);
    if (memo.empty())
        memo = textProperty(event, ICAL_DESCRIPTION_PROPERTY);
    for (char& c : memo)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    // Spaces around it are layout, not memo.
    memo.erase(0, memo.find_first_not_of(' '));
    // A memo of nothing but spaces was emptied above; here npos + 1 wraps to 0, which is harmless
    // on an empty string.
    memo.erase(memo.find_last_not_of(' ') + 1);
    if (utf8Characters(memo) <= static_cast<std::size_t>(maxMemoCharacters))
        return memo;
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < memo.size(); ++end) {
        // Counts at lead bytes only and stops on the one that begins the sixteenth character, so
        // the cut keeps fifteen whole characters and never splits a UTF-8 sequence.
        if ((static_cast<unsigned char>(memo[end]) & 0xc0) != 0x80 && characters++ == maxMemoCharacters)
            break;
    }
    changes.push_back("memo cut to " + std::to_string(maxMemoCharacters) + " characters");
    return memo.substr(0, end);
}

// The sound the app's own properties name when its file is here; the built-in one otherwise.
void readSound(icalcomponent* event, store::AlarmRecord& record, std::vector<std::string>& changes)
{
    // The built-in sound is set first, so each early return below leaves the record with a sound.
    record.fileName = store::defaultSoundName;
    record.filePath = store::defaultSoundPath;
    const std::string path = ownProperty(event, soundPathProperty);
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    // A path with control characters is treated as if there were none, without a note in
    // `changes`.
    if (path.empty() || std::any_of(path.begin(), path.end(), control))
        return;
    const auto& files = engine::FileUtils::get();
    // An absolute path goes through mapDevicePath, any other is looked up as a file name; the
    // record keeps the path as the event gave it.
    const bool present = path.front() == '/' ? files.isFileExist(files.mapDevicePath(path))
                                             : files.isFileExist(files.fullPathForFilename(path));
    if (!present) {
        changes.push_back("its sound " + path + " is not here: the built-in sound rings instead");
        return;
    }
    record.filePath = path;
    std::string name = ownProperty(event, soundNameProperty);
    std::replace_if(name.begin(), name.end(), control, ' ');
    // Without a name the last part of the path serves: "/music/bell.mp3" gives "bell.mp3". A path
    // with no slash is used whole, since npos + 1 is 0.
    record.fileName = name.empty() ? path.substr(path.rfind('/') + 1) : name;
}

// What the save's acceptance check says; "" when it accepts.
std::string refusalOf(const schedule::AlarmTime& time, const WallMoment& now)
{
    // A paused timer has no end to compare with `now`, so there is nothing to refuse.
    if (time.altimer == schedule::kindTimer && time.year == 0)
        return {};
    // everyMarker stands in the year's place when the entry names no single year, so it is kept
    // out of both limits.
    if (time.year != schedule::everyMarker && time.year != 0 && time.year < firstYear)
        return "its year " + std::to_string(time.year) + " lies before " + std::to_string(firstYear);
    if (time.year != schedule::everyMarker && time.year > lastYear)
        return "its year " + std::to_string(time.year) + " lies after " + std::to_string(lastYear);
    // The entry is put to the same check as a save, field by field. The on/off switch is not among
    // the fields, so a switched-off entry whose moment has passed is refused as well.
    schedule::ToastRequest request;
    request.year = time.year;
    request.month = time.month;
    request.day = time.day;
    request.hour24 = time.hour24;
    request.minute = time.minute;
    request.second = time.second;
    request.kind = time.altimer;
    request.weekOn = time.weekOn;
    request.weekdays.assign(time.weekdays.begin(), time.weekdays.end());
    if (schedule::decideAcceptance(request, now, 1).accepted)
        return {};
    return "the app would not save it: " + describeEntry(time) + " has passed or never rings";
}
}

namespace {
// The entry's time fields, from the start, the alarms, the rule and the app's own properties.
bool timeOfEvent(icalcomponent* event, icalcomponent* calendar, const WallMoment& now, EventReading& reading)
{
    // The start comes first even for a paused timer, which does not use it: without a readable one
    // the event is not taken.
    std::optional<Start> start = startOf(event, calendar, reading.why, reading.fatal);
    if (!start)
        return false;
    const bool timer = ownProperty(event, kindProperty) == "TIMER";
    // What is left on a paused timer comes from its own property alone; the event's alarms and
    // rule are not looked at.
    if (timer && ownProperty(event, timerProperty) == "PAUSED")
        return readTimeLeft(event, reading.record.time, reading.why);
    const std::optional<long long> offset = alarmOffset(event, start->moment);
    // With an alarm an all-day event does name a time: 15 hours before its midnight is 09:00 on
    // the day before.
    if (start->allDay && !offset) {
        reading.why = "it is an all-day event without an alarm: it names no time to ring";
        return false;
    }
    // Without an alarm the offset is 0 and the entry rings at the start itself.
    const std::optional<WallMoment> alarm = schedule::addSeconds(start->moment, offset.value_or(0));
    if (!alarm) {
        reading.why = "its alarm lies outside the calendar the app can name";
        return false;
    }
    // The rule speaks of the event's start, not of the alarm, so it is read against the start and
    // moved to the alarm's date afterwards by followAlarmDate.
    RepeatReading repeat = repeatOf(event, start->moment);
    if (!repeat.expressible) {
        reading.why = repeat.why;
        return false;
    }
    if (timer && repeat.kind != RepeatKind::OneShot) {
        reading.why = "it is a timer with a rule: a timer ends once";
        return false;
    }
    if (!followAlarmDate(repeat, start->moment, *alarm, reading.why))
        return false;
    // Only a timer may end at any second.
    if (!timer && alarm->second != 0) {
        reading.why = "it rings at second " + std::to_string(alarm->second) + ", the app at whole minutes";
        return false;
    }
    schedule::AlarmTime time = timeOf(repeat, *alarm, now);
    // The kind must be set before takeStoredFields, which compares kinds and rings with this time.
    if (timer)
        time.altimer = schedule::kindTimer;
    takeStoredFields(event, time, now);
    reading.record.time = time;
    if (!start->moved.empty())
        reading.changes.push_back("time moved " + start->moved + " to local time");
    return true;
}
}

EventReading readEvent(icalcomponent* event, icalcomponent* calendar, const WallMoment& now)
{
    EventReading reading;
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
        reading.why = "it changes one date of a repeating event (RECURRENCE-ID), which the app cannot hold";
        return reading;
    }
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
        reading.why = "it is cancelled";
        return reading;
    }
    if (!timeOfEvent(event, calendar, now, reading))
        return reading;
    schedule::AlarmTime& time = reading.record.time;
    // Only the app's own "OFF" switches an entry off; an event without the property comes in
    // switched on.
    time.onoff = ownProperty(event, switchProperty) == "OFF" ? 0 : 1;
    if (std::string refusal = refusalOf(time, now); !refusal.empty()) {
        reading.why = refusal;
        return reading;
    }
    reading.record.memo = memoOf(event, reading.changes);
    readSound(event, reading.record, reading.changes);
    reading.description = describeEntry(time);
    // Set last, after each check that can turn the event away: the caller writes the record only
    // when this is true.
    reading.taken = true;
    return reading;
}

} // namespace calendar
