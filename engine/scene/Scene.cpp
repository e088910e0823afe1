/*
 * Builds an autoreleased scene whose content size is the director's window size, read once during
 * initialisation.
 */
#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene;
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(Director::get().getWinSize());
    return true;
}

} // namespace engine
