#include "schedule/ToastOn.h"

#include "bridge/JniBridge.h"
#include "schedule/NextRingAfter.h"
#include "schedule/ToastDecision.h"
#include "text/Language.h"
#include "text/TextCatalogue.h"

#include <algorithm>

namespace schedule {

namespace {
// The service arms an entry at nextRingAfter's moment; one that has none (weekday
// mode with no day set, an hourly minute past 59) would be announced and never
// ring. A timer known only by its length ends that long from now.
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

int toastOn(const int& year, const int& month, const int& day, const int& hour24, const int& minute, const int& second,
    const int& kind, const int& weekOn, const int& hundreds, const int& tens, const int& days, const int& hours,
    const int& minutes, const std::vector<int>& weekdays, const int& rowid)
{
    ToastRequest request { year, month, day, hour24, minute, second, kind, weekOn, hundreds, tens, days, hours, minutes,
        weekdays };
    const WallMoment now = nowMoment();
    const int language = text::getCurrentLang();
    ToastDecision decision = decideToast(request, now, language);
    if (decision.accepted && !ringsAgain(request, now)) {
        decision.accepted = false;
        decision.message = text::catalogue().laterTimeMessage[(language >= 0 && language <= 2) ? language : 1];
    }
    if (decision.accepted && rowid != 0) {
        const int armCommand = 1;
        registerJni(rowid, armCommand);
    }
    toastJni(decision.message.c_str());
    return decision.accepted ? 1 : 0;
}

} // namespace schedule
