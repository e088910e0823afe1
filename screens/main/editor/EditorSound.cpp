// The editor's sound choice: the sound action button opens the two sound lists (MP3 mode) or records
// (recording mode); the Java part fills the lists and reports the finished recording.
#include "screens/main/editor/Editor.h"

#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "screens/main/MainScreenNodes.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

using namespace mainscreen;
using namespace screens;

namespace {
constexpr int indicatorTag = 88;
constexpr int recordingLabelTag = 89;
constexpr int elapsedLabelTag = 90;
constexpr int saveTag = 101;
constexpr int cancelTag = 102;
constexpr int soundActionTag = 311;
// The slots are nodes of the layout that lend only position, size or anchor; openSoundLists puts
// its own nodes over them.
constexpr int firstCaptionSlot = 321;
constexpr int secondCaptionSlot = 322;
constexpr int firstListSlot = 323;
constexpr int secondListSlot = 324;
constexpr int backgroundSlot = 325;
constexpr int timerEndTag = 326;
constexpr int memoFieldTag = 602;
constexpr int hintTag = 603;
constexpr int modeToggleTag = 606;
// The tags from here to listBackgroundTag belong to nodes that openSoundLists adds and
// closeSoundLists removes again.
constexpr int firstListTag = 701;
constexpr int secondListTag = 702;
constexpr int firstCaptionTag = 521;
constexpr int secondCaptionTag = 522;
constexpr int listBackgroundTag = 525;
constexpr int controlPriority = -2;
constexpr float recordingTick = 0.5f;
constexpr float soundRowLength = 50;

// The elements the sound lists take the place of, by editor kind.
std::vector<int> pickerArea(int kind, int weekdayText)
{
    std::vector<int> tags;
    if (kind == schedule::kindTimer) {
        tags.push_back(timerEndTag);
        for (int tag = 501; tag <= 507; ++tag)
            tags.push_back(tag);
        for (int tag = 301; tag <= 303; ++tag)
            tags.push_back(tag);
    } else {
        for (int tag = 401; tag <= 420; ++tag)
            tags.push_back(tag);
        // The weekday text has no fixed tag: openSoundLists passes what m_screen.getLang()
        // returns.
        tags.push_back(weekdayText);
    }
    return tags;
}

// Stopping the running actions first keeps two pulses from pulling at the same scale. The last
// step goes to the absolute scale 1.0, so a node caught half way through an earlier pulse still
// ends at its normal size. A step of 0.2 makes the whole pulse last 0.6 seconds.
void pulse(engine::Node* node, float step)
{
    if (!node)
        return;
    node->stopAllActions();
    node->runAction(engine::Sequence::create({ engine::ScaleTo::create(step, 0.75f), engine::ScaleTo::create(step, 1.1f),
        engine::EaseBackInOut::create(engine::ScaleTo::create(step, 1.0f)) }));
}

void show(engine::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Pads to two digits but never cuts: 7 gives "07" and 125 gives "125".
std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}
}

// The button's check state tells the two directions apart: checked opens the lists or starts the
// recorder, unchecked undoes the same. Which pair applies depends on the mode toggle, so both taps
// must find it in the same position.
void Editor::soundActionTapped()
{
    engine::Node* editor = popupShown() ? m_content : nullptr;
    auto* action = dynamic_cast<ButtonCustom*>(childOf(editor, soundActionTag));
    if (!action)
        return;
    auto* mode = dynamic_cast<ButtonCustom*>(childOf(editor, modeToggleTag));
    // Without a mode toggle the editor falls back to the sound lists.
    const bool mp3 = !m_screen.m_soundMode || m_screen.m_soundMode->getCheck();
    engine::AudioEngine& audio = engine::AudioEngine::get();
    if (action->getCheck()) {
        // Locked until the way back: the second tap reads the mode again to decide what to undo,
        // and a change in between would send it into the wrong branch.
        if (mode)
            mode->enabled = false;
        if (!mp3) {
            if (audio.isBackgroundMusicPlaying())
                audio.stopBackgroundMusic();
            // The start comes 0.1 seconds after the tap. The popup can close in that time, which
            // is why startRecording looks for it again.
            m_screen.runAction(engine::Sequence::create(
                { engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { startRecording(); }) }));
        } else {
            openSoundLists();
        }
        return;
    }
    if (mode)
        mode->enabled = true;
    if (!mp3) {
        // startRecording made this same call when the recording began. The steps below take back
        // what it locked and showed; musicComplete repeats them, which does no harm because each
        // one only sets a fixed state.
        functionRecJni();
        for (int tag : { saveTag, cancelTag })
            if (auto* button = dynamic_cast<engine::ControlButton*>(childOf(editor, tag)))
                button->setEnabled(true);
        if (auto* memo = dynamic_cast<engine::EditBox*>(childOf(editor, memoFieldTag)))
            memo->setTouchEnabled(true);
        setLabel(childOf(editor, recordingLabelTag), "");
        setLabel(childOf(editor, elapsedLabelTag), "");
        show(childOf(editor, indicatorTag), false);
        m_screen.unschedule(engine::selectorFloat(&alarmTitle::recording));
        return;
    }
    closeSoundLists();
}

// Clears the picker area, builds two empty lists in its place and asks the Java part for the rows,
// which arrive one by one in listAdd. Needs m_content to be set; soundActionTapped has found its
// button in there before it calls.
void Editor::openSoundLists()
{
    engine::Node* editor = m_content;
    const int language = m_screen.getCurrentLang();
    const text::TextCatalogue& texts = text::catalogue();
    m_hiddenForLists.clear();
    for (int tag : pickerArea(m_values.kind, m_screen.getLang())) {
        // Only nodes that are visible now are noted, so closeSoundLists does not bring up an
        // element that was hidden before the lists opened.
        if (engine::Node* node = childOf(editor, tag); node && node->isVisible()) {
            node->setVisible(false);
            m_hiddenForLists.push_back(tag);
        }
    }
    engine::Sprite* background = spriteFromSheet("ccb/Resources1/soundchoice_back.png");
    if (engine::Node* slot = childOf(editor, backgroundSlot))
        background->setPosition(slot->getPosition());
    editor->addChild(background, 0, listBackgroundTag);
    const std::pair<int, int> captions[] = { { firstCaptionSlot, firstCaptionTag }, { secondCaptionSlot, secondCaptionTag } };
    for (std::size_t i = 0; i < 2; ++i) {
        engine::LabelTTF* caption = engine::LabelTTF::create(texts.soundNames[language][i], "", 18);
        if (engine::Node* slot = childOf(editor, captions[i].first))
            caption->setPosition(slot->getPosition());
        // With this anchor the slot's position marks the left edge of the caption at half its
        // height, whatever the length of the text.
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setColor({ 0, 0, 0 });
        editor->addChild(caption, 0, captions[i].second);
    }
    show(childOf(editor, saveTag), false);
    show(childOf(editor, cancelTag), false);
    const std::pair<int, int> lists[] = { { firstListSlot, firstListTag }, { secondListSlot, secondListTag } };
    for (const auto& [slotTag, listTag] : lists) {
        engine::Node* slot = childOf(editor, slotTag);
        const engine::Size view = slot ? slot->getContentSize() : engine::Size(250, 300);
        engine::Sprite* bar = spriteFromSheet("ccb/Resources1/scrollBar.png");
        // The selectors are members of alarmTitle, so the screen has to be the target, not this
        // editor.
        engine::Node* container = m_screen.createScrollParallax("vertical", 0, view, &m_screen,
            engine::selectorNode(&alarmTitle::scheduleList), engine::selectorNode(&alarmTitle::touchFunction), bar, 0.3f, 15,
            true, { 0, 0, 0, 100 }, false);
        if (!container)
            continue;
        // The list was created with the slot's size, so copying position and anchor as well makes
        // it cover exactly the slot's area.
        if (slot) {
            container->setPosition(slot->getPosition());
            container->setAnchorPoint(slot->getAnchorPoint());
        }
        // The priority is set before the list enters the stage, where it registers: a tap opens the
        // lists while the dispatcher is busy, and a registration then only waits for its end.
        if (scrollParallax* list = scrollParallax::fromContainer(container)) {
            list->overlayColor = { 0, 0, 0, 0 };
            list->zSetTouchPriority(controlPriority);
            if (listTag == firstListTag)
                list->barMargin = 5;
        }
        editor->addChild(container, 1, listTag);
    }
    // Hidden until listAdd reports the end of the second list, so a tap cannot close the lists
    // while rows are still coming in. It has to happen before the request: if the answer came
    // within that call, hiding afterwards would undo the showing.
    show(childOf(editor, soundActionTag), false);
    functionMp3Jni();
}

// The counterpart of openSoundLists. The preview stops, but the chosen sound stays, since
// chooseListedSound has already written it to m_values.
void Editor::closeSoundLists()
{
    engine::Node* editor = m_content;
    engine::AudioEngine& audio = engine::AudioEngine::get();
    if (audio.isBackgroundMusicPlaying())
        audio.stopBackgroundMusic();
    for (int tag : { firstListTag, secondListTag, listBackgroundTag, firstCaptionTag, secondCaptionTag })
        if (engine::Node* node = childOf(editor, tag))
            node->removeFromParentAndCleanup(true);
    for (int tag : m_hiddenForLists)
        show(childOf(editor, tag), true);
    m_hiddenForLists.clear();
    show(childOf(editor, saveTag), true);
    show(childOf(editor, cancelTag), true);
}

// Locks what could interrupt the recorder, resets the counters and starts the tick that drives
// recording(). The action button stays hidden until listAdd is called with list number 3; the next
// tap on it then takes the stopping branch of soundActionTapped.
void Editor::startRecording()
{
    engine::Node* editor = popupShown() ? m_content : nullptr;
    if (!editor)
        return;
    engine::Node* action = childOf(editor, soundActionTag);
    show(action, false);
    functionRecJni();
    m_values.recordingTicks = 0;
    m_values.recordingSeconds = 0;
    if (engine::Node* indicator = childOf(editor, indicatorTag)) {
        indicator->setVisible(true);
        // The indicator goes to 1, the action button and the two labels to 2, so they are drawn
        // over it.
        indicator->setZOrder(1);
    }
    // Saving, cancelling or typing would leave the recorder running.
    for (int tag : { saveTag, cancelTag })
        if (auto* button = dynamic_cast<engine::ControlButton*>(childOf(editor, tag)))
            button->setEnabled(false);
    if (auto* memo = dynamic_cast<engine::EditBox*>(childOf(editor, memoFieldTag)))
        memo->setTouchEnabled(false);
    if (action)
        action->setZOrder(2);
    const bool english = m_screen.getCurrentLang() == 1;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(childOf(editor, recordingLabelTag))) {
        label->setFontSize(english ? 60 : 80);
        label->setPositionX(english ? -160 : -110);
    }
    for (int tag : { recordingLabelTag, elapsedLabelTag })
        if (engine::Node* label = childOf(editor, tag))
            label->setZOrder(2);
    // Unscheduled first, so a tick left from an earlier recording cannot run on beside the new
    // one.
    m_screen.unschedule(engine::selectorFloat(&alarmTitle::recording));
    m_screen.schedule(engine::selectorFloat(&alarmTitle::recording), recordingTick);
}

// Expects one call every recordingTick. Four calls make a round: they show 0, 1, 2 and 3 dots, and
// the second and fourth add a second. The fifth shows no dots again with the clock at 00:02.
void Editor::recording()
{
    EditorValues& e = m_values;
    e.recordingTicks += 1;
    if (e.recordingTicks % 2 == 0)
        e.recordingSeconds += 1;
    const std::string word = text::catalogue().recordingLabel[m_screen.getCurrentLang()];
    // The count is at least 1 here because the reset to 0 comes afterwards. Moving the reset above
    // this line would turn the length into -1, a huge number once cast.
    const std::string dots = std::string(static_cast<std::size_t>(e.recordingTicks - 1), '.');
    if (e.recordingTicks >= 4)
        e.recordingTicks = 0;
    engine::Node* editor = popupShown() ? m_content : nullptr;
    setLabel(childOf(editor, recordingLabelTag), word + dots);
    // Minutes are not carried into hours: 125 seconds read "02:05" and 3725 seconds read "62:05".
    setLabel(childOf(editor, elapsedLabelTag), twoDigits(e.recordingSeconds / 60) + ":" + twoDigits(e.recordingSeconds % 60));
}

// An empty path means that there is no recording to use; the hint then asks for one again. Without
// a shown popup the result is only reported, and m_values stays as it is.
void Editor::musicComplete(const std::string& path, const std::string& name)
{
    engine::Node* editor = popupShown() ? m_content : nullptr;
    if (!editor) {
        m_screen.report("musicComplete " + path + " " + name);
        return;
    }
    setLabel(childOf(editor, recordingLabelTag), "");
    setLabel(childOf(editor, elapsedLabelTag), "");
    show(childOf(editor, indicatorTag), false);
    m_screen.unschedule(engine::selectorFloat(&alarmTitle::recording));
    // It shows again when the Java part says so (list number 3).
    if (auto* action = dynamic_cast<ButtonCustom*>(childOf(editor, soundActionTag)))
        action->setNormal();
    // Stored even when empty, so a recording that yields nothing also drops the sound chosen
    // before.
    m_values.soundPath = path;
    m_values.soundName = name;
    const int language = m_screen.getCurrentLang();
    engine::Node* hint = childOf(editor, hintTag);
    if (!path.empty()) {
        setLabel(hint, text::catalogue().previewHint[language]);
        pulse(hint, 0.2f);
        engine::AudioEngine::get().preloadBackgroundMusic(path);
        pulse(childOf(editor, saveTag), 0.1f);
    } else {
        setLabel(hint, text::catalogue().recHint[language]);
    }
    // The recording is over: the mode may change again too.
    for (int tag : { saveTag, cancelTag })
        if (auto* button = dynamic_cast<engine::ControlButton*>(childOf(editor, tag)))
            button->setEnabled(true);
    if (auto* memo = dynamic_cast<engine::EditBox*>(childOf(editor, memoFieldTag)))
        memo->setTouchEnabled(true);
    if (auto* mode = dynamic_cast<ButtonCustom*>(childOf(editor, modeToggleTag)))
        mode->enabled = true;
}

// Takes one row per call. List numbers 1 and 2 name the list, and an empty file marks its end;
// number 3 carries no row and only brings the action button back.
void Editor::listAdd(const std::string& name, const std::string& file, int listNumber)
{
    engine::Node* editor = popupShown() ? m_content : nullptr;
    if (!editor) {
        m_screen.report("listAdd " + name + " " + file + " " + std::to_string(listNumber));
        return;
    }
    if (listNumber == 3) {
        show(childOf(editor, soundActionTag), true);
        return;
    }
    if (listNumber != 1 && listNumber != 2)
        return;
    // Rows that arrive after closeSoundLists has removed the lists are dropped here.
    scrollParallax* list = scrollParallax::fromContainer(childOf(editor, listNumber == 1 ? firstListTag : secondListTag));
    if (!list)
        return;
    if (file.empty()) {
        // The end of this list.
        list->setUpdate();
        list->runOnceSchedule(0);
        // The button returns with the end of list 2 alone, so the lists have to be sent in order,
        // the second one last.
        if (listNumber == 2)
            show(childOf(editor, soundActionTag), true);
        return;
    }
    // chooseListedSound reads both keys back, and buildListRow reads "name".
    engine::Dictionary* row = engine::Dictionary::create();
    row->setObject(engine::String::create(name), "name");
    row->setObject(engine::String::create(file), "file");
    row->retain(); // the entry takes this reference over
    list->insertDict(row, { 0, 0, 0, 0 }, soundRowLength);
}

// Takes the tapped row as the editor's sound at once and previews it; nothing has to be confirmed
// before the lists close. A tap that hits no row only resets the focus.
void Editor::chooseListedSound(scrollParallax* list)
{
    NodeCustom* entry = list ? list->getNode(list->getFocusIndex()) : nullptr;
    engine::Dictionary* row = entry ? entry->getDict() : nullptr;
    if (!row) {
        if (list)
            list->setFocusDefault();
        return;
    }
    m_values.soundPath = row->stringForKey("file");
    m_values.soundName = row->stringForKey("name");
    engine::Node* hint = childOf(m_content, hintTag);
    pulse(hint, 0.2f);
    setLabel(hint, m_values.soundName);
    if (!m_values.soundPath.empty()) {
        engine::AudioEngine& audio = engine::AudioEngine::get();
        audio.preloadBackgroundMusic(m_values.soundPath);
        // Ends the preview of the row tapped before. The new one plays once, without repeating.
        audio.stopBackgroundMusic();
        audio.playBackgroundMusic(m_values.soundPath, false);
    }
    // The screen runs this action, so closing the lists does not stop it. The kept reference holds
    // the list alive until the focus is reset 0.2 seconds later.
    engine::RefPtr<scrollParallax> kept(list);
    m_screen.runAction(engine::Sequence::create(
        { engine::DelayTime::create(0.2f), engine::CallFunc::create([kept] { kept->setFocusDefault(); }) }));
}

// Builds the label for a picker row (key "text") or a sound row (key "name"). The label is already
// a child of the entry when it is returned, so the caller must not add it again.
engine::Node* Editor::buildListRow(NodeCustom* entry, bool picker)
{
    engine::Dictionary* row = entry->getDict();
    if (picker) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(row ? row->stringForKey("text") : "", m_screen.pickerFont);
        label->setScale(0.5f);
        label->setAlignment(engine::TextHAlignment::Center);
        engine::Node* slot = childOf(m_content, 201);
        // Half the slot's width centres the text: a slot 80 wide gives x = 40, a missing slot x =
        // 0.
        label->setPosition({ slot ? slot->getContentSize().width / 2 : 0, 29 });
        label->setColor({ 166, 166, 166 });
        entry->addChild(label, 0, 1);
        return label;
    }
    const std::string name = row ? row->stringForKey("name") : "";
    engine::LabelTTF* label = engine::LabelTTF::create(name, "ccb/fonts/GodoM.ttf", 18);
    // The shortening takes the label itself as well as the width of 180, so the label has to exist
    // with its font before the final text is set.
    label->setString(m_screen.setEllipsString(name.c_str(), 180, label));
    label->setColor({ 0, 0, 0 });
    label->setAnchorPoint({ 0, 0.5f });
    // 25 is half of soundRowLength, and with the anchor at half height the name sits in the middle
    // of its row.
    label->setPosition({ 3, 25 });
    entry->addChild(label, 0, 1);
    return label;
}
