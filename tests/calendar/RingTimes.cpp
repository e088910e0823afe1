// The core's own next rings of every entry of a database, for a reader of the exported calendar to compare with:
//
//   calendar_ring_times DATABASE 2026-03-02T07:30:00 COUNT
//
// prints one line per entry: its UID, then up to COUNT moments (2026-03-02T08:00:00), each nextRingAfter the one
// before it, the first after the given moment.

#include "store/CalendarStore.h"

#include "schedule/NextRingAfter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    schedule::WallMoment after;
    if (argc != 4
        || std::sscanf(argv[2], "%d-%d-%dT%d:%d:%d", &after.year, &after.month, &after.day, &after.hour, &after.minute,
               &after.second)
            != 6) {
        std::fprintf(stderr, "usage: calendar_ring_times DATABASE MOMENT COUNT\n");
        return 2;
    }
    const int count = std::atoi(argv[3]);
    std::vector<store::CalendarEntry> entries;
    std::string error;
    if (!store::readCalendarEntries(argv[1], entries, error)) {
        std::fprintf(stderr, "calendar_ring_times: %s\n", error.c_str());
        return 1;
    }
    for (const store::CalendarEntry& entry : entries) {
        std::printf("%s", entry.uid.c_str());
        schedule::WallMoment from = after;
        for (int ring = 0; ring < count; ++ring) {
            const std::optional<schedule::WallMoment> next = schedule::nextRingAfter(entry.record.time, from);
            if (!next)
                break;
            std::printf(" %04d-%02d-%02dT%02d:%02d:%02d", next->year, next->month, next->day, next->hour, next->minute,
                next->second);
            from = *next;
        }
        std::printf("\n");
    }
    return 0;
}
