#pragma once
// Sees a change of the time zone at once: the files that name it, watched through their folders.

#include <string>
#include <vector>

namespace platform {

class ZoneWatch {
public:
    // A file that names the zone. Its folder is watched, not the file: /etc/localtime is a link
    // that is replaced, never written, and a watch on the old link would see nothing.
    struct File {
        std::string folder;
        std::string name;
        bool operator==(const File&) const = default;
    };

    // The system's: /etc/localtime and /etc/timezone, and the file a TZ value (may be null) names:
    // ":Area/City" or "Area/City" in /usr/share/zoneinfo, ":/path" or "/path" as it stands.
    static std::vector<File> systemFiles(const char* tz);

    // Files whose folder cannot be watched are passed over; with no inotify at all the descriptor
    // is -1 and a change is seen at the next wake-up of another kind.
    explicit ZoneWatch(std::vector<File> files);
    ~ZoneWatch();
    ZoneWatch(const ZoneWatch&) = delete;
    ZoneWatch& operator=(const ZoneWatch&) = delete;

    int descriptor() const { return m_fd; }

    // Consumes every pending event without blocking; true when one concerned a watched file.
    bool take();

private:
    struct Watch {
        int wd;
        std::string name;
    };

    int m_fd = -1;
    std::vector<Watch> m_watches;
};

} // namespace platform
