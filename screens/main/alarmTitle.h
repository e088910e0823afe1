#pragma once
// The main screen: the alarm list, the drag-to-add holder, the character and the help overlay.
//
// One class over several files: alarmTitle.cpp (construction, layout, stage,
// messages, character), alarmTitleList.cpp (the list and its rows),
// alarmTitleSwitch.cpp (a row's on/off switch), alarmTitleHelp.cpp (the help
// overlay and the back key), alarmTitleCommands.cpp (the buttons' dispatch,
// the screen's touches, drag-to-add), alarmTitleSave.cpp (save, cancel,
// preview), alarmTitleDelete.cpp, alarmTitleReview.cpp (the review prompt),
// alarmTitlePopup.cpp / alarmTitlePickers.cpp (the editor and its pickers) and
// alarmTitleEditor.cpp (sound choice and recording).

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Scene.h"
#include "screens/main/YearWindow.h"
#include "widgets/LayerCustom.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ButtonCustom;
class NodeCustom;
class ccbDefault;
class scrollParallax;
namespace engine {
class Sprite;
class Touch;
}

class alarmTitle : public LayerCustom {
public:
    static constexpr int sceneTag = 1;
    static constexpr int layerTag = 1;

    // Tags of the main scene file's content node.
    static constexpr int characterTag = 1;
    static constexpr int leftEdgeTag = 3;
    static constexpr int dragHolderTag = 4;
    static constexpr int helpOverlayTag = 5;
    static constexpr int listFrameTag = 6;
    static constexpr int characterPromptTag = 7;
    static constexpr int menuButtonTag = 8;
    static constexpr int reviewPromptTag = 11;
    static constexpr int versionTag = 12;
    static constexpr int listContainerTag = 801;
    // The editor popup is the screen's child 6.
    static constexpr int editorPopupTag = 6;
    // Tags of a list entry's row buttons and row root.
    static constexpr int rowRootTag = 1;
    static constexpr int switchTag = 96;
    static constexpr int deleteTag = 97;
    static constexpr int previewTag = 99;

    // Where the fixed elements go across the part of the design width that the device shows.
    struct VisibleStrip {
        float left = 0;
        float right = 0;
    };
    // left = max(0, (designWidth − visibleWidth) ÷ 2), right = left + min(visibleWidth, designWidth).
    static VisibleStrip visibleStrip(float designWidth, float visibleWidth);

    // A scene with the tag 1 holding a new main screen as its child 1 (autoreleased).
    static engine::Scene* scene();
    // The pictures the screen's first frame shows (the sprite sheet's, the bitmap fonts' pages),
    // named as the texture cache is asked for them, read from the sheet and font files: for
    // TextureCache::prefetch before the screen is built.
    static std::vector<std::string> firstFramePictures();
    // Null when the engine layer cannot be initialised.
    static alarmTitle* create();
    ~alarmTitle() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Resets every editor working value; the argument is not used.
    void initCurrent(int ignored);
    // Wires a scene-file control button (tag 0: the node itself; else its child `tag`) to cursorFunc.
    void setButton(engine::Node* node, int tag);
    // The sound-mode button's callback: the click sound unless a programmatic click cleared the flag.
    void selectorFunction(engine::Node* sender);
    // A screen message: "notify" opens a fresh ringing screen after 0.1 s; anything else is ignored.
    void notify(engine::Ref* message);
    // Shows and stores the character the Java part reports as chosen.
    void initCharacter(const std::string& name);

    // The list (alarmTitleList.cpp).
    // Reads every record into the list, then starts the countdown and slides the first rows in.
    void fillList();
    // Builds or releases entry content near the view; every list of the screen calls it.
    void scheduleList(engine::Node* list);
    // Every second: the texts of the running timers.
    void runTimerSchedule(float dt);
    // The on/off switch of a row was tapped or clicked (alarmTitleSwitch.cpp).
    void switchCommand(ButtonCustom* toggle, NodeCustom* entry, scrollParallax* list);

    // Commands (alarmTitleCommands.cpp).
    void cursorFunc(engine::Node* sender);
    void touchFunction(engine::Node* list);
    void deleteCommand(ButtonCustom* toggle, scrollParallax* list, NodeCustom* entry);
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    virtual bool containsTouchLocation(engine::Touch* touch);

    // Help overlay and back key (alarmTitleHelp.cpp); the review prompt (alarmTitleReview.cpp).
    void showHelpOverlay();
    void keyBackClicked() override;
    void showReviewPrompt();

    // Sound choice (alarmTitleEditor.cpp): the sound action button's tap, a listed sound chosen,
    // and the recording indicator every 0.5 s.
    void soundActionTapped();
    void chooseListedSound(scrollParallax* list);
    void recording(float dt);

    // The editor popup (alarmTitlePopup.cpp) and its pickers (alarmTitlePickers.cpp);
    // sound choice (alarmTitleEditor.cpp).
    // Opens the editor for an alarm (kind 1) or a timer (2); existing 1 for an entry loaded from the list.
    void goToPopup(int kind, int existing);
    // The end of the popup's "in" timeline: pickers, weekday toggles, memo field, sound button.
    void initPopup();
    void modeToggled();
    // A timer's end moment from the duration pickers into the working values and label 326.
    void setDateFromTimer(float dt);
    void soundAction();
    // What a picker's centred item sets; scheduleList runs it for every picker list.
    void pickerSelection(scrollParallax* list);
    // Shows the day picker of the working month; day > 0 takes that day, else keeps and fits the working day.
    void getDayForm(int day);
    void setOtherPosition();
    void setOtherPositionFunc(int tag);
    void visibleList();
    void listLockFunc(bool enable, int tag);
    void musicComplete(const std::string& path, const std::string& name);
    void listAdd(const std::string& name, const std::string& file, int listNumber);
    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    // The working values of the editor popup; all zero or empty when it is closed.
    struct EditorValues {
        int kind = 0; // 1 alarm, 2 timer
        bool editing = false;
        bool weekdayMode = false;
        int second = 0;
        int minute = 0;
        int hour12 = 0;
        bool pm = false;
        int day = 0;
        // The day the person chose or the entry stores. The working day is it fitted into the centred month,
        // so months a picker only passes through (the opening moves, a fling) leave no mark on it.
        int chosenDay = 0;
        int month = 0;
        int year = 0;
        int hour24 = 0;
        std::array<int, 5> timerDigits {}; // hundreds of days, tens of days, days, hours, minutes
        int pausedSeconds = 0;
        int rowid = 0;
        std::array<int, 7> weekdays {}; // Sunday first
        std::string soundPath;
        std::string soundName;
        std::string memo;
        int recordingTicks = 0;
        int recordingSeconds = 0;
        bool dragging = false;
    };

    // For the commands, the editor and tests.
    engine::Node* content() const { return m_content; }
    scrollParallax* list() const { return m_list; }
    engine::Node* listContainer() const { return m_listContainer.get(); }
    ButtonCustom* soundModeButton() const { return m_soundMode; }
    engine::Sprite* alarmPicture() const { return m_alarmPicture; }
    engine::Sprite* timerPicture() const { return m_timerPicture; }
    const std::vector<std::int32_t>& timerPositions() const { return m_timerPositions; }
    bool clickSound() const { return m_clickSound; }
    const EditorValues& editorValues() const { return m_editor; }
    engine::Node* editorContent() const { return m_editorContent; }
    ccbDefault* popupFile() const { return m_popupFile.get(); }
    // The item each picker last centred, by lastCentredSlot; all 0 when the editor opens.
    const std::array<int, 10>& lastCentred() const { return m_lastCentred; }
    const screens::YearWindow& yearWindow() const { return m_years; }
    bool dragging() const { return m_editor.dragging; }
    // The sound effect the screen started last ("" before any), for what a listener would hear.
    const std::string& lastEffect() const { return m_lastEffect; }
    // What the Java part has reported that no feature takes yet, one line per call.
    const std::vector<std::string>& reports() const { return m_reports; }

    static constexpr engine::Color4B alarmRowColour { 227, 228, 233, 255 };
    static constexpr engine::Color4B timerRowColour { 208, 190, 238, 255 };

private:
    void readCharacter();
    void showCharacter(const std::string& name);
    void placeSoundModeButton();
    void createList();
    void slideIn(int count);
    engine::Node* buildRowContent(NodeCustom* entry, scrollParallax* list);
    void buildAlarmRow(engine::Node* root, const engine::Dictionary& row);
    void buildTimerRow(engine::Node* root, const engine::Dictionary& row);
    void addRowButtons(engine::Node* root, NodeCustom* entry, scrollParallax* list);
    void previewToggled(ButtonCustom* toggle, NodeCustom* entry, scrollParallax* list);
    // Stops the countdown, lets `change` edit the timer positions, and schedules it again.
    template<typename Change>
    void rescheduleCountdown(Change change);
    // A timer that was just switched off or on (the switch command's timer branches).
    // False when the database did not take the new times; the dictionary is then unchanged.
    bool pauseTimer(NodeCustom* entry);
    bool resumeTimer(NodeCustom* entry);
    // A switch the database did not take: the toggle shows the old state again, with the failure toast.
    void switchNotWritten(ButtonCustom* toggle, bool on);
    // Clicks a toggle without the click sound.
    void silentClick(ButtonCustom* toggle);
    void report(const std::string& line) { m_reports.push_back(line); }
    void playEffect(const char* path);
    // The commands (alarmTitleSave.cpp, alarmTitleDelete.cpp, alarmTitleReview.cpp).
    void saveEntry(engine::Node* saveButton);
    void cancelEditor();
    void previewSound();
    // The editor closed without saving (cancel, back key): pickers, an unsaved recording, the list back.
    void closeEditorUnsaved();
    void putListBack();
    // Plays the popup's "bust"; the popup leaves the screen at its end.
    void bustEditor();
    void closeHelpOverlay();
    void rateApp();
    void closeReviewPrompt();
    void startRecording();
    void openSoundLists();
    void closeSoundLists();
    // The editor (alarmTitlePopup.cpp, alarmTitlePickers.cpp).
    void editEntry(scrollParallax* list);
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

    engine::RefPtr<ccbDefault> m_mainFile;
    engine::Node* m_content = nullptr; // a child of the screen
    ButtonCustom* m_soundMode = nullptr; // a child of the drag holder
    engine::Sprite* m_alarmPicture = nullptr;
    engine::Sprite* m_timerPicture = nullptr;
    // Kept while the editor has it off the content node.
    engine::RefPtr<engine::Node> m_listContainer;
    scrollParallax* m_list = nullptr; // the container's child 1
    engine::Node* m_editorContent = nullptr;
    std::vector<std::int32_t> m_timerPositions;
    bool m_clickSound = false;
    // Weak: the row's buttons go when the list releases the row's content.
    engine::WeakPtr<ButtonCustom> m_armedDelete;
    EditorValues m_editor;
    engine::RefPtr<ccbDefault> m_popupFile;
    engine::RefPtr<ccbDefault> m_reviewFile;
    std::array<int, 10> m_lastCentred {};
    screens::YearWindow m_years;
    std::vector<std::string> m_reports;
    std::string m_lastEffect;
    // Set while the editor's "bust" runs: a second close must not put the list back again.
    bool m_editorClosing = false;
    // Set while the day picker is moved to the working day: the item it then centres is no choice of the person's.
    bool m_placingDay = false;
    // The sound mode (checked: MP3) before the help overlay's demonstration flipped the button.
    bool m_modeBeforeHelp = true;
    // What the sound lists hid, so that closing them shows only that (a weekday alarm keeps its date pickers hidden).
    std::vector<int> m_hiddenForLists;
};
