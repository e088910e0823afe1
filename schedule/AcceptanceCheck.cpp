#include "schedule/AcceptanceCheck.h"

#include "schedule/NextRingAfter.h"
#include "text/TextCatalogue.h"

#include <algorithm>

namespace schedule {

namespace {
// The service arms an entry at nextRingAfter's moment; one that has none would be
// announced and never ring. A timer known only by its length ends that long from now.
bool ringsAgain(const ToastRequest& r, const WallMoment& now)
{
    if (r.kind == kindTimer && r.year == 0)
        return true;
    AlarmTime alarm;
    alarm.altimer = r.kind;
    alarm.weekOn = r.weekOn;
    alarm.year = r.year;
    alarm.month = r.month;
    alarm.day = r.day;
    alarm.hour24 = r.hour24;
    alarm.minute = r.minute;
    alarm.second = r.second;
    std::copy_n(r.weekdays.begin(), std::min<std::size_t>(r.weekdays.size(), 7), alarm.weekdays.begin());
    return nextRingAfter(alarm, now).has_value();
}
}

ToastDecision decideAcceptance(const ToastRequest& request, const WallMoment& now, int language)
{
    ToastDecision decision = decideToast(request, now, language);
    if (decision.accepted && !ringsAgain(request, now)) {
        decision.accepted = false;
        decision.message = text::catalogue().laterTimeMessage[(language >= 0 && language <= 2) ? language : 1];
    }
    return decision;
}

} // namespace schedule
