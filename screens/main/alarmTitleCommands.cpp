// The main screen's commands: the scene-file buttons, the row's delete toggle, the list's tap
// and the screen's own touches (drag-to-add). Only what the list needs is built so far;
// the rest logs that it is not handled yet.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"
#include "screens/main/MainScreenNodes.h"
#include "widgets/ButtonCustom.h"
#include "widgets/NodeCustom.h"
#include "widgets/scrollParallax.h"

using namespace mainscreen;

namespace {
constexpr int menuCommand = 8;
void notYet(const char* what, int value)
{
    engine::logMessage(engine::LogPriority::Debug, "alarmTitle", "%s %d: not handled yet", what, value);
}
}

void alarmTitle::cursorFunc(engine::Node* sender)
{
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (!button)
        return;
    const int tag = button->getTag();
    // A button cannot fire twice while its command runs.
    button->setEnabled(false);
    if (tag == menuCommand) {
        registerJni(0, 5);
        button->setEnabled(true);
        return;
    }
    notYet("button", tag);
}

void alarmTitle::deleteCommand(ButtonCustom* toggle, scrollParallax*, NodeCustom* entry)
{
    notYet("delete of entry", entry ? entry->getTag() : 0);
    // Until deleting lands, a tap leaves the toggle as it was.
    if (toggle && toggle->getCheck())
        toggle->setNormal();
}

bool alarmTitle::touchBegan(engine::Touch* touch)
{
    // While the help overlay (or a popup) is up, nothing under it takes the touch.
    if (childOf(content(), helpOverlayTag) || getChildByTag(editorPopupTag) || childOf(content(), reviewPromptTag))
        touch->setLocation({ -1000, -1000 });
    return containsTouchLocation(touch);
}

void alarmTitle::touchMoved(engine::Touch*) { }

void alarmTitle::touchEnded(engine::Touch*) { }

bool alarmTitle::containsTouchLocation(engine::Touch*)
{
    return false;
}
