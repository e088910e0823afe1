// The prompt that asks, after a save, for a rating of the app, with its rate and close buttons.
#include "screens/main/alarmTitle.h"

#include "bridge/JniBridge.h"
#include "engine/text/LabelTTF.h"
#include "screens/main/MainScreenNodes.h"
#include "store/SettingsStore.h"
#include "text/TextCatalogue.h"
#include "widgets/ccbDefault.h"

using namespace mainscreen;

namespace {
constexpr const char* promptFile = "ccb/popup_stars.ccbi";
constexpr float promptTextWidth = 281;
}

void alarmTitle::showReviewPrompt()
{
    // One prompt at a time.
    if (childOf(m_content, reviewPromptTag))
        return;
    m_reviewFile = engine::RefPtr<ccbDefault>::adopt(ccbDefault::create(promptFile));
    engine::Node* root = m_reviewFile ? m_reviewFile->getRootNode() : nullptr;
    if (!root)
        return;
    m_content->addChild(root, 0, reviewPromptTag);
    engine::Node* card = childOf(root, 1);
    setButton(card, 1);
    setButton(card, 2);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(childOf(card, 3))) {
        label->setString(text::catalogue().reviewPrompt[getCurrentLang()]);
        label->setDimensions({ promptTextWidth, 0 });
    }
    m_reviewFile->runAni("in");
}

void alarmTitle::rateApp()
{
    // A failed write (the runner logs it) only means the prompt may come again.
    static_cast<void>(store::acceptRatingPrompt(databasePath()));
    registerJni(0, bridge::CommandCode::rateApp);
    closeReviewPrompt();
}

void alarmTitle::closeReviewPrompt()
{
    // "bust" takes the prompt off the screen at its end.
    if (m_reviewFile && m_reviewFile->getRootNode())
        m_reviewFile->runAni("bust");
}
