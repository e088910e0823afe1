/*
 * Decides whether an entry is accepted and words the toast. Refusals come first: a single moment
 * that has passed, then a timer without length, then fields from which forecastRing can make no
 * moment. An accepted entry carries its forecast, and the message is built from the time left in
 * it.
 */
#include "schedule/ToastDecision.h"

#include "schedule/AlarmTime.h"
#include "schedule/RepeatRule.h"
#include "schedule/TimeTexts.h"
#include "schedule/TimerArithmetic.h"
#include "text/TextCatalogue.h"

#include <algorithm>

namespace schedule {

namespace {
// The decision keeps its default of not accepted. The language must already be clamped, since it
// indexes the catalogue directly.
ToastDecision refused(int language)
{
    ToastDecision decision;
    decision.message = text::catalogue().laterTimeMessage[language];
    return decision;
}

bool isMomentOnly(const ToastRequest& r)
{
    return r.year != 0 && isOneShot(r.weekOn, r.year, r.month, r.day, r.hour24);
}
}

ToastDecision decideToast(const ToastRequest& r, const WallMoment& now, int language)
{
    language = (language >= 0 && language <= 2) ? language : 1;
    const WallMoment fields { r.year, r.month, r.day, r.hour24, r.minute, r.second };

    // A running timer's end counts by real time (see epochOfTimerEnd), like its time left below.
    const bool passed = r.kind == kindTimer ? secondsUntilTimerEnd(now, fields).value_or(0) <= 0 : hasPassed(fields, now);
    // hasPassed also answers true for invalid dates, and a repeat marker such as day 99 makes one.
    // Without the isMomentOnly test a daily alarm would be refused here.
    if (isMomentOnly(r) && passed)
        return refused(language);
    if (r.year == 0 && 100LL * r.hundreds + 10LL * r.tens + r.days == 0 && r.hours == 0 && r.minutes == 0)
        return refused(language);

    RingRequest ring;
    ring.altimer = r.kind;
    ring.weekOn = r.weekOn;
    ring.fields = fields;
    // At most 7 flags are copied; a shorter list leaves the rest at 0.
    std::copy_n(r.weekdays.begin(), std::min<std::size_t>(r.weekdays.size(), 7), ring.weekdays.begin());
    ring.durationMinutes = timerDurationMinutes(r.hundreds, r.tens, r.days, r.hours, r.minutes);

    ToastDecision decision;
    decision.forecast = forecastRing(ring, now);
    if (!decision.forecast.valid)
        return refused(language);

    decision.accepted = true;
    const TimeLeft& left = decision.forecast.left;
    bool withinMinute = left.days == 0 && left.hours == 0 && left.minutes == 0;
    // With 45 seconds left the one-minute message is used, but an hourly entry still gets the
    // normal announcement.
    if (decision.forecast.kind != RepeatKind::Hourly && withinMinute)
        decision.message = text::catalogue().oneMinuteMessage[language];
    else
        decision.message = announcementText(decision.forecast.kind, left, language);
    return decision;
}

} // namespace schedule
