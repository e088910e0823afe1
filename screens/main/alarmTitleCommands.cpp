// The main screen's commands: the scene-file buttons, and the screen's own touches: blocking what lies
// under a popup, disarming a delete toggle, the character prompt, drag-to-add and a tap on a picture.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "screens/main/MainScreenNodes.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

using namespace mainscreen;

namespace {
// The values are button tags: cursorFunc reads the sender's tag, and a tag not listed here goes to
// the editor.
enum Command {
    rateCommand = 1,
    closePromptCommand = 2,
    closeHelpCommand = 5,
    menuCommand = 8,
};
// How near a threshold marker the released button must be to open the editor.
constexpr float snapReach = 60;
constexpr float snapDuration = 0.3f;
constexpr int dragMargin = 10;
// Assigned to a touch while a popup is up, so that the hit tests after it in touchBegan miss.
const engine::Vec2 outOfReach { -1000, -1000 };
}

// Reached from a tap and, for the help and review close buttons, directly from keyPressed on
// Enter. A sender that is no ControlButton is ignored.
void alarmTitle::cursorFunc(engine::Node* sender)
{
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (!button)
        return;
    const int tag = button->getTag();
    // A button cannot fire twice while its command runs.
    button->setEnabled(false);
    switch (tag) {
    case rateCommand:
        rateApp();
        return;
    case closePromptCommand:
        closeReviewPrompt();
        return;
    case closeHelpCommand:
        closeHelpOverlay();
        return;
    case menuCommand:
        registerJni(0, bridge::CommandCode::controlBox);
        // The menu button stays on the screen, so it must work again; the rate and close branches
        // return with their button still disabled.
        button->setEnabled(true);
        return;
    default:
        // The editor's save, cancel and preview buttons.
        m_editor.buttonTapped(tag, button);
        return;
    }
}

// The order matters: the disarm test needs the real location, which the popup check may then
// replace.
bool alarmTitle::touchBegan(engine::Touch* touch)
{
    // A touch on the armed toggle itself leaves it armed, so that the second tap can reach
    // deleteCommand.
    if (ButtonCustom* armed = m_armedDelete.get(); armed && !onoffTouch(armed, 0).containsPoint(touch->getLocation())) {
        armed->setNormal();
        m_armedDelete = nullptr;
    } else if (!armed) {
        m_armedDelete = nullptr;
    }
    // The popups' own widgets (priority -2) have seen the touch already.
    if (getChildByTag(editorPopupTag) || childOf(m_content, helpOverlayTag) || childOf(m_content, reviewPromptTag))
        touch->setLocation(outOfReach);
    engine::Node* prompt = childOf(m_content, characterPromptTag);
    if (prompt && prompt->isVisible() && onoffTouch(prompt, 0).containsPoint(touch->getLocation()))
        registerJni(0, bridge::CommandCode::chooseCharacter);
    // Cleared before containsTouchLocation, which sets it again when this touch grabs the
    // sound-mode button; otherwise an earlier drag would carry over.
    m_editor.values().dragging = false;
    return m_pictureTap.began(touch->getLocation(), containsTouchLocation(touch));
}

// More than a test: outside the editor, a hit also starts the drag.
bool alarmTitle::containsTouchLocation(engine::Touch* touch)
{
    if (getChildByTag(editorPopupTag))
        return m_editor.pickerAt(touch->getLocation());
    if (m_soundMode && onoffTouch(m_soundMode, dragMargin).containsPoint(touch->getLocation())) {
        // Ends a slide left from the last release, which would pull against the finger and could
        // still open the editor.
        m_soundMode->stopAllActions();
        m_editor.values().dragging = true;
        return true;
    }
    return false;
}

void alarmTitle::touchMoved(engine::Touch* touch)
{
    m_pictureTap.moved(touch->getLocation());
    if (!m_editor.values().dragging || !m_soundMode || !m_alarmPicture || !m_timerPicture)
        return;
    const float left = m_timerPicture->getPositionX();
    const float right = m_alarmPicture->getPositionX();
    const float x = m_soundMode->getPositionX();
    if (x < left || x > right)
        return;
    // Only across: the button keeps its height.
    const float moved = x + touch->getLocation().x - touch->getPreviousLocation().x;
    // Held between the timer picture on the left and the alarm picture on the right: with these at
    // 100 and 500, a button at 480 dragged by 40 stops at 500, not 520.
    m_soundMode->setPositionX(moved <= left ? left : (moved >= right ? right : moved));
}

void alarmTitle::touchEnded(engine::Touch* touch)
{
    // A touch that the picture tap takes as its own must not also snap the button.
    if (m_pictureTap.ended(touch->getLocation()) || !m_editor.values().dragging || !m_soundMode)
        return;
    engine::Node* holder = childOf(m_content, dragHolderTag);
    engine::Node* rightMarker = childOf(holder, 4);
    engine::Node* leftMarker = childOf(holder, 5);
    if (!rightMarker || !leftMarker || !m_alarmPicture || !m_timerPicture)
        return;
    const float b = m_soundMode->getPositionX();
    const float y = m_soundMode->getPositionY();
    auto slideTo = [this, y](float x, engine::FiniteTimeAction* then) {
        m_soundMode->runAction(
            engine::Sequence::create({ engine::EaseBackOut::create(engine::MoveTo::create(snapDuration, { x, y })), then }));
    };
    // With the right marker at 400, a release at 341 opens the alarm editor and one at 340 does
    // not; with the left marker at 100, anything below 160 opens the timer editor.
    if (b > rightMarker->getPositionX() - snapReach) {
        // The editor opens only once the slide has ended; 0 asks for a new entry.
        slideTo(m_alarmPicture->getPositionX(), engine::CallFunc::create([this] { goToPopup(schedule::kindAlarm, 0); }));
    } else if (b < leftMarker->getPositionX() + snapReach) {
        slideTo(m_timerPicture->getPositionX(), engine::CallFunc::create([this] { goToPopup(schedule::kindTimer, 0); }));
    } else {
        // Released between the thresholds, the button returns to the middle of its parent and
        // nothing opens.
        const float middle = m_soundMode->getParent() ? m_soundMode->getParent()->getContentSize().width / 2 : b;
        slideTo(middle, nullptr);
    }
}

void alarmTitle::playEffect(const char* path)
{
    m_lastEffect = path;
    engine::AudioEngine::get().playEffect(path, false);
}

void alarmTitle::touchFunction(engine::Node* node)
{
    auto* list = dynamic_cast<scrollParallax*>(node);
    // The parent's tag tells the lists apart: 801 and up is the alarm list, whose tapped entry is
    // edited; a lower tag, or 0 without a parent, means a sound choice.
    const int parentTag = list && list->getParent() ? list->getParent()->getTag() : 0;
    if (parentTag >= listContainerTag) {
        m_editor.editEntry(list);
        return;
    }
    m_editor.chooseListedSound(list);
}

void alarmTitle::editBoxReturn(engine::EditBox* editBox)
{
    // Only ends the input: the text has already reached the editor through editBoxTextChanged.
    if (editBox)
        editBox->detachWithIME();
}
