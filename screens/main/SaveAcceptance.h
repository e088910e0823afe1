#pragma once
// The save command's acceptance check, kept apart from its toast: the toast waits for the write.

#include "schedule/ToastDecision.h"

#include <string>

namespace screens {

struct SaveAcceptance {
    bool accepted = false;
    // The refusal when refused, else the announcement of the time left.
    std::string message;
};

// The same decision toastOn makes (a passed moment, a timer of no length, an
// entry that never rings again are refused), without showing or arming anything.
SaveAcceptance checkSave(const schedule::ToastRequest& request);

} // namespace screens
