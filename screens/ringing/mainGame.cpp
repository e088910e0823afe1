#include "screens/ringing/mainGame.h"

#include "engine/app/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/TransitionFade.h"
#include "screens/ScreenMessage.h"
#include "screens/main/alarmTitle.h"

engine::Scene* mainGame::scene()
{
    engine::Scene* scene = engine::Scene::create();
    mainGame* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setTag(sceneTag);
    scene->addChild(layer, 0, layerTag);
    return scene;
}

mainGame* mainGame::create()
{
    auto* layer = new mainGame;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void mainGame::onEnter()
{
    LayerCustom::onEnter();
    engine::NotificationCenter::get().addObserver(this, engine::selectorRef(&mainGame::notify), screens::messageChannel);
}

void mainGame::onExit()
{
    engine::NotificationCenter::get().removeAllObservers(this);
    LayerCustom::onExit();
}

void mainGame::notify(engine::Ref* message)
{
    std::string payload = screens::messagePayload(message);
    if (payload == screens::messageNotify) {
        // The entry that rings now gets a screen of its own.
        screens::afterMessageDelay(this, [] {
            if (engine::Scene* next = mainGame::scene())
                engine::Director::get().replaceScene(engine::TransitionFade::create(screens::ringingFade, next));
        });
    } else if (payload == screens::messageTitle) {
        screens::afterMessageDelay(this, [] {
            if (engine::Scene* next = alarmTitle::scene())
                engine::Director::get().replaceScene(next);
        });
    }
}

void mainGame::initCharacter(const std::string& name)
{
    m_reports.push_back("initCharacter " + name);
}
