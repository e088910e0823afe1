// The help overlay of the first start, with its demonstration of the sound-mode button and its closing, and the back key.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "screens/main/MainScreenNodes.h"
#include "store/SettingsStore.h"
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
    // It only shows the button: the person's mode is put back when the overlay closes.
    m_modeBeforeHelp = !m_soundMode || m_soundMode->getCheck();
    auto click = [this] {
        if (m_soundMode)
            m_soundMode->setClicked();
    };
    runAction(engine::RepeatForever::create(engine::Sequence::create({ engine::DelayTime::create(demonstrationPause),
        engine::CallFunc::create(click), engine::DelayTime::create(demonstrationPause), engine::CallFunc::create(click) })));
}

void alarmTitle::closeHelpOverlay()
{
    // A failed write only means the overlay shows again at the next start.
    static_cast<void>(store::dismissHelpOverlay(databasePath()));
    if (engine::Node* overlay = childOf(content(), helpOverlayTag)) {
        overlay->setVisible(false);
        overlay->removeFromParentAndCleanup(true);
    }
    // Ends the demonstration. Its last flip was no choice of the person's: a first alarm saved in the
    // recording mode it left would be refused for want of a recording.
    stopAllActions();
    if (m_soundMode && m_soundMode->getCheck() != m_modeBeforeHelp)
        silentClick(m_soundMode);
    requestJni();
}

void alarmTitle::keyBackClicked()
{
    if (!getChildByTag(editorPopupTag)) {
        engine::Director::get().end();
        return;
    }
    m_editor.backKey();
}
