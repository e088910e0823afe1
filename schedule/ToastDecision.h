#pragma once
// Whether an entry being saved or switched on is accepted, and what the user is told.

#include "schedule/NextRing.h"

#include <string>
#include <vector>

namespace schedule {

// The entry as the save command or a list row's switch gives it.
struct ToastRequest {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour24 = 0;
    int minute = 0;
    int second = 0;
    int kind = 1; // altimer
    int weekOn = 0;
    // A timer's length.
    int hundreds = 0;
    int tens = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    std::vector<int> weekdays; // Sunday first; missing flags count as 0
};

struct ToastDecision {
    bool accepted = false;
    std::string message; // the toast
    RingForecast forecast; // when accepted
};

// Refuses a one-shot alarm or running timer whose moment has passed, a timer
// of no length, and an entry whose stored fields make no valid moment;
// otherwise announces the time left (or that it rings within a minute).
ToastDecision decideToast(const ToastRequest& request, const WallMoment& now, int language);

} // namespace schedule
