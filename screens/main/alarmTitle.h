#pragma once
// The main screen: the alarm list, the drag-to-add holder, the character and the help overlay.
// One class over the alarmTitle*.cpp files, each named after its part (the list, a row's switch, the
// help and back key, the commands and touches, delete, the review prompt); the editor popup is
// screens::Editor (screens/main/editor/), to which the editor's names below hand on.

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Scene.h"
#include "screens/main/ListKeys.h"
#include "screens/main/ListRowSource.h"
#include "screens/main/PictureTap.h"
#include "screens/main/editor/Editor.h"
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
    // Every frame until the list holds every record: the next part of them.
    void loadMoreRows(float dt);
    // The records the list has yet to read, at once.
    void finishListLoad();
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
    // The keyboard (alarmTitleKeys.cpp): the editor's keys while it shows, else N and T, the list's.
    bool keyPressed(const engine::KeyPress& key) override;
    void showReviewPrompt();

    // The editor popup (screens::Editor): opening it, its pickers, its sound choice and recording.
    // Opens the editor for an alarm (kind 1) or a timer (2); existing 1 for an entry loaded from the list.
    // The list first takes the records it has yet to read, so that a new entry comes after them.
    void goToPopup(int kind, int existing)
    {
        finishListLoad();
        m_editor.goToPopup(kind, existing);
    }
    // The end of the popup's "in" timeline: pickers, weekday toggles, memo field, sound button.
    void initPopup() { m_editor.initPopup(); }
    void modeToggled() { m_editor.modeToggled(); }
    // A timer's end moment from the duration pickers into the working values and label 326.
    void setDateFromTimer(float) { m_editor.setDateFromTimer(); }
    void soundAction() { m_editor.soundActionTapped(); }
    void soundActionTapped() { m_editor.soundActionTapped(); }
    void chooseListedSound(scrollParallax* list) { m_editor.chooseListedSound(list); }
    // The recording indicator, every 0.5 s while recording.
    void recording(float) { m_editor.recording(); }
    // What a picker's centred item sets; scheduleList runs it for every picker list.
    void pickerSelection(scrollParallax* list) { m_editor.pickerSelection(list); }
    // Shows the day picker of the working month; day > 0 takes that day, else keeps and fits the working day.
    void getDayForm(int day) { m_editor.getDayForm(day); }
    void setOtherPosition() { m_editor.setOtherPosition(); }
    void setOtherPositionFunc(int tag) { m_editor.setOtherPositionFunc(tag); }
    void visibleList() { m_editor.visibleList(); }
    void listLockFunc(bool enable, int tag) { m_editor.listLockFunc(enable, tag); }
    void musicComplete(const std::string& path, const std::string& name) { m_editor.musicComplete(path, name); }
    void listAdd(const std::string& name, const std::string& file, int listNumber) { m_editor.listAdd(name, file, listNumber); }
    void editBoxEditingDidBegin(engine::EditBox*) override { }
    void editBoxEditingDidEnd(engine::EditBox*) override { }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override { m_editor.memoChanged(text); }
    void editBoxReturn(engine::EditBox* editBox) override;

    using EditorValues = screens::EditorValues;

    // For the commands, the editor and tests.
    engine::Node* content() const { return m_content; }
    scrollParallax* list() const { return m_list; }
    engine::Node* listContainer() const { return m_listContainer.get(); }
    ButtonCustom* soundModeButton() const { return m_soundMode; }
    engine::Sprite* alarmPicture() const { return m_alarmPicture; }
    engine::Sprite* timerPicture() const { return m_timerPicture; }
    const std::vector<std::int32_t>& timerPositions() const { return m_timerPositions; }
    bool clickSound() const { return m_clickSound; }
    const EditorValues& editorValues() const { return m_editor.values(); }
    engine::Node* editorContent() const { return m_editor.content(); }
    ccbDefault* popupFile() const { return m_editor.popupFile(); }
    // The item each picker last centred, by lastCentredSlot; all 0 when the editor opens.
    const std::array<int, 10>& lastCentred() const { return m_editor.lastCentred(); }
    const screens::YearWindow& yearWindow() const { return m_editor.yearWindow(); }
    bool dragging() const { return m_editor.values().dragging; }
    // The sound effect the screen started last ("" before any), for what a listener would hear.
    const std::string& lastEffect() const { return m_lastEffect; }
    // What the Java part has reported that no feature takes yet, one line per call.
    const std::vector<std::string>& reports() const { return m_reports; }
    const screens::ListKeys& listKeys() const { return m_listKeys; }
    int focusedPicker() const { return m_editor.focusedPicker(); }

    static constexpr engine::Color4B alarmRowColour { 227, 228, 233, 255 };
    static constexpr engine::Color4B timerRowColour { 208, 190, 238, 255 };

private:
    friend class screens::Editor;
    friend class screens::ListKeys;

    void readCharacter();
    void showCharacter(const std::string& name);
    void placeSoundModeButton();
    void createList();
    void slideIn(int count);
    // Entries for the records of the table from `row` on.
    void appendRows(std::size_t row);
    engine::Node* buildRowContent(NodeCustom* entry, scrollParallax* list);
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
    // The commands (alarmTitleDelete.cpp, alarmTitleReview.cpp).
    void closeHelpOverlay();
    void rateApp();
    void closeReviewPrompt();

    engine::RefPtr<ccbDefault> m_mainFile;
    engine::Node* m_content = nullptr; // a child of the screen
    ButtonCustom* m_soundMode = nullptr; // a child of the drag holder
    engine::Sprite* m_alarmPicture = nullptr;
    engine::Sprite* m_timerPicture = nullptr;
    // Kept while the editor has it off the content node.
    engine::RefPtr<engine::Node> m_listContainer;
    scrollParallax* m_list = nullptr; // the container's child 1
    std::vector<std::int32_t> m_timerPositions;
    // The records behind the list's entries, shared with them.
    engine::RefPtr<screens::ListRowSource> m_rows;
    bool m_clickSound = false;
    // Weak: the row's buttons go when the list releases the row's content.
    engine::WeakPtr<ButtonCustom> m_armedDelete;
    engine::RefPtr<ccbDefault> m_reviewFile;
    std::vector<std::string> m_reports;
    std::string m_lastEffect;
    // The sound mode (checked: MP3) before the help overlay's demonstration flipped the button.
    bool m_modeBeforeHelp = true;
    screens::Editor m_editor { *this };
    screens::PictureTap m_pictureTap { *this };
    screens::ListKeys m_listKeys { *this };
};
