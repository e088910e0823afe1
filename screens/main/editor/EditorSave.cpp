// The editor's save, cancel and sound preview. A save writes before it tells anyone: the toast,
// the list and the Java part hear of an entry only once the database holds it.
#include "screens/main/editor/Editor.h"

#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ControlButton.h"
#include "schedule/TimerArithmetic.h"
#include "screens/main/MainScreenNodes.h"
#include "screens/main/SaveAcceptance.h"
#include "store/AlarmRecord.h"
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
#include <optional>

using namespace mainscreen;
using namespace screens;

namespace {
constexpr int saveTag = 101;
constexpr int cancelTag = 102;
constexpr int hintTag = 603;
constexpr int previewTag = 604;
constexpr int soundActionTag = 311;
constexpr int firstAlarmPicker = 401;
constexpr int lastAlarmPicker = 410;
constexpr int firstTimerPicker = 501;
constexpr int lastTimerPicker = 505;
constexpr float newRowLength = 100;
constexpr float slideInOffset = -1000;

void enable(engine::Node* button)
{
    if (auto* control = dynamic_cast<engine::ControlButton*>(button))
        control->setEnabled(true);
}

// A phone path that the app recorded itself: only those are deleted, and only through the store's check.
bool isOwnRecording(const std::string& path)
{
    const std::string marker = store::recordingMarker;
    return path.size() > marker.size() && path.compare(0, marker.size(), marker) == 0;
}
}

void Editor::buttonTapped(int tag, engine::ControlButton* button)
{
    switch (tag) {
    case saveTag:
        // Enabled again by the save itself when it is refused or fails.
        save(button);
        return;
    case cancelTag:
        cancel();
        return;
    case previewTag:
        previewSound();
        button->setEnabled(true);
        return;
    default:
        return;
    }
}

// What a save does, step by step: the values from the editor, their acceptance, the write, the list, the arming.
// Nothing reports the entry (the toast, the list, the Java part) before the database holds it.
void Editor::save(engine::Node* saveButton)
{
    engine::AudioEngine::get().stopBackgroundMusic();
    if (refusedForWantOfRecording(saveButton))
        return;
    const std::optional<SaveAcceptance> accepted = acceptance(saveButton);
    if (!accepted)
        return;
    store::AlarmRecord record = recordFromValues();
    if (!write(record, saveButton))
        return;
    toastJni(accepted->message.c_str());
    if (m_values.kind == schedule::kindTimer)
        m_screen.unschedule(engine::selectorFloat(&alarmTitle::setDateFromTimer));
    putListBack();
    arm(record, showInList(record));
    const std::string database = m_screen.databasePath();
    bust();
    reset();
    if (store::isRatingPromptDue(database))
        m_screen.showReviewPrompt();
}

bool Editor::refusedForWantOfRecording(engine::Node* saveButton)
{
    ButtonCustom* mode = m_screen.m_soundMode;
    if (!mode || mode->getCheck() || !m_values.soundPath.empty())
        return false;
    toastJni(text::catalogue().noRecordingMessage[m_screen.getCurrentLang()]);
    enable(saveButton);
    return true;
}

std::optional<SaveAcceptance> Editor::acceptance(engine::Node* saveButton)
{
    EditorValues& e = m_values;
    // A timer saved before its end moment was first computed takes it from now.
    if (e.kind == schedule::kindTimer && e.year == 0)
        setDateFromTimer();
    const std::array<int, 5>& d = e.timerDigits;
    const schedule::ToastRequest request { e.year, e.month, e.day, e.hour24, e.minute, e.second, e.kind, e.weekdayMode ? 1 : 0,
        d[0], d[1], d[2], d[3], d[4], std::vector<int>(e.weekdays.begin(), e.weekdays.end()) };
    SaveAcceptance acceptance = checkSave(request);
    if (!acceptance.accepted) {
        toastJni(acceptance.message.c_str());
        enable(saveButton);
        return std::nullopt;
    }
    return acceptance;
}

store::AlarmRecord Editor::recordFromValues()
{
    EditorValues& e = m_values;
    // MP3 mode with nothing chosen rings the built-in sound.
    if (e.soundPath.empty()) {
        e.soundPath = store::defaultSoundPath;
        e.soundName = store::defaultSoundName;
    }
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
    t.onoff = 1;
    return record;
}

bool Editor::write(store::AlarmRecord& record, engine::Node* saveButton)
{
    const std::string database = m_screen.databasePath();
    const bool editing = m_values.editing;
    if (!(editing ? store::updateAlarm(database, m_values.rowid, record) : store::insertAlarm(database, record))) {
        // Nothing changed: the editor stays open with its values, nothing is armed.
        toastJni(text::catalogue().writeFailedMessage[m_screen.getCurrentLang()]);
        enable(saveButton);
        return false;
    }
    record.rowid = editing ? m_values.rowid : store::selectLastRowid(database, 0);
    return true;
}

int Editor::showInList(const store::AlarmRecord& record)
{
    scrollParallax* list = m_screen.m_list;
    const bool editing = m_values.editing;
    NodeCustom* edited = editing && list ? list->getNode(list->getFocusIndex()) : nullptr;
    if (edited && (!edited->getDict() || edited->getDict()->intForKey("rowid") != record.rowid))
        edited = nullptr;
    engine::RefPtr<engine::Dictionary> row(store::rowDictionaryFromRecord(record));
    if (edited) {
        engine::Dictionary* kept = edited->getDict();
        for (const char* key : store::rowDictionaryKeys)
            kept->setObject(row->objectForKey(key), key);
        row = kept;
    }
    engine::AudioEngine::get().preloadBackgroundMusic(m_values.soundPath);
    if (list && !editing) {
        m_screen.playEffect("mp3/done.ogg");
        row->retain(); // the entry takes this reference over
        const bool timer = m_values.kind == schedule::kindTimer;
        list->addArray(row.get(), timer ? alarmTitle::timerRowColour : alarmTitle::alarmRowColour, newRowLength, nullptr,
            slideInOffset);
        // The entry just added is the list's last; after a deletion its number is past the count.
        return list->getArray() ? static_cast<int>(list->getArray()->count()) : 0;
    }
    if (list && edited) {
        m_screen.playEffect("mp3/changed.ogg");
        // The row turns edge-on, is rebuilt and turns back with a bounce.
        list->modifyArray(edited->getTag(), engine::OrbitCamera::create(0.4f, 0.5f, 0, 0, 90, 0, 0),
            engine::EaseBounceOut::create(engine::OrbitCamera::create(0.6f, 0.5f, 0, 90, -90, 0, 0)), nullptr);
        return edited->getTag();
    }
    return 0;
}

void Editor::arm(const store::AlarmRecord& record, int position)
{
    // A rowid that could not be read back names no record to arm.
    if (record.rowid > 0)
        registerJni(record.rowid, bridge::CommandCode::arm);
    if (m_values.kind != schedule::kindTimer || position <= 0)
        return;
    // The countdown takes the timer's row in.
    m_screen.unschedule(engine::selectorFloat(&alarmTitle::runTimerSchedule));
    std::erase(m_screen.m_timerPositions, position);
    m_screen.m_timerPositions.push_back(position);
    m_screen.schedule(engine::selectorFloat(&alarmTitle::runTimerSchedule), 1.0f);
}

void Editor::cancel()
{
    closeUnsaved();
}

void Editor::closeUnsaved()
{
    EditorValues& e = m_values;
    engine::AudioEngine::get().stopBackgroundMusic();
    engine::Node* content = m_content;
    const bool timer = e.kind == schedule::kindTimer;
    if (timer)
        m_screen.unschedule(engine::selectorFloat(&alarmTitle::setDateFromTimer));
    const int first = timer ? firstTimerPicker : firstAlarmPicker;
    const int last = timer ? lastTimerPicker : lastAlarmPicker;
    for (int tag = first; tag <= last; ++tag) {
        if (engine::Node* picker = childOf(content, tag))
            picker->removeFromParentAndCleanup(true);
    }
    // A recording made for an entry that was never saved belongs to nothing.
    if (!e.editing && isOwnRecording(e.soundPath))
        store::deleteRecording(e.soundPath);
    if (m_screen.m_list)
        m_screen.m_list->setFocusDefault();
    putListBack();
    bust();
    reset();
}

void Editor::putListBack()
{
    if (m_screen.m_listContainer && m_screen.m_content && !m_screen.m_listContainer->getParent())
        m_screen.m_content->addChild(m_screen.m_listContainer.get());
}

void Editor::bust()
{
    if (!m_popupFile || !m_popupFile->getRootNode()) {
        if (engine::Node* popup = m_screen.getChildByTag(alarmTitle::editorPopupTag))
            popup->removeFromParentAndCleanup(true);
        m_content = nullptr;
        return;
    }
    m_closing = true;
    ccbDefault* file = m_popupFile.get();
    file->setCompleteAniCall([this, file] {
        file->ccbRemove();
        m_content = nullptr;
        m_closing = false;
    });
    file->runAni("bust");
}

void Editor::previewSound()
{
    const EditorValues& e = m_values;
    engine::AudioEngine& audio = engine::AudioEngine::get();
    const bool mp3 = !m_screen.m_soundMode || m_screen.m_soundMode->getCheck();
    if (!mp3 && e.soundPath.empty()) {
        toastJni(text::catalogue().noRecordingMessage[m_screen.getCurrentLang()]);
        return;
    }
    if (audio.isBackgroundMusicPlaying()) {
        audio.stopBackgroundMusic();
        return;
    }
    if (engine::Node* hint = childOf(m_content, hintTag)) {
        hint->stopAllActions();
        hint->runAction(engine::Sequence::create({ engine::ScaleTo::create(0.2f, 0.75f), engine::ScaleTo::create(0.2f, 1.1f),
            engine::EaseBackInOut::create(engine::ScaleTo::create(0.2f, 1.0f)) }));
    }
    audio.playBackgroundMusic(e.soundPath.empty() ? store::defaultSoundPath : e.soundPath, false);
}

void Editor::backKey()
{
    // Already closing: the list is back and the working values are reset.
    if (m_closing)
        return;
    // A sound action (the lists, a recording) is ended by its own button.
    if (auto* sound = dynamic_cast<ButtonCustom*>(childOf(m_content, soundActionTag)); sound && sound->getCheck())
        return;
    closeUnsaved();
}
