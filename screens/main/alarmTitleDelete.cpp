// A row's delete toggle: the first tap arms it, a second tap in a row deletes the entry.
// The record goes first; the list, the Java part and the recording follow only once it is gone.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/audio/AudioEngine.h"
#include "store/AlarmStore.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

#include <algorithm>

void alarmTitle::deleteCommand(ButtonCustom* toggle, scrollParallax* list, NodeCustom* entry)
{
    if (!toggle || !list || !entry)
        return;
    if (toggle->getCheck()) {
        m_armedDelete = toggle;
        return;
    }
    m_armedDelete = nullptr;
    engine::Dictionary* row = entry->getDict();
    if (list->locked || !row)
        return;
    const int rowid = row->intForKey("rowid");
    // The store removes the recording itself, through its folder check, once the row is gone.
    if (!store::deleteAlarm(databasePath(), rowid)) {
        toastJni(text::catalogue().writeFailedMessage[getCurrentLang()]);
        return;
    }
    engine::AudioEngine& audio = engine::AudioEngine::get();
    if (audio.isBackgroundMusicPlaying())
        audio.stopBackgroundMusic();
    const int position = entry->getTag();
    unschedule(engine::selectorFloat(&alarmTitle::runTimerSchedule));
    std::erase(m_timerPositions, position);
    schedule(engine::selectorFloat(&alarmTitle::runTimerSchedule), 1.0f);
    // The entry may lose its last owner in the list.
    engine::RefPtr<NodeCustom> keep(entry);
    list->removeArray(position, nullptr);
    playEffect("mp3/mon_delete.ogg");
    registerJni(rowid, bridge::CommandCode::disarm);
}
