#pragma once
// The alarm and timer editor popup of the main screen: its working values, its pickers, its sound area and its save.
//
// One class over several files: EditorPopup.cpp (an entry loaded, the popup opened and built, the mode
// toggle, the memo, a timer's end moment), EditorPickers.cpp (the pickers and what they set),
// EditorSound.cpp (sound lists and recording), EditorSave.cpp (save, cancel, preview, closing) and
// EditorKeys.cpp (the keyboard).
// The screen keeps the names its callers and the engine's selectors know and hands them on.

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/KeyPress.h"
#include "screens/main/FocusFrame.h"
#include "screens/main/PickerDigits.h"
#include "screens/main/YearWindow.h"
#include "screens/main/editor/EditorValues.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class alarmTitle;
class NodeCustom;
class ccbDefault;
class scrollParallax;
namespace engine {
class ControlButton;
class Node;
struct Vec2;
}
namespace store {
struct AlarmRecord;
}

namespace screens {

struct SaveAcceptance;

class Editor {
public:
    // The screen outlives its editor part; the popup is the screen's child.
    explicit Editor(alarmTitle& screen);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The working values; all zero or empty while the editor is closed.
    const EditorValues& values() const { return m_values; }
    EditorValues& values() { return m_values; }
    void reset() { m_values = EditorValues {}; }
    engine::Node* content() const { return m_content; }
    ccbDefault* popupFile() const { return m_popupFile.get(); }
    const std::array<int, 10>& lastCentred() const { return m_lastCentred; }
    const YearWindow& yearWindow() const { return m_years; }
    // Set while the editor's "bust" runs: a second close must not put the list back again.
    bool closing() const { return m_closing; }
    // The screen's build, before any popup exists.
    void forgetContent() { m_content = nullptr; }

    // Opening (EditorPopup.cpp).
    void editEntry(scrollParallax* list);
    void goToPopup(int kind, int existing);
    void initPopup();
    void modeToggled();
    void setDateFromTimer();
    void memoChanged(const std::string& text);

    // Pickers (EditorPickers.cpp).
    void pickerSelection(scrollParallax* list);
    void getDayForm(int day);
    void setOtherPosition();
    void setOtherPositionFunc(int tag);
    void visibleList();
    void listLockFunc(bool enable, int tag);

    // Sound (EditorSound.cpp).
    void soundActionTapped();
    void chooseListedSound(scrollParallax* list);
    void recording();
    void musicComplete(const std::string& path, const std::string& name);
    void listAdd(const std::string& name, const std::string& file, int listNumber);
    // The content of a row of a picker (picker true) or of a sound list, built as it comes near the view.
    engine::Node* buildListRow(NodeCustom* entry, bool picker);

    // Save, cancel, preview (EditorSave.cpp).
    // A button of the popup's scene file (save 101, cancel 102, preview 604), disabled while its command runs;
    // any other tag is no button of the editor's and stays disabled.
    void buttonTapped(int tag, engine::ControlButton* button);
    void save(engine::Node* saveButton);
    void cancel();
    void previewSound();
    // Closed without saving (cancel, back key): pickers, an unsaved recording, the list back.
    void closeUnsaved();
    // The back key while the popup shows: closes it unsaved, unless it is closing already or a sound action runs.
    void backKey();
    // A touch on one of the date and time pickers (which the screen's own touch handling leaves to them).
    bool pickerAt(const engine::Vec2& location) const;

    // Keys (EditorKeys.cpp): Tab and Shift+Tab move a drawn focus over the pickers shown, Up and Down
    // turn the focused one an entry as a wheel's notch does, digits set an hour or minute picker, Enter
    // saves as the save button does. True when the key was the editor's.
    bool keyPressed(const engine::KeyPress& key);
    // The tag of the picker with the keyboard's focus; 0 for none.
    int focusedPicker() const;

private:
    bool popupShown() const;
    void initAlarmPickers();
    void initTimerPickers();
    bool addPicker(int tag, engine::Node* slot);
    void buildAlarmPickers();
    void buildTimerPickers();
    void buildWeekdayToggles();
    void takePickerValue(int tag, int item, bool hasLabel);
    void setWeekdayText(const std::string& text);
    scrollParallax* pickerList(int tag) const;
    engine::Node* weekdayText() const;
    void startRecording();
    void openSoundLists();
    void closeSoundLists();
    // The steps of a save.
    bool refusedForWantOfRecording(engine::Node* saveButton);
    std::optional<SaveAcceptance> acceptance(engine::Node* saveButton);
    store::AlarmRecord recordFromValues();
    bool write(store::AlarmRecord& record, engine::Node* saveButton);
    int showInList(const store::AlarmRecord& record);
    void arm(const store::AlarmRecord& record, int position);
    void putListBack();
    // Plays the popup's "bust"; the popup leaves the screen at its end.
    void bust();
    // The keyboard's steps.
    std::vector<int> focusOrder() const;
    void moveFocus(int by);
    void turnFocused(int notches);
    void typeDigit(int digit, double seconds);

    alarmTitle& m_screen;
    EditorValues m_values;
    engine::Node* m_content = nullptr; // the popup's child 1
    engine::RefPtr<ccbDefault> m_popupFile;
    // The item each picker last centred, by lastCentredSlot; all 0 when the editor opens.
    std::array<int, 10> m_lastCentred {};
    YearWindow m_years;
    bool m_closing = false;
    // Set while the day picker is moved to the working day: the item it then centres is no choice of the person's.
    bool m_placingDay = false;
    // What the sound lists hid, so that closing them shows only that (a weekday alarm keeps its date pickers hidden).
    std::vector<int> m_hiddenForLists;
    // The picker box with the keyboard's focus; weak: it goes with the popup.
    engine::WeakPtr<engine::Node> m_focusBox;
    FocusFrame m_focusFrame;
    PickerDigits m_digits;
};

} // namespace screens
