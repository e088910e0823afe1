/*
 * Takes the present moment and language and passes them with the request to decideAcceptance,
 * keeping only the verdict and its message for the caller.
 */
#include "screens/main/SaveAcceptance.h"

#include "schedule/AcceptanceCheck.h"
#include "schedule/WallMoment.h"
#include "text/Language.h"

namespace screens {

SaveAcceptance checkSave(const schedule::ToastRequest& request)
{
    const schedule::WallMoment now = schedule::nowMoment();
    const int language = text::getCurrentLang();
    const schedule::ToastDecision decision = schedule::decideAcceptance(request, now, language);
    return { decision.accepted, decision.message };
}

} // namespace screens
