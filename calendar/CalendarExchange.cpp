#include "calendar/CalendarExchange.h"

#include <cstdio>
#include <map>
#include <random>

namespace calendar {

std::string newUid()
{
    std::random_device random;
    char uid[64];
    std::snprintf(uid, sizeof uid, "%08x-%04x-%04x-%04x-%04x%08x@zarvid", random(), random() & 0xffff,
        (random() & 0x0fff) | 0x4000, (random() & 0x3fff) | 0x8000, random() & 0xffff, random());
    return uid;
}

bool exportDatabase(const std::string& databasePath, const schedule::WallMoment& now, ExportResult& result, std::string& error)
{
    std::vector<store::CalendarEntry> entries;
    if (!store::readCalendarEntries(databasePath, entries, error))
        return false;
    std::vector<store::CalendarEntry> newlyNamed;
    for (store::CalendarEntry& entry : entries) {
        if (entry.uid.empty()) {
            entry.uid = newUid();
            newlyNamed.push_back(entry);
        }
    }
    if (!store::storeCalendarUids(databasePath, newlyNamed, error))
        return false;
    result = exportCalendar(entries, now);
    return true;
}

ImportResult importIntoDatabase(const std::string& databasePath, std::string_view text, const schedule::WallMoment& now)
{
    ImportResult result;
    std::vector<store::CalendarEntry> entries;
    if (!store::readCalendarEntries(databasePath, entries, result.error))
        return result;
    std::map<std::string, int> rowidOfUid;
    for (const store::CalendarEntry& entry : entries)
        if (!entry.uid.empty())
            rowidOfUid.emplace(entry.uid, entry.record.rowid);
    result.plan = planImport(text, rowidOfUid, now);
    if (!result.plan.error.empty()) {
        result.error = result.plan.error;
        return result;
    }
    result.ok = store::applyCalendarWrites(databasePath, result.plan.writes, result.rowids, result.error);
    return result;
}

} // namespace calendar
