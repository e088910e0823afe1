#include "screens/main/PictureTap.h"

#include "schedule/RepeatRule.h"
#include "screens/main/alarmTitle.h"

#include <cmath>

namespace screens {

namespace {
// As far as a finger may wander, in either direction, for a press to stay a tap (a button's own slop).
constexpr float tapSlop = 5.0f;
}

bool PictureTap::began(engine::Vec2 at, bool claimed)
{
    m_kind = m_screen.dragging() || covered() ? 0 : pictureAt(at);
    m_start = at;
    return claimed || m_kind != 0;
}

void PictureTap::moved(engine::Vec2 at)
{
    if (std::fabs(at.x - m_start.x) > tapSlop || std::fabs(at.y - m_start.y) > tapSlop)
        m_kind = 0;
}

bool PictureTap::ended(engine::Vec2 at)
{
    moved(at);
    const int kind = m_kind;
    m_kind = 0;
    // A key may have opened the editor while the finger was down.
    if (kind == 0 || covered() || pictureAt(at) != kind)
        return false;
    m_screen.goToPopup(kind, 0);
    return true;
}

bool PictureTap::keyed(int kind)
{
    if (m_screen.dragging() || covered())
        return false;
    m_kind = 0;
    m_screen.goToPopup(kind, 0);
    return true;
}

int PictureTap::pictureAt(engine::Vec2 at) const
{
    if (m_screen.alarmPicture() && LayerCustom::onoffTouch(m_screen.alarmPicture(), 0).containsPoint(at))
        return schedule::kindAlarm;
    if (m_screen.timerPicture() && LayerCustom::onoffTouch(m_screen.timerPicture(), 0).containsPoint(at))
        return schedule::kindTimer;
    return 0;
}

bool PictureTap::covered() const
{
    engine::Node* content = m_screen.content();
    return m_screen.getChildByTag(alarmTitle::editorPopupTag) != nullptr
        || (content
            && (content->getChildByTag(alarmTitle::helpOverlayTag) || content->getChildByTag(alarmTitle::reviewPromptTag)));
}

} // namespace screens
