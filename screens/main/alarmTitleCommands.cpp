// The main screen's commands: the scene-file buttons, and the screen's own touches: blocking what lies
// under a popup, disarming a delete toggle, the character prompt and drag-to-add.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "screens/main/MainScreenNodes.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

using namespace mainscreen;

namespace {
enum Command {
    rateCommand = 1,
    closePromptCommand = 2,
    closeHelpCommand = 5,
    menuCommand = 8,
    saveCommand = 101,
    cancelCommand = 102,
    previewCommand = 604,
};
constexpr int firstPicker = 401;
constexpr int lastTouchPicker = 406;
// How near a threshold marker the released button must be to open the editor.
constexpr float snapReach = 60;
constexpr float snapDuration = 0.3f;
constexpr int dragMargin = 10;
const engine::Vec2 outOfReach { -1000, -1000 };
}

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
        button->setEnabled(true);
        return;
    case saveCommand:
        // Enabled again by the save itself when it is refused or fails.
        saveEntry(button);
        return;
    case cancelCommand:
        cancelEditor();
        return;
    case previewCommand:
        previewSound();
        button->setEnabled(true);
        return;
    default:
        return;
    }
}

bool alarmTitle::touchBegan(engine::Touch* touch)
{
    // 1.
    if (ButtonCustom* armed = m_armedDelete.get(); armed && !onoffTouch(armed, 0).containsPoint(touch->getLocation())) {
        armed->setNormal();
        m_armedDelete = nullptr;
    } else if (!armed) {
        m_armedDelete = nullptr;
    }
    // 2. The popups' own widgets (priority -2) have seen the touch already.
    if (getChildByTag(editorPopupTag) || childOf(m_content, helpOverlayTag) || childOf(m_content, reviewPromptTag))
        touch->setLocation(outOfReach);
    // 3.
    engine::Node* prompt = childOf(m_content, characterPromptTag);
    if (prompt && prompt->isVisible() && onoffTouch(prompt, 0).containsPoint(touch->getLocation()))
        registerJni(0, bridge::CommandCode::chooseCharacter);
    // 4.
    m_editor.dragging = false;
    return containsTouchLocation(touch);
}

bool alarmTitle::containsTouchLocation(engine::Touch* touch)
{
    if (getChildByTag(editorPopupTag)) {
        for (int tag = firstPicker; tag <= lastTouchPicker; ++tag) {
            if (engine::Node* picker = childOf(m_editorContent, tag);
                picker && onoffTouch(picker, 0).containsPoint(touch->getLocation()))
                return true;
        }
        return false;
    }
    if (m_soundMode && onoffTouch(m_soundMode, dragMargin).containsPoint(touch->getLocation())) {
        m_soundMode->stopAllActions();
        m_editor.dragging = true;
        return true;
    }
    return false;
}

void alarmTitle::touchMoved(engine::Touch* touch)
{
    if (!m_editor.dragging || !m_soundMode || !m_alarmPicture || !m_timerPicture)
        return;
    const float left = m_timerPicture->getPositionX();
    const float right = m_alarmPicture->getPositionX();
    const float x = m_soundMode->getPositionX();
    if (x < left || x > right)
        return;
    // Only across: the button keeps its height.
    const float moved = x + touch->getLocation().x - touch->getPreviousLocation().x;
    m_soundMode->setPositionX(moved <= left ? left : (moved >= right ? right : moved));
}

void alarmTitle::touchEnded(engine::Touch*)
{
    if (!m_editor.dragging || !m_soundMode)
        return;
    engine::Node* holder = childOf(m_content, dragHolderTag);
    engine::Node* rightMarker = childOf(holder, 4);
    engine::Node* leftMarker = childOf(holder, 5);
    if (!rightMarker || !leftMarker || !m_alarmPicture || !m_timerPicture)
        return;
    const float b = m_soundMode->getPositionX();
    const float y = m_soundMode->getPositionY();
    auto slideTo = [this, y](float x, engine::FiniteTimeAction* then) {
        m_soundMode->runAction(engine::Sequence::create({ engine::EaseBackOut::create(engine::MoveTo::create(snapDuration, { x, y })), then }));
    };
    if (b > rightMarker->getPositionX() - snapReach) {
        slideTo(m_alarmPicture->getPositionX(), engine::CallFunc::create([this] { goToPopup(schedule::kindAlarm, 0); }));
    } else if (b < leftMarker->getPositionX() + snapReach) {
        slideTo(m_timerPicture->getPositionX(), engine::CallFunc::create([this] { goToPopup(schedule::kindTimer, 0); }));
    } else {
        const float middle = m_soundMode->getParent() ? m_soundMode->getParent()->getContentSize().width / 2 : b;
        slideTo(middle, nullptr);
    }
}
