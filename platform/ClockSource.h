#pragma once
// The clock a wake-up waits on: armed for a wall-clock deadline, readable when it comes or when the clock is set.

#include <cstdint>

namespace platform {

// What made a clock source's descriptor readable.
enum class ClockEvent {
    due, // the armed deadline has come
    clockSet, // the wall clock was set, or the machine resumed from suspend: the deadline means something else now
    nothing, // a spurious wake-up; wait on
};

class ClockSource {
public:
    virtual ~ClockSource() = default;

    // Polls readable once the armed deadline has come or the wall clock was set.
    virtual int descriptor() const = 0;

    // Arms for the deadline, in nanoseconds since the epoch on the wall clock; one already
    // passed comes at once. False when the system refuses (errno says why).
    virtual bool arm(std::int64_t deadlineNanos) = 0;
    virtual void disarm() = 0;

    // Consumes what made the descriptor readable.
    virtual ClockEvent take() = 0;

    // Whether the deadline wakes a suspended machine (else it is seen at resume).
    virtual bool wakesMachine() const = 0;
};

} // namespace platform
