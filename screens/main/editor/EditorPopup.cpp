// The editor popup: an existing entry loaded into the working values, the popup opened and its
// controls built, the mode toggle, the memo field, and a timer's end moment shown every second.
#include "screens/main/editor/Editor.h"

#include "screens/main/alarmTitle.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "schedule/TimerArithmetic.h"
#include "screens/main/AlarmStart.h"
#include "screens/main/MainScreenNodes.h"
#include "screens/main/PickerField.h"
#include "screens/main/TimerDigits.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/ccbDefault.h"
#include "widgets/scrollParallax.h"

using namespace mainscreen;
using namespace screens;

namespace {
// Slot tags (309, 601, 605) mark nodes whose place is copied; the controls built here go in beside
// them under tags of their own (311, 602, 606), by which later calls find them again.
constexpr int editorContentTag = 1;
constexpr int titleTag = 103;
constexpr int soundSlotTag = 309;
constexpr int soundActionTag = 311;
constexpr int memoSlotTag = 601;
constexpr int memoFieldTag = 602;
constexpr int hintTag = 603;
constexpr int previewTag = 604;
constexpr int modeSlotTag = 605;
constexpr int modeToggleTag = 606;
constexpr int endMomentTag = 326;
// Shared by the mode toggle, the memo field and the sound button, so that the three rank alike
// when touches are handed out.
constexpr int controlPriority = -2;
constexpr int memoLength = 15;
constexpr const char* recordingMarker = "/sdcard/.tovi";
// modeToggled both assigns this path and compares against it, so it doubles as the sign that the
// user has chosen no sound.
constexpr const char* defaultSound = "mp3/normal.ogg";

// True when the path begins with the marker. The 13 is the marker's length and must change with
// it; an empty or shorter path simply compares unequal.
bool isRecording(const std::string& path)
{
    return path.compare(0, 13, recordingMarker) == 0;
}

// Draws the eye to the sound button after its pictures changed.
void pulse(engine::Node* node)
{
    if (!node)
        return;
    node->runAction(engine::Sequence::create({ engine::ScaleTo::create(0.2f, 0.75f), engine::ScaleTo::create(0.2f, 1.1f),
        engine::EaseBackInOut::create(engine::ScaleTo::create(0.2f, 1.0f)) }));
}

// Copies only anchor and position, not size or scale. If either node is missing nothing happens,
// and the control stays where it was created.
void placeLike(engine::Node* node, const engine::Node* slot)
{
    if (!node || !slot)
        return;
    node->setAnchorPoint(slot->getAnchorPoint());
    node->setPosition(slot->getPosition());
}
}

Editor::Editor(alarmTitle& screen)
    : m_screen(screen)
{
}

// Defaulted here, where ccbDefault is a complete type, because m_popupFile has to release one.
Editor::~Editor() = default;

// The popup node itself is the state; there is no separate flag. It counts as shown from the
// addChild in goToPopup until the node leaves the screen, which includes the closing animation, as
// bust() removes it only when that ends.
bool Editor::popupShown() const
{
    return m_screen.getChildByTag(alarmTitle::editorPopupTag) != nullptr;
}

// Copies the focused entry's dictionary into m_values and opens the popup a moment later. With no
// entry or no dictionary behind the focus, the focus is reset and nothing opens.
void Editor::editEntry(scrollParallax* list)
{
    NodeCustom* entry = list->getNode(list->getFocusIndex());
    engine::Dictionary* row = entry ? entry->getDict() : nullptr;
    if (!row) {
        list->setFocusDefault();
        return;
    }
    EditorValues& e = m_values;
    e.memo = row->stringForKey("memo");
    e.soundName = row->stringForKey("file");
    e.soundPath = row->stringForKey("path");
    e.kind = row->intForKey("altimer");
    e.year = row->intForKey("year");
    e.month = row->intForKey("month");
    e.day = row->intForKey("day");
    e.hour24 = row->intForKey("hour24");
    e.minute = row->intForKey("minute");
    e.second = row->intForKey("second");
    e.pm = row->intForKey("ampm") != 0;
    e.hour12 = row->intForKey("hour12");
    const text::TextCatalogue& texts = text::catalogue();
    for (std::size_t d = 0; d < 7; ++d)
        e.weekdays[d] = row->intForKey(texts.weekdayKeys[d]);
    // Splits the day count into one digit per picker: 365 gives 3, then 36 - 30 = 6, then 365 -
    // 300 - 60 = 5. Counts above 999 would leave more than one digit in the first place.
    // initTimerPickers joins the digits again.
    const int offDay = row->intForKey("offDay");
    const int hundreds = offDay / 100;
    const int tens = offDay / 10 - 10 * hundreds;
    e.timerDigits = { hundreds, tens, offDay - 100 * hundreds - 10 * tens, row->intForKey("offHour"),
        row->intForKey("offMinute") };
    e.pausedSeconds = row->intForKey("offSecond");
    e.rowid = row->intForKey("rowid");

    // The sound-mode button follows the entry's sound: unchecked for a recording, checked for a file.
    if (m_screen.m_soundMode && m_screen.m_soundMode->getCheck() == isRecording(e.soundPath)) {
        m_screen.m_clickSound = false;
        m_screen.m_soundMode->setClicked();
    }
    // The kind is captured by value because the call runs 0.1 s later. The 1 marks an existing
    // entry, so goToPopup sets editing and the values loaded above are kept.
    const int kind = e.kind;
    m_screen.runAction(engine::Sequence::create(
        { engine::DelayTime::create(0.1f), engine::CallFunc::create([this, kind] { goToPopup(kind, 1); }) }));
}

void Editor::goToPopup(int kind, int existing)
{
    if (kind != schedule::kindAlarm && kind != schedule::kindTimer)
        return;
    // A second opening (a double tap, a drag during the 0.1 s) would stack two popups.
    if (popupShown())
        return;
    if (m_screen.m_list)
        m_screen.m_list->setCheckedIndex(0);
    // The container is stored before it is detached, so that the same node can be added again when
    // the editor closes or fails to open. Passing false detaches it without the cleanup.
    if (engine::Node* container = childOf(m_screen.m_content, alarmTitle::listContainerTag)) {
        m_screen.m_listContainer = container;
        container->removeFromParentAndCleanup(false);
    }
    engine::AudioEngine& audio = engine::AudioEngine::get();
    audio.stopBackgroundMusic();
    m_lastCentred.fill(0);
    m_values.editing = existing > 0;
    m_values.kind = kind;
    audio.playEffect("mp3/mon_slotChoice.ogg");

    m_popupFile = engine::RefPtr<ccbDefault>::adopt(
        ccbDefault::create(kind == schedule::kindAlarm ? "ccb/popup.ccbi" : "ccb/popup_t.ccbi"));
    engine::Node* root = m_popupFile ? m_popupFile->getRootNode() : nullptr;
    if (!root) {
        // Without its scene file the editor cannot show; the list comes back.
        if (m_screen.m_listContainer && !m_screen.m_listContainer->getParent())
            m_screen.m_content->addChild(m_screen.m_listContainer.get());
        return;
    }
    const int language = m_screen.getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    m_content = childOf(root, editorContentTag);
    setLabel(childOf(m_content, titleTag), texts.kindNames[language][kind - 1]);
    m_screen.addChild(root, 0, alarmTitle::editorPopupTag);
    // The code below adds the toggle to m_content without a check, so a scene without the content
    // node gets an empty one instead.
    if (!m_content)
        m_content = engine::Node::create();

    // The duration stays fixed while now moves on, so a timer's end moment is recomputed every
    // second. Both save and closeUnsaved unschedule this. The first tick comes after a second,
    // which is why a save checks for a year of 0 itself.
    if (kind == schedule::kindTimer)
        m_screen.schedule(engine::selectorFloat(&alarmTitle::setDateFromTimer), 1.0f);
    m_screen.setButton(m_content, previewTag);
    // Lifts the slot above the toggle, which is added at order 0; initPopup adds the sound button
    // at 2 as well.
    if (engine::Node* soundSlot = childOf(m_content, soundSlotTag))
        soundSlot->setZOrder(2);

    ButtonCustom* toggle = ButtonCustom::createWithImage(spriteFromSheet("change_rec.png"), spriteFromSheet("change_mp3.png"),
        "image", "check", nullptr, nullptr);
    if (toggle) {
        placeLike(toggle, childOf(m_content, modeSlotTag));
        // Replaces the anchor copied from the slot, so the toggle is centred on the slot's
        // position.
        toggle->setAnchorPoint({ 0.5f, 0.5f });
        toggle->zSetTouchPriority(controlPriority);
        toggle->setTouchOverSize(4);
        m_content->addChild(toggle, 0, modeToggleTag);
        toggle->initWithFunc([this] { modeToggled(); });
        // The toggle starts in the same state as m_soundMode. modeToggled relies on this, since it
        // flips the button instead of setting it.
        if (m_screen.m_soundMode && !m_screen.m_soundMode->getCheck()) {
            toggle->setNormal();
            setLabel(childOf(m_content, hintTag), texts.recHint[language]);
        } else {
            toggle->setPressed();
            setLabel(childOf(m_content, hintTag), std::string(texts.mp3Hint[language]) + texts.soundState[language][0]);
        }
    }

    // Set before the animation starts, so that its end cannot be missed. The pickers, the memo
    // field and the save and cancel buttons come only after the popup has moved in.
    m_popupFile->setCompleteAniCall([this] { initPopup(); });
    m_popupFile->runAni("in");
    m_values.dragging = false;
    if (m_screen.m_soundMode && m_screen.m_soundMode->getParent()) {
        // Half the parent's width, in the parent's own coordinates: 240 in a parent 480 wide. The
        // height is read now and kept.
        const float x = m_screen.m_soundMode->getParent()->getContentSize().width / 2;
        m_screen.m_soundMode->runAction(engine::Sequence::create({ engine::DelayTime::create(0.3f),
            engine::EaseBackOut::create(engine::MoveTo::create(0.3f, { x, m_screen.m_soundMode->getPositionY() })) }));
    }
}

// Keeps the sound path in line with the mode. Going to MP3 with an empty path puts in the default;
// going to recording clears that default, so that a save can tell that nothing was recorded. Other
// paths are kept both ways, and the hint then ends with the second state text.
void Editor::modeToggled()
{
    auto* toggle = dynamic_cast<ButtonCustom*>(childOf(m_content, modeToggleTag));
    if (!toggle)
        return;
    engine::AudioEngine::get().playEffect("mp3/button.ogg");
    const int language = m_screen.getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    engine::Node* hint = childOf(m_content, hintTag);
    // Null until initPopup has built the button; the uses below allow for that.
    auto* sound = dynamic_cast<ButtonCustom*>(childOf(m_content, soundActionTag));
    if (toggle->getCheck()) {
        if (m_values.soundPath.empty()) {
            m_values.soundPath = defaultSound;
            setLabel(hint, std::string(texts.mp3Hint[language]) + texts.soundState[language][0]);
        } else {
            setLabel(hint, std::string(texts.mp3Hint[language]) + texts.soundState[language][1]);
        }
        if (sound)
            sound->initWithImage("mp3.png", "mp3_2.png");
    } else {
        if (m_values.soundPath == defaultSound) {
            m_values.soundPath.clear();
            setLabel(hint, texts.recHint[language]);
        } else {
            setLabel(hint, std::string(texts.recHint[language]) + texts.soundState[language][1]);
        }
        if (sound)
            sound->initWithImage("rec.png", "rec_2.png");
    }
    // initPopup, the preview and the save read the mode from m_soundMode, not from the toggle, so
    // it has to follow each flip. The click sound is switched off first because the effect was
    // already played above.
    if (m_screen.m_soundMode) {
        m_screen.m_clickSound = false;
        m_screen.m_soundMode->setClicked();
    }
    pulse(sound);
}

void Editor::initPopup()
{
    // This runs when the opening animation ends, and the popup may have been closed by then.
    if (!m_content || !popupShown())
        return;
    if (m_values.kind == schedule::kindTimer)
        initTimerPickers();
    else
        initAlarmPickers();
    // Asked again because initAlarmPickers can return early when the popup has gone; nothing more
    // should be added then.
    if (!popupShown())
        return;

    const int language = m_screen.getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    if (engine::Node* slot = childOf(m_content, memoSlotTag)) {
        engine::EditBox* memo = engine::EditBox::create(slot->getContentSize(), engine::Scale9Sprite::create());
        memo->setFontName("ccb/fonts/GodoM.ttf");
        memo->setFontSize(20);
        memo->setFontColor({ 0, 0, 0 });
        memo->setPlaceHolder(texts.memoHint[language]);
        memo->setMaxLength(memoLength);
        memo->setReturnType(engine::KeyboardReturnType::Done);
        // The screen, not the editor, is the delegate for the field's events.
        memo->setDelegate(&m_screen);
        placeLike(memo, slot);
        memo->setTouchPriority(controlPriority);
        m_content->addChild(memo, 0, memoFieldTag);
    }

    // A missing mode button counts as MP3, as it does in previewSound.
    const bool mp3 = !m_screen.m_soundMode || m_screen.m_soundMode->getCheck();
    ButtonCustom* sound = ButtonCustom::createWithImage(spriteFromSheet(mp3 ? "mp3.png" : "rec.png"),
        spriteFromSheet(mp3 ? "mp3_2.png" : "rec_2.png"), "scale", "check", &m_screen, nullptr);
    if (sound) {
        sound->zSetTouchEnabled(true, controlPriority);
        sound->initWithFunc([this] { soundActionTapped(); });
        placeLike(sound, childOf(m_content, soundSlotTag));
        m_content->addChild(sound, 2, soundActionTag);
        pulse(sound);
    }
    // Save (101) and cancel (102) are set up last, once the pickers have their values. The preview
    // button was set up in goToPopup, since it needs only the sound path and the mode.
    m_screen.setButton(m_content, 101);
    m_screen.setButton(m_content, 102);
}

void Editor::initAlarmPickers()
{
    EditorValues& e = m_values;
    const std::tm now = engine::Clock::localNow();
    // The window reaches back to an edited entry's year, so that its date can be kept.
    m_years = YearWindow::around(now.tm_year + 1900, e.editing ? e.year : 0);
    buildAlarmPickers();
    // Turns 0 to 23 into a 12-hour clock: 0 and 12 both give 12, 13 gives 1. The half of the day
    // is kept apart in pm.
    const int hour12Now = now.tm_hour % 12 == 0 ? 12 : now.tm_hour % 12;
    if (!e.editing) {
        e.year = now.tm_year + 1900;
        e.month = now.tm_mon + 1;
        e.day = now.tm_mday;
        e.pm = now.tm_hour >= 12;
        e.hour12 = hour12Now;
        e.minute = now.tm_min;
        e.hour24 = hour24From(e.hour12, e.pm);
    } else {
        AlarmStart::fillUnset(e.year, e.month, e.day, e.hour12, e.minute,
            { now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, hour12Now, now.tm_min });
        // Derived again because the line above may have replaced hour12; the 24-hour value loaded
        // from the row could then disagree with it.
        e.hour24 = hour24From(e.hour12, e.pm);
    }
    e.chosenDay = e.day;
    const AlarmStart start = AlarmStart::forValues(e.year, e.month, e.pm, e.hour12, e.minute, m_years);
    buildWeekdayToggles();
    if (!popupShown())
        return;
    // The day is not among these moves: chosenDay is stored first, and getDayForm(0) is called
    // after the year and month lists have been sent to their places.
    const std::pair<int, int> moves[] = { { YearPicker, start.year }, { MonthPicker, start.month }, { AmPmPicker, start.pm },
        { HourPicker, start.hour }, { MinutePicker, start.minute } };
    for (const auto& [tag, item] : moves) {
        if (scrollParallax* list = pickerList(tag))
            list->setMixedPositionAnimation(item);
    }
    getDayForm(0);
}

// Picks the starting digits from one of three sources: defaults for a new timer, the stored
// duration for an entry with no end moment (year 0), or the time still left until the stored end.
void Editor::initTimerPickers()
{
    EditorValues& e = m_values;
    buildTimerPickers();
    TimerDigits digits;
    if (!e.editing) {
        digits = TimerDigits {};
    } else if (e.year == 0) {
        // Joins the day digits: 3, 6 and 5 become 300 + 60 + 5 = 365.
        digits = TimerDigits::fromParts(100 * e.timerDigits[0] + 10 * e.timerDigits[1] + e.timerDigits[2], e.timerDigits[3],
            e.timerDigits[4]);
    } else {
        const schedule::WallMoment end { e.year, e.month, e.day, e.hour24, e.minute, e.second };
        const schedule::TimeLeft left = schedule::timerTimeLeft(end);
        digits = TimerDigits::fromParts(left.days, left.hours, left.minutes);
    }
    // Written back because setDateFromTimer reads the digits from here, not from the pickers. The
    // pickers take items(), which are list positions and not the digits themselves.
    e.timerDigits = digits.values();
    const std::array<int, 5> items = digits.items();
    for (int i = 0; i < 5; ++i) {
        // Needs the five picker tags to be consecutive and in the order of timerDigits: hundreds,
        // tens, units, hours, minutes.
        if (scrollParallax* list = pickerList(HundredsPicker + i))
            list->setMixedPositionAnimation(items[static_cast<std::size_t>(i)]);
    }
    const int language = m_screen.getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    for (int i = 0; i < 3; ++i)
        setLabel(childOf(m_content, 301 + i), texts.durationUnits[language][static_cast<std::size_t>(i)]);
}

// Turns the digits into an end moment: 0, 0, 1, 2, 30 means one day, two hours and thirty minutes
// ahead. The values are written before the popup is looked for, because acceptance() also calls
// this during a save and needs them whether or not a label can be shown.
void Editor::setDateFromTimer()
{
    const std::array<int, 5>& d = m_values.timerDigits;
    const schedule::EndMoment end = schedule::timerEndFromDuration(d[0], d[1], d[2], d[3], d[4]);
    EditorValues& e = m_values;
    e.year = end.year;
    e.month = end.month;
    e.day = end.day;
    e.hour24 = end.hour24;
    e.minute = end.minute;
    e.second = end.second;
    e.hour12 = end.hour12;
    e.pm = end.pm != 0;
    if (!popupShown())
        return;
    engine::Node* label = childOf(m_content, endMomentTag);
    if (!label)
        return;
    // Without a text the label keeps what it last showed.
    if (std::optional<std::string> text = schedule::timerEndText(end, m_screen.getCurrentLang(), m_screen.getCurrentLangVer())) {
        setLabel(label, *text);
        label->setColor({ 58, 57, 88 });
    }
}

void Editor::memoChanged(const std::string& text)
{
    // An emptied field stores the catalogue's wording for no memo, so the entry is not left blank.
    // The parameter does not hide the namespace here, because a name before :: is looked up only
    // among namespaces and types.
    m_values.memo = text.empty() ? text::catalogue().noMemo[m_screen.getCurrentLang()] : text;
}
