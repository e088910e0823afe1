#include "platform/TimerFdClock.h"

#include <cerrno>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<TimerFdClock> TimerFdClock::open(MachineWake wake)
{
    if (wake == MachineWake::ifAllowed) {
        int fd = ::timerfd_create(CLOCK_REALTIME_ALARM, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd >= 0)
            return std::unique_ptr<TimerFdClock>(new TimerFdClock(fd, true));
        // EPERM without CAP_WAKE_ALARM, EINVAL on a kernel without alarm timers: the plain clock will do.
    }
    int fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<TimerFdClock>(new TimerFdClock(fd, false));
}

TimerFdClock::~TimerFdClock()
{
    ::close(m_fd);
}

bool TimerFdClock::arm(std::int64_t deadlineNanos)
{
    // An all-zero value would disarm the timer: a deadline at or before the epoch is one nanosecond after it.
    if (deadlineNanos < 1)
        deadlineNanos = 1;
    itimerspec when {};
    when.it_value.tv_sec = static_cast<time_t>(deadlineNanos / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(deadlineNanos % 1'000'000'000);
    return ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}

void TimerFdClock::disarm()
{
    itimerspec never {};
    ::timerfd_settime(m_fd, 0, &never, nullptr);
}

ClockEvent TimerFdClock::take()
{
    std::uint64_t expirations = 0;
    ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n == static_cast<ssize_t>(sizeof expirations) && expirations > 0)
        return ClockEvent::due;
    if (n < 0 && errno == ECANCELED)
        return ClockEvent::clockSet;
    return ClockEvent::nothing;
}

} // namespace platform
