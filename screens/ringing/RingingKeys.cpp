/*
 * Leads the ringing screen's keys into the methods that a tap on the done button or a drag onto a
 * snooze picture calls, so both ways out behave alike.
 */
#include "screens/ringing/RingingKeys.h"

#include "screens/ringing/mainGame.h"
#include "widgets/ButtonCustom.h"

namespace screens {

bool RingingKeys::pressed(mainGame& screen, const engine::KeyPress& key)
{
    const bool snooze = key.key == engine::Key::Digit && (key.digit == 5 || key.digit == 0);
    if (key.key != engine::Key::Enter && !snooze)
        return false;
    // Returns true although nothing is done, so the key still counts as this screen's.
    if (screen.m_leaving || screen.m_dragging || !screen.m_doneButton)
        return true;
    if (key.key == engine::Key::Enter) {
        screen.selectorFunction(screen.m_doneButton);
        return true;
    }
    engine::Node* picture = key.digit == 5 ? screen.m_snooze5 : screen.m_snooze10;
    if (picture)
        screen.snoozeTo(picture, key.digit == 5 ? bridge::CommandCode::snoozeShort : bridge::CommandCode::snoozeLong);
    return true;
}

} // namespace screens

bool mainGame::keyPressed(const engine::KeyPress& key)
{
    return screens::RingingKeys::pressed(*this, key);
}
