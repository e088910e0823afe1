// The editor's save, cancel and sound preview. A save writes before it tells anyone: the toast,
// the list and the Java part hear of an entry only once the database holds it.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ControlButton.h"
#include "schedule/TimerArithmetic.h"
#include "screens/main/MainScreenNodes.h"
#include "screens/main/SaveAcceptance.h"
#include "store/AlarmStore.h"
#include "store/RecordingFile.h"
#include "store/RowDictionary.h"
#include "store/SettingsStore.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/ccbDefault.h"
#include "widgets/scrollParallax.h"

#include <algorithm>

using namespace mainscreen;

namespace {
constexpr int hintTag = 603;
// Both ranges are inclusive: an alarm's ten pickers carry the tags 401 to 410, a timer's five 501
// to 505. closeEditorUnsaved walks one of them by the entry's kind.
constexpr int firstAlarmPicker = 401;
constexpr int lastAlarmPicker = 410;
constexpr int firstTimerPicker = 501;
constexpr int lastTimerPicker = 505;
constexpr float newRowLength = 100;
constexpr float slideInOffset = -1000;

// Each refusal in saveEntry calls this before it returns, so that the person can correct the entry
// and save again. A node that is null or no ControlButton is passed over.
void enable(engine::Node* button)
{
    if (auto* control = dynamic_cast<engine::ControlButton*>(button))
        control->setEnabled(true);
}

// A phone path that the app recorded itself: only those are deleted, and only through the store's check.
bool isOwnRecording(const std::string& path)
{
    const std::string marker = store::recordingMarker;
    // The path has to be longer than the marker: the bare marker names no recording, and an empty
    // path fails here too.
    return path.size() > marker.size() && path.compare(0, marker.size(), marker) == 0;
}
}

void alarmTitle::playEffect(const char* path)
{
    m_lastEffect = path;
    engine::AudioEngine::get().playEffect(path, false);
}

// Three checks can end the save early: a missing recording, checkSave's refusal and a failed
// write. Each shows a toast, enables the button and leaves the editor open. Past the write nothing
// turns back; a missing list or row only skips the steps that need it.
void alarmTitle::saveEntry(engine::Node* saveButton)
{
    EditorValues& e = m_editor;
    const int language = getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    // 1.
    engine::AudioEngine::get().stopBackgroundMusic();
    // 2.
    if (m_soundMode && !m_soundMode->getCheck() && e.soundPath.empty()) {
        // The sound toggle stands on recording and nothing was recorded. With the toggle on mp3 an
        // empty path is allowed, because step 4 fills in the default sound.
        toastJni(texts.noRecordingMessage[language]);
        enable(saveButton);
        return;
    }
    // 3. A timer saved before its end moment was first computed takes it from now.
    const bool timer = e.kind == schedule::kindTimer;
    if (timer && e.year == 0)
        setDateFromTimer(0);
    const std::array<int, 5>& d = e.timerDigits;
    // The request copies the moment's fields, so a timer's end moment has to be in m_editor before
    // this point.
    const schedule::ToastRequest request { e.year, e.month, e.day, e.hour24, e.minute, e.second, e.kind,
        e.weekdayMode ? 1 : 0, d[0], d[1], d[2], d[3], d[4], std::vector<int>(e.weekdays.begin(), e.weekdays.end()) };
    // The message serves both outcomes: it is shown at once on a refusal, but on acceptance it
    // waits until the write has succeeded.
    const screens::SaveAcceptance acceptance = screens::checkSave(request);
    if (!acceptance.accepted) {
        toastJni(acceptance.message.c_str());
        enable(saveButton);
        return;
    }
    // 4.
    if (e.soundPath.empty()) {
        // Set in m_editor itself, so that the record and the preload of step 10 name the same
        // file.
        e.soundPath = store::defaultSoundPath;
        e.soundName = store::defaultSoundName;
    }

    // 6, written before anything reports the entry.
    store::AlarmRecord record;
    record.memo = e.memo;
    record.fileName = e.soundName;
    record.filePath = e.soundPath;
    schedule::AlarmTime& t = record.time;
    t.altimer = e.kind;
    t.weekOn = e.weekdayMode ? 1 : 0;
    t.year = e.year;
    t.month = e.month;
    t.day = e.day;
    t.hour24 = e.hour24;
    t.minute = e.minute;
    t.second = e.second;
    t.ampm = e.pm ? 1 : 0;
    t.hour12 = e.hour12;
    t.weekdays = e.weekdays;
    // A save switches the entry on, even if the row being edited was off before.
    t.onoff = 1;
    const std::string database = databasePath();
    const bool editing = e.editing;
    const bool written = editing ? store::updateAlarm(database, e.rowid, record) : store::insertAlarm(database, record);
    if (!written) {
        // Nothing changed: the editor stays open with its values, nothing is armed.
        toastJni(texts.writeFailedMessage[language]);
        enable(saveButton);
        return;
    }
    toastJni(acceptance.message.c_str());
    // 5.
    if (timer)
        unschedule(engine::selectorFloat(&alarmTitle::setDateFromTimer));
    // 7.
    putListBack();

    // 8.
    NodeCustom* edited = nullptr;
    if (editing) {
        record.rowid = e.rowid;
        edited = m_list ? m_list->getNode(m_list->getFocusIndex()) : nullptr;
        // The focused row counts as the edited one only if its dictionary carries the same rowid.
        // Otherwise no row is changed, position stays 0 and step 14 is skipped, while the saved
        // record is still armed.
        if (edited && (!edited->getDict() || edited->getDict()->intForKey("rowid") != e.rowid))
            edited = nullptr;
    } else {
        // A new record has no rowid until the insert is done, so it is read back here for the
        // row's dictionary and for arming.
        record.rowid = store::selectLastRowid(database, 0);
    }
    // 9.
    engine::RefPtr<engine::Dictionary> row(store::rowDictionaryFromRecord(record));
    if (edited) {
        // The row keeps its own dictionary: the listed keys are overwritten in place, and entries
        // under other keys stay.
        engine::Dictionary* kept = edited->getDict();
        for (const char* key : store::rowDictionaryKeys)
            kept->setObject(row->objectForKey(key), key);
        row = kept;
    }
    // 10.
    engine::AudioEngine::get().preloadBackgroundMusic(e.soundPath);

    // 11, 12.
    int position = 0;
    if (m_list && !editing) {
        playEffect("mp3/done.ogg");
        row->retain(); // the entry takes this reference over
        m_list->addArray(row.get(), timer ? timerRowColour : alarmRowColour, newRowLength, nullptr, slideInOffset);
        // The entry just added is the list's last; after a deletion its number is past the count.
        position = m_list->getArray() ? static_cast<int>(m_list->getArray()->count()) : 0;
    } else if (m_list && edited) {
        playEffect("mp3/changed.ogg");
        position = edited->getTag();
        // The first action turns the row from 0 to 90 degrees in 0.4 s, the second brings it from
        // 90 back to 0 in 0.6 s with a bounce.
        m_list->modifyArray(position, engine::OrbitCamera::create(0.4f, 0.5f, 0, 0, 90, 0, 0),
            engine::EaseBounceOut::create(engine::OrbitCamera::create(0.6f, 0.5f, 0, 90, -90, 0, 0)), nullptr);
    }
    // 13. A rowid that could not be read back names no record to arm.
    if (record.rowid > 0)
        registerJni(record.rowid, bridge::CommandCode::arm);
    // 14.
    if (timer && position > 0) {
        unschedule(engine::selectorFloat(&alarmTitle::runTimerSchedule));
        // An edited timer may be in the countdown already; erasing its position before adding it
        // keeps it there once.
        std::erase(m_timerPositions, position);
        m_timerPositions.push_back(position);
        schedule(engine::selectorFloat(&alarmTitle::runTimerSchedule), 1.0f);
    }
    // 15, 16.
    bustEditor();
    initCurrent(0);
    // 17.
    if (store::isRatingPromptDue(database))
        showReviewPrompt();
}

void alarmTitle::cancelEditor()
{
    closeEditorUnsaved();
}

void alarmTitle::closeEditorUnsaved()
{
    EditorValues& e = m_editor;
    engine::AudioEngine::get().stopBackgroundMusic();
    engine::Node* content = m_editorContent;
    const bool timer = e.kind == schedule::kindTimer;
    if (timer)
        unschedule(engine::selectorFloat(&alarmTitle::setDateFromTimer));
    const int first = timer ? firstTimerPicker : firstAlarmPicker;
    const int last = timer ? lastTimerPicker : lastAlarmPicker;
    // The pickers go at once, while the rest of the popup stays until its "bust" has played.
    for (int tag = first; tag <= last; ++tag) {
        if (engine::Node* picker = childOf(content, tag))
            picker->removeFromParentAndCleanup(true);
    }
    // A recording made for an entry that was never saved belongs to nothing.
    if (!e.editing && isOwnRecording(e.soundPath))
        store::deleteRecording(e.soundPath);
    if (m_list)
        m_list->setFocusDefault();
    putListBack();
    bustEditor();
    initCurrent(0);
}

// Does nothing while the container has a parent, so a repeated call cannot add the list twice.
void alarmTitle::putListBack()
{
    if (m_listContainer && m_content && !m_listContainer->getParent())
        m_content->addChild(m_listContainer.get());
}

void alarmTitle::bustEditor()
{
    // Without a loaded scene file there is no animation to wait for, so the popup is removed by
    // its tag at once and the content pointer cleared with it.
    if (!m_popupFile || !m_popupFile->getRootNode()) {
        if (engine::Node* popup = getChildByTag(editorPopupTag))
            popup->removeFromParentAndCleanup(true);
        m_editorContent = nullptr;
        return;
    }
    m_editorClosing = true;
    ccbDefault* file = m_popupFile.get();
    // Set before "bust" starts, so that its end finds the callback. The content pointer stays
    // until then, because the popup's nodes are still on the screen while it plays.
    file->setCompleteAniCall([this, file] {
        file->ccbRemove();
        m_editorContent = nullptr;
        m_editorClosing = false;
    });
    file->runAni("bust");
}

// Works as a toggle: a tap while music plays stops it, the next tap starts it. Without a sound
// toggle the mode counts as mp3.
void alarmTitle::previewSound()
{
    const EditorValues& e = m_editor;
    engine::AudioEngine& audio = engine::AudioEngine::get();
    const bool mp3 = !m_soundMode || m_soundMode->getCheck();
    if (!mp3 && e.soundPath.empty()) {
        toastJni(text::catalogue().noRecordingMessage[getCurrentLang()]);
        return;
    }
    if (audio.isBackgroundMusicPlaying()) {
        audio.stopBackgroundMusic();
        return;
    }
    if (engine::Node* hint = childOf(m_editorContent, hintTag)) {
        // Stopping the running pulse first keeps quick taps from stacking several scalings on the
        // hint.
        hint->stopAllActions();
        hint->runAction(engine::Sequence::create({ engine::ScaleTo::create(0.2f, 0.75f), engine::ScaleTo::create(0.2f, 1.1f),
            engine::EaseBackInOut::create(engine::ScaleTo::create(0.2f, 1.0f)) }));
    }
    // The default sound stands in for this playback only; m_editor keeps its empty path.
    audio.playBackgroundMusic(e.soundPath.empty() ? store::defaultSoundPath : e.soundPath, false);
}
