/*
 * Chooses which of two screens runs, the main one (alarmTitle) or the ringing one (mainGame), and
 * routes the Java part's answers to whichever is running. The activity state picks the first scene
 * and the message of a return; later changes come through openRinging and openMain. No current
 * screen is stored here: runningAnswers asks the director each time and wraps the layer it finds.
 */
#include "app/ScreenSwitch.h"

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "screens/ScreenMessage.h"
#include "screens/main/alarmTitle.h"
#include "screens/ringing/mainGame.h"

namespace app {

namespace {

// The screen layer of the running scene when that scene has the screen's tag, else null.
template<typename Screen>
Screen* runningScreen()
{
    engine::Scene* scene = engine::Director::get().getRunningScene();
    if (!scene || scene->getTag() != Screen::sceneTag)
        return nullptr;
    // A missing layer or one of another type also gives null, so callers need only one check.
    return dynamic_cast<Screen*>(scene->getChildByTag(Screen::layerTag));
}

// Held while an answer runs: the answer may replace the scene that owns the screen.
class MainAnswers : public ScreenAnswers {
public:
    explicit MainAnswers(alarmTitle* screen)
        : m_screen(screen)
    {
    }
    void musicComplete(const std::string& path, const std::string& name) override { m_screen->musicComplete(path, name); }
    void listAdd(const std::string& name, const std::string& file, int listNumber) override
    {
        m_screen->listAdd(name, file, listNumber);
    }
    void initCharacter(const std::string& name) override { m_screen->initCharacter(name); }

private:
    // The counted reference keeps the layer alive until the answer object is destroyed, even if
    // its scene goes first.
    engine::RefPtr<alarmTitle> m_screen;
};

// Leaves musicComplete and listAdd to the empty base versions, so the ringing screen ignores both.
class RingingAnswers : public ScreenAnswers {
public:
    explicit RingingAnswers(mainGame* screen)
        : m_screen(screen)
    {
    }
    void initCharacter(const std::string& name) override { m_screen->initCharacter(name); }

private:
    engine::RefPtr<mainGame> m_screen;
};

} // namespace

ScreenSwitch& ScreenSwitch::get()
{
    static ScreenSwitch instance;
    return instance;
}

void ScreenSwitch::install()
{
    screens::setScreenChanger(&get());
}

void ScreenSwitch::runFirst(int activityState)
{
    // State 2, for example, opens the ringing screen here, while postReturnMessage sends
    // messageTitle for it.
    engine::Scene* first = ringsAtStart(activityState) ? mainGame::scene() : alarmTitle::scene();
    engine::Director::get().runWithScene(first);
}

void ScreenSwitch::postReturnMessage(int activityState)
{
    const char* payload = ringsOnReturn(activityState) ? screens::messageNotify : screens::messageTitle;
    engine::NotificationCenter::get().postNotification(screens::messageChannel, engine::String::create(payload));
}

void ScreenSwitch::openRinging()
{
    // When no scene could be made, the running one stays.
    if (engine::Scene* next = mainGame::scene())
        engine::Director::get().replaceScene(engine::TransitionFade::create(screens::ringingFade, next));
}

void ScreenSwitch::openMain()
{
    if (engine::Scene* next = alarmTitle::scene())
        engine::Director::get().replaceScene(next);
}

std::unique_ptr<ScreenAnswers> ScreenSwitch::runningAnswers() const
{
    if (alarmTitle* main = runningScreen<alarmTitle>())
        return std::make_unique<MainAnswers>(main);
    if (mainGame* ringing = runningScreen<mainGame>())
        return std::make_unique<RingingAnswers>(ringing);
    return nullptr;
}

} // namespace app
