#include "screens/main/SaveAcceptance.h"

#include "schedule/NextRingAfter.h"
#include "schedule/WallMoment.h"
#include "text/Language.h"
#include "text/TextCatalogue.h"

#include <algorithm>

namespace screens {

namespace {
// An entry that is announced must also be armed: the alarm service arms at nextRingAfter's moment.
bool ringsAgain(const schedule::ToastRequest& r, const schedule::WallMoment& now)
{
    if (r.kind == schedule::kindTimer && r.year == 0)
        return true;
    schedule::AlarmTime alarm;
    alarm.altimer = r.kind;
    alarm.weekOn = r.weekOn;
    alarm.year = r.year;
    alarm.month = r.month;
    alarm.day = r.day;
    alarm.hour24 = r.hour24;
    alarm.minute = r.minute;
    alarm.second = r.second;
    std::copy_n(r.weekdays.begin(), std::min<std::size_t>(r.weekdays.size(), 7), alarm.weekdays.begin());
    return schedule::nextRingAfter(alarm, now).has_value();
}
}

SaveAcceptance checkSave(const schedule::ToastRequest& request)
{
    const schedule::WallMoment now = schedule::nowMoment();
    const int language = text::getCurrentLang();
    const schedule::ToastDecision decision = schedule::decideToast(request, now, language);
    if (decision.accepted && !ringsAgain(request, now))
        return { false, text::catalogue().laterTimeMessage[(language >= 0 && language <= 2) ? language : 1] };
    return { decision.accepted, decision.message };
}

} // namespace screens
