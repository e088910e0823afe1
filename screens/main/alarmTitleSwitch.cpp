// A row's on/off switch: the record's onoff, the row's fade, pausing and resuming timers,
// and the check of the entry's moment when it is switched on.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ColorLayer.h"
#include "schedule/RepeatRule.h"
#include "schedule/WallMoment.h"
#include "screens/main/TimerRowSwitch.h"
#include "store/AlarmStore.h"
#include "store/RowDictionary.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

#include <algorithm>

template<typename Change>
void alarmTitle::rescheduleCountdown(Change change)
{
    unschedule(engine::selectorFloat(&alarmTitle::runTimerSchedule));
    change(m_timerPositions);
    schedule(engine::selectorFloat(&alarmTitle::runTimerSchedule), 1.0f);
}

bool alarmTitle::pauseTimer(NodeCustom* entry)
{
    if (!screens::pauseTimerRow(databasePath(), *entry->getDict()))
        return false;
    const int position = entry->getTag();
    rescheduleCountdown([position](std::vector<std::int32_t>& positions) { std::erase(positions, position); });
    return true;
}

bool alarmTitle::resumeTimer(NodeCustom* entry)
{
    if (!screens::resumeTimerRow(databasePath(), *entry->getDict()))
        return false;
    const int position = entry->getTag();
    rescheduleCountdown([position](std::vector<std::int32_t>& positions) {
        if (std::find(positions.begin(), positions.end(), position) == positions.end())
            positions.push_back(position);
    });
    return true;
}

void alarmTitle::switchCommand(ButtonCustom* toggle, NodeCustom* entry, scrollParallax* list)
{
    engine::Dictionary* row = entry ? entry->getDict() : nullptr;
    if (!toggle || !row)
        return;
    const bool on = toggle->getCheck();
    const int rowid = row->intForKey("rowid");
    if (m_clickSound)
        engine::AudioEngine::get().playEffect("mp3/button.ogg", false);
    // Written first: a switch the database did not take goes back, and nothing is armed or disarmed.
    if (!store::updateOnOff(databasePath(), rowid, on)) {
        switchNotWritten(toggle, on);
        return;
    }
    const bool timer = row->intForKey("altimer") == schedule::kindTimer;
    // 5 (resume) and 6 (pause), written before the row shows anything; without its times
    // the switch is undone too, so that the record stays as it was.
    const bool timerChange = timer && (on || row->intForKey("year") != 0);
    if (timerChange && !(on ? resumeTimer(entry) : pauseTimer(entry))) {
        // Nothing was armed or disarmed; a switch back that fails too is logged by the runner.
        static_cast<void>(store::updateOnOff(databasePath(), rowid, !on));
        switchNotWritten(toggle, on);
        return;
    }
    if (engine::ColorLayer* layer = list ? list->getLayer(entry->getTag()) : nullptr)
        layer->runAction(
            on ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(0.5f)) : engine::FadeTo::create(0.5f, 70));
    row->setObject(engine::Integer::create(on ? 1 : 0), "onoff");

    if (on && !timerChange) {
        // A one-shot alarm whose moment has passed cannot be switched on.
        const schedule::AlarmTime alarm = store::recordFromRowDictionary(*row).time;
        const bool oneShot = schedule::isOneShot(alarm.weekOn, alarm.year, alarm.month, alarm.day, alarm.hour24);
        if (oneShot && schedule::hasPassed(alarm.moment())) {
            silentClick(toggle);
            toastJni(text::catalogue().laterTimeMessage[getCurrentLang()]);
            return;
        }
    }

    if (!toggle->getCheck()) {
        registerJni(rowid, bridge::CommandCode::disarm);
        return;
    }
    const store::AlarmRecord record = store::recordFromRowDictionary(*row);
    const schedule::AlarmTime& t = record.time;
    const std::vector<int> weekdays(t.weekdays.begin(), t.weekdays.end());
    const int accepted = toastOn(t.year, t.month, t.day, t.hour24, t.minute, t.second, t.altimer, t.weekOn, t.offDay / 100,
        (t.offDay / 10) % 10, t.offDay % 10, t.offHour, t.offMinute, weekdays, rowid);
    if (!accepted)
        silentClick(toggle);
}

void alarmTitle::switchNotWritten(ButtonCustom* toggle, bool on)
{
    // The look only: clicking would run the command, and its write, again.
    if (on)
        toggle->setNormal();
    else
        toggle->setPressed();
    toastJni(text::catalogue().writeFailedMessage[getCurrentLang()]);
}
