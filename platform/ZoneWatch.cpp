#include "platform/ZoneWatch.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// Every way a file can come, go or be rewritten in place.
constexpr std::uint32_t fileEvents = IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_CLOSE_WRITE | IN_ATTRIB;

ZoneWatch::File splitPath(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == 0)
        return { "/", path.substr(1) };
    return { path.substr(0, slash), path.substr(slash + 1) };
}

} // namespace

std::vector<ZoneWatch::File> ZoneWatch::systemFiles(const char* tz)
{
    std::vector<File> files { { "/etc", "localtime" }, { "/etc", "timezone" } };
    if (!tz || !*tz)
        return files;
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    if (name.empty())
        return files;
    files.push_back(splitPath(name[0] == '/' ? name : "/usr/share/zoneinfo/" + name));
    return files;
}

ZoneWatch::ZoneWatch(std::vector<File> files)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    for (const File& file : files) {
        // Watching one folder twice gives the same descriptor: each name keeps its own entry.
        int wd = ::inotify_add_watch(m_fd, file.folder.c_str(), fileEvents);
        if (wd >= 0)
            m_watches.push_back({ wd, file.name });
    }
}

ZoneWatch::~ZoneWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ZoneWatch::take()
{
    if (m_fd < 0)
        return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    while (true) {
        ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            return changed; // EAGAIN: nothing more pending
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The queue overflowed: whatever was lost may have been the zone.
            changed |= (event->mask & IN_Q_OVERFLOW) != 0;
            for (const Watch& watch : m_watches)
                changed |= event->wd == watch.wd && event->len > 0 && watch.name == event->name;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace platform
