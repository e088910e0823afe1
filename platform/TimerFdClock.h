#pragma once
// The real clock source: a timerfd on the wall clock, cancelled by a set clock or a resume.

#include "platform/ClockSource.h"

#include <memory>

namespace platform {

// Whether to try the clock that wakes a suspended machine (CLOCK_REALTIME_ALARM, which needs
// CAP_WAKE_ALARM); a test that means the plain wall clock asks for it alone.
enum class MachineWake { ifAllowed, never };

class TimerFdClock final : public ClockSource {
public:
    // Null, with errno kept, when the system makes no timerfd at all.
    static std::unique_ptr<TimerFdClock> open(MachineWake wake);
    ~TimerFdClock() override;
    TimerFdClock(const TimerFdClock&) = delete;
    TimerFdClock& operator=(const TimerFdClock&) = delete;

    int descriptor() const override { return m_fd; }
    bool arm(std::int64_t deadlineNanos) override;
    void disarm() override;
    ClockEvent take() override;
    bool wakesMachine() const override { return m_wakesMachine; }

private:
    TimerFdClock(int fd, bool wakesMachine)
        : m_fd(fd)
        , m_wakesMachine(wakesMachine)
    {
    }

    int m_fd;
    bool m_wakesMachine;
};

} // namespace platform
