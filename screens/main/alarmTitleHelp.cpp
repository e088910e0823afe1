// The help overlay of the first start, with its demonstration of the sound-mode button, and the back key.
#include "screens/main/alarmTitle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "screens/main/MainScreenNodes.h"
#include "text/TextCatalogue.h"
#include "widgets/ButtonCustom.h"

using namespace mainscreen;

namespace {
constexpr int overlayZ = 999;
constexpr float demonstrationPause = 2.0f;
}

void alarmTitle::showHelpOverlay()
{
    engine::Node* overlay = childOf(content(), helpOverlayTag);
    if (!overlay)
        return;
    overlay->setVisible(true);
    const auto& bubbles = text::catalogue().helpBubbles[getCurrentLang()];
    for (int i = 0; i < 4; ++i)
        setLabel(childOf(overlay, i + 1), bubbles[i]);
    setButton(overlay, 5);
    overlay->setZOrder(overlayZ);

    // The sound-mode button flips between its two pictures every two seconds, with its click.
    auto click = [this] {
        if (m_soundMode)
            m_soundMode->setClicked();
    };
    runAction(engine::RepeatForever::create(engine::Sequence::create({ engine::DelayTime::create(demonstrationPause),
        engine::CallFunc::create(click), engine::DelayTime::create(demonstrationPause), engine::CallFunc::create(click) })));
}

void alarmTitle::keyBackClicked()
{
    // Not built yet: ending the app from the list, closing the editor without saving.
    engine::logMessage(engine::LogPriority::Debug, "alarmTitle", "back key: not handled yet");
}
