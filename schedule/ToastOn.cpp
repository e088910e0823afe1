/*
 * Carries out the decision on an entry: it gathers the fields, takes the current time and language
 * once, and passes the outcome to the acceptance outlet. Without an outlet the outcome only goes
 * to the log.
 */
#include "schedule/ToastOn.h"

#include "engine/platform/Log.h"
#include "schedule/AcceptanceCheck.h"
#include "schedule/AcceptanceOutlet.h"
#include "text/Language.h"

namespace schedule {

int toastOn(const int& year, const int& month, const int& day, const int& hour24, const int& minute, const int& second,
    const int& kind, const int& weekOn, const int& hundreds, const int& tens, const int& days, const int& hours,
    const int& minutes, const std::vector<int>& weekdays, const int& rowid)
{
    // The values are matched by position, so their order must follow the fields of ToastRequest;
    // two swapped ints would still compile.
    ToastRequest request { year, month, day, hour24, minute, second, kind, weekOn, hundreds, tens, days, hours, minutes,
        weekdays };
    const WallMoment now = nowMoment();
    const int language = text::getCurrentLang();
    const ToastDecision decision = decideAcceptance(request, now, language);
    AcceptanceOutlet* outlet = acceptanceOutlet();
    if (decision.accepted && rowid != 0) {
        if (outlet)
            outlet->arm(rowid);
        else // the entry was told it will ring: say loudly that nothing will ring it
            engine::logMessage(engine::LogPriority::Error, "zarvid", "entry %d accepted but nowhere to arm it", rowid);
    }
    // Refusals come through here too, so the user is told either way.
    if (outlet)
        outlet->toast(decision.message);
    else
        engine::logMessage(engine::LogPriority::Info, "zarvid", "toast: %s", decision.message.c_str());
    return decision.accepted ? 1 : 0;
}

} // namespace schedule
