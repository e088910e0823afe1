#pragma once
// The ringing screen: the clock, date and memo of the entry that rings, its sound in a loop, snooze and dismiss.

#include "bridge/CommandCode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "text/TextCatalogue.h"
#include "widgets/LayerCustom.h"
#include "widgets/ccbDefault.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Touch;
}
class ButtonCustom;
namespace screens {
class RingingKeys;
}

class mainGame : public LayerCustom {
public:
    static constexpr int sceneTag = 2;
    static constexpr int layerTag = 1;

    // Children of "ccb/notice.ccbi" the screen relies on.
    static constexpr int characterTag = 1;
    static constexpr int leftEdgeTag = 3;
    static constexpr int dragHolderTag = 4;
    static constexpr int cardPlaceTag = 5;
    static constexpr int characterPromptTag = 7;
    static constexpr int controlButtonTag = 8;
    // Children of the drag holder.
    static constexpr int snooze10Tag = 1;
    static constexpr int snooze5Tag = 2;
    static constexpr int doneButtonTag = 3;
    static constexpr int rightMarkerTag = 4;
    static constexpr int leftMarkerTag = 5;
    // Children of the notice card "ccb/noticeform.ccbi".
    static constexpr int cardBackgroundTag = 1;
    static constexpr int cardAmPmTag = 2;
    static constexpr int cardClockTag = 3;
    static constexpr int cardMemoTag = 4;
    static constexpr int cardDateTag = 5;

    // A scene with the tag 2 holding a new ringing screen as its child 1 (autoreleased).
    static engine::Scene* scene();
    // Null when the build fails, otherwise autoreleased.
    static mainGame* create();

    ~mainGame() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // A drag the system took away ends like one let go between the markers.
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    // Enter, 5 and 0 (screens/ringing/RingingKeys.cpp).
    bool keyPressed(const engine::KeyPress& key) override;
    void editBoxEditingDidBegin(engine::EditBox* editBox) override { }
    void editBoxEditingDidEnd(engine::EditBox* editBox) override { }
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override { }
    void editBoxReturn(engine::EditBox* editBox) override { }
    // The screen takes every touch.
    bool containsTouchLocation(engine::Touch* touch);

    // Wires a scene-file control button (tag 0: the node itself; otherwise its child with that tag) to cursorFunc.
    void setButton(engine::Node* node, int tag);
    // The scene file's control buttons; tag 8 asks the Java part for its control box.
    void cursorFunc(engine::Node* sender);
    // The done button was tapped: dismiss.
    void selectorFunction(engine::Node* sender);
    // A screen message: "notify" opens a fresh ringing screen after 0.1 s (cross-fade of 0.5 s),
    // "title" the main screen after 0.1 s; anything else is ignored.
    void notify(engine::Ref* message);
    // Shows and stores the character chosen in the Java part.
    void initCharacter(const std::string& name);

    // What the build read and chose.
    int getRingingRowid() const { return m_ringingRowid; }
    // The path handed to the music player ("" when nothing plays).
    const std::string& getSoundPath() const { return m_soundPath; }
    engine::Node* getContentNode() const { return m_content; }
    engine::Node* getCard() const { return m_card.get(); }
    ButtonCustom* getDoneButton() const { return m_doneButton; }
    bool isDragging() const { return m_dragging; }

    // The Java part's reports that reached this screen, one line per call.
    const std::vector<std::string>& reports() const { return m_reports; }

private:
    friend class screens::RingingKeys;
    mainGame();
    void placeCardList();
    void fillCard();
    // The card's date for a date-order variant and a language index; empty for a variant outside 0 to 3.
    std::string dateText(int variant, int language, int year, int month, int day, int weekday) const;
    void readRingingEntry();
    void dressPictures();
    void addDoneButton();
    void startSound();
    void readCharacter();
    void showCharacter(const std::string& name);
    // Every way out: the phone's volume first, then the Java part's command (code 0 for none), then the end.
    // Puts the volume back, sends the snooze (if any) and ends the ringing.
    void leave(std::optional<bridge::CommandCode> snooze);
    void snoozeTo(engine::Node* picture, bridge::CommandCode snooze);
    void slideBack();

    std::string m_pickerFont;
    engine::RefPtr<ccbDefault> m_sceneFile;
    engine::Node* m_content = nullptr; // a child of the screen
    engine::RefPtr<engine::Node> m_card;
    ButtonCustom* m_doneButton = nullptr; // a child of the drag holder
    engine::Sprite* m_snooze10 = nullptr;
    engine::Sprite* m_snooze5 = nullptr;
    bool m_dragging = false;
    // Set once a way out is under way, so that no later touch can turn a snooze into something else.
    bool m_leaving = false;
    int m_ringingRowid = 0;
    std::string m_soundPath;
    std::vector<std::string> m_reports;

    // The ringing screen's own copies of the texts it shows.
    text::LangTexts m_noMemo;
    text::LangMembers<12> m_monthNames;
    text::LangTexts m_yearSuffix;
    text::LangTexts m_daySuffix;
    text::LangTexts m_dayCountWord;
    text::LangTexts m_hourSuffix;
    text::LangTexts m_minuteSuffix;
    text::LangMembers<7> m_weekdayNames;
    text::LangMembers<2> m_amPm;
};
