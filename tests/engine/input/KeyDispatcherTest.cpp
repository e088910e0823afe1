// The keyboard's keys beside the back key: the first delegate that uses one ends its dispatch, and
// delegates that go or come during a dispatch are handled as touches are.
#include "EngineFixture.h"

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Keys : KeyDelegate {
    Keys(std::string name, std::vector<std::string>& log, bool uses)
        : name(std::move(name))
        , log(log)
        , uses(uses)
    {
    }
    bool keyPressed(const KeyPress& key) override
    {
        log.push_back(name + (key.key == Key::Digit ? ":" + std::to_string(key.digit) : ":key"));
        if (onKey)
            onKey();
        return uses;
    }
    std::string name;
    std::vector<std::string>& log;
    bool uses;
    std::function<void()> onKey;
};

class KeyDispatch : public EngineFixture {
protected:
    KeyDispatcher& keys() { return Director::get().getKeyDispatcher(); }
    static KeyPress digit(int d) { return KeyPress { .key = Key::Digit, .digit = d }; }
    std::vector<std::string> log;
};

TEST_F(KeyDispatch, TheFirstDelegateThatUsesAKeyEndsItsDispatch)
{
    Keys passes("passes", log, false), uses("uses", log, true), later("later", log, true);
    keys().addDelegate(&passes);
    keys().addDelegate(&uses);
    keys().addDelegate(&later);
    EXPECT_TRUE(keys().dispatchKey(digit(5)));
    EXPECT_EQ(log, (std::vector<std::string> { "passes:5", "uses:5" }));
    log.clear();
    uses.uses = false;
    later.uses = false;
    EXPECT_FALSE(keys().dispatchKey(digit(0))) << "nobody used it";
    EXPECT_EQ(log, (std::vector<std::string> { "passes:0", "uses:0", "later:0" }));
}

TEST_F(KeyDispatch, ADelegateRemovedDuringADispatchIsNotCalledAndOneAddedWaits)
{
    Keys first("first", log, false), removed("removed", log, true), added("added", log, true);
    first.onKey = [&] {
        keys().removeDelegate(&removed);
        keys().addDelegate(&added);
    };
    keys().addDelegate(&first);
    keys().addDelegate(&removed);
    EXPECT_FALSE(keys().dispatchKey(digit(1)));
    EXPECT_EQ(log, (std::vector<std::string> { "first:1" }));
    first.onKey = nullptr;
    log.clear();
    EXPECT_TRUE(keys().dispatchKey(digit(2)));
    EXPECT_EQ(log, (std::vector<std::string> { "first:2", "added:2" }));
}

// A screen that leaves the stage while it handles a key (a key that replaces the scene) is kept alive
// to the end of its call, and a layer's keys come only while it is on the stage.
struct LeavingLayer : Layer {
    bool keyPressed(const KeyPress&) override
    {
        ++presses;
        removeFromParentAndCleanup(true);
        // Read after the removal: without the dispatcher's hold the sanitizer build reports it.
        return getParent() == nullptr && presses == 1;
    }
    int presses = 0;
};

TEST_F(KeyDispatch, ALayerTakesKeysWhileOnTheStageAndSurvivesLeavingInItsOwnCall)
{
    RefPtr<Scene> scene = Scene::create();
    Director::get().runWithScene(scene.get());
    frames(1);
    auto* layer = new LeavingLayer;
    layer->init();
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(keys().dispatchKey(digit(3))) << "not on the stage yet";
    scene->addChild(layer);
    layer->release(); // the scene holds the only reference
    EXPECT_TRUE(keys().dispatchKey(digit(3)));
    EXPECT_FALSE(keys().dispatchKey(digit(4))) << "gone with its scene parent";
}

} // namespace
