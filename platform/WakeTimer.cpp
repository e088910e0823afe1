#include "platform/WakeTimer.h"

#include "platform/TimerFdClock.h"

#include <cerrno>
#include <cstdlib>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<WakeTimer> WakeTimer::system()
{
    std::unique_ptr<TimerFdClock> clock = TimerFdClock::open(MachineWake::ifAllowed);
    if (!clock)
        return nullptr;
    return make(std::move(clock), ZoneWatch::systemFiles(std::getenv("TZ")));
}

std::unique_ptr<WakeTimer> WakeTimer::make(std::unique_ptr<ClockSource> clock, std::vector<ZoneWatch::File> zoneFiles)
{
    int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0)
        return nullptr;
    return std::unique_ptr<WakeTimer>(new WakeTimer(std::move(clock), std::move(zoneFiles), wakeFd));
}

WakeTimer::WakeTimer(std::unique_ptr<ClockSource> clock, std::vector<ZoneWatch::File> zoneFiles, int wakeFd)
    : m_clock(std::move(clock))
    , m_zones(std::move(zoneFiles))
    , m_wakeFd(wakeFd)
{
}

WakeTimer::~WakeTimer()
{
    ::close(m_wakeFd);
}

WakeReason WakeTimer::waitUntil(std::optional<std::int64_t> deadlineNanos)
{
    if (!deadlineNanos)
        m_clock->disarm();
    else if (!m_clock->arm(*deadlineNanos))
        return WakeReason::failed;
    pollfd watched[3] = {
        { m_wakeFd, POLLIN, 0 }, { m_clock->descriptor(), POLLIN, 0 },
        { m_zones.descriptor(), POLLIN, 0 }, // -1 without inotify: poll passes it over
    };
    while (true) {
        if (::poll(watched, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return WakeReason::failed;
        }
        // Everything that is ready is consumed, so that none of it ends the next wait for nothing;
        // a set clock or a new zone says the most, since the caller works every deadline out anew.
        bool woken = false;
        if (watched[0].revents & POLLIN) {
            std::uint64_t count = 0;
            woken = ::read(m_wakeFd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
        }
        ClockEvent clock = (watched[1].revents & POLLIN) ? m_clock->take() : ClockEvent::nothing;
        bool zone = (watched[2].revents & POLLIN) && m_zones.take();
        if (clock == ClockEvent::clockSet)
            return WakeReason::clockSet;
        if (zone)
            return WakeReason::zoneChanged;
        if (clock == ClockEvent::due)
            return WakeReason::due;
        if (woken)
            return WakeReason::woken;
    }
}

void WakeTimer::wake()
{
    std::uint64_t one = 1;
    // Fails only when the count would overflow, and then the wait ends anyway.
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

} // namespace platform
