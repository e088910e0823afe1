// The main screen's keys: the editor's while it shows; Enter on the help overlay and the review prompt
// as a tap on their close buttons; N and T for a new alarm or timer; the list's.
#include "screens/main/alarmTitle.h"

#include "engine/ui/ControlButton.h"
#include "schedule/RepeatRule.h"
#include "screens/main/MainScreenNodes.h"

using namespace mainscreen;

namespace {
constexpr int helpCloseTag = 5;
constexpr int promptCardTag = 1;
constexpr int promptCloseTag = 2;
}

bool alarmTitle::keyPressed(const engine::KeyPress& key)
{
    if (getChildByTag(editorPopupTag))
        return m_editor.keyPressed(key);
    engine::Node* overlay = childOf(m_content, helpOverlayTag);
    engine::Node* prompt = childOf(m_content, reviewPromptTag);
    if (overlay || prompt) {
        // Only the way out: "later" for the prompt, which asks nothing of the person.
        auto* close = dynamic_cast<engine::ControlButton*>(
            overlay ? childOf(overlay, helpCloseTag) : childOf(childOf(prompt, promptCardTag), promptCloseTag));
        if (key.key != engine::Key::Enter || !close)
            return false;
        if (close->isEnabled())
            cursorFunc(close);
        return true;
    }
    if (key.isLetter('n'))
        return m_pictureTap.keyed(schedule::kindAlarm);
    if (key.isLetter('t'))
        return m_pictureTap.keyed(schedule::kindTimer);
    return m_listKeys.pressed(key);
}
