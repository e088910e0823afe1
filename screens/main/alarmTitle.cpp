#include "screens/main/alarmTitle.h"

#include "engine/app/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/TransitionFade.h"
#include "screens/ScreenMessage.h"
#include "screens/ringing/mainGame.h"

engine::Scene* alarmTitle::scene()
{
    engine::Scene* scene = engine::Scene::create();
    alarmTitle* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->setTag(sceneTag);
    scene->addChild(layer, 0, layerTag);
    return scene;
}

alarmTitle* alarmTitle::create()
{
    auto* layer = new alarmTitle;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void alarmTitle::onEnter()
{
    LayerCustom::onEnter();
    engine::NotificationCenter::get().addObserver(this, engine::selectorRef(&alarmTitle::notify), screens::messageChannel);
}

void alarmTitle::onExit()
{
    engine::NotificationCenter::get().removeAllObservers(this);
    LayerCustom::onExit();
}

void alarmTitle::notify(engine::Ref* message)
{
    if (screens::messagePayload(message) != screens::messageNotify)
        return;
    screens::afterMessageDelay(this, [] {
        if (engine::Scene* next = mainGame::scene())
            engine::Director::get().replaceScene(engine::TransitionFade::create(screens::ringingFade, next));
    });
}

void alarmTitle::musicComplete(const std::string& path, const std::string& name)
{
    m_reports.push_back("musicComplete " + path + " " + name);
}

void alarmTitle::listAdd(const std::string& name, const std::string& file, int listNumber)
{
    m_reports.push_back("listAdd " + name + " " + file + " " + std::to_string(listNumber));
}

void alarmTitle::initCharacter(const std::string& name)
{
    m_reports.push_back("initCharacter " + name);
}
