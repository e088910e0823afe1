#pragma once
// Whether an entry may be saved or switched on, and what the person is told: the toast's rules plus
// the alarm service's, which arms only an entry that has a next moment.

#include "schedule/ToastDecision.h"

namespace schedule {

// decideToast's answer, except that an entry it accepts but that would never ring
// (weekday mode with no day set, an hourly minute past 59) is refused with the
// "later time" message.
ToastDecision decideAcceptance(const ToastRequest& request, const WallMoment& now, int language);

} // namespace schedule
