// Frame cost of a scrolling list: it should not grow with the number of entries,
// since only the entries near the view are attached and walked.
#include "scrollParallax.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

float referenceDisplay()
{
    return 4.65f;
}

struct ListStage {
    explicit ListStage(int entries)
    {
        Director::get().reset();
        view.setFrameSize({ 615, 800 });
        view.setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
        Director::get().setOpenGLView(&view);
        scrollParallax::setDisplayInchProvider(&referenceDisplay);
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
        box = scrollParallax::create("vertical", 0, Size(615, 600));
        box->setPosition(307.5f, 400);
        list = scrollParallax::fromContainer(box.get());
        list->setViewConutOrSize(15);
        for (int i = 0; i < entries; ++i)
            list->insertDict(nullptr, { 227, 228, 233, 255 }, 100);
        scene->addChild(box.get());
        list->setUpdate();
        list->runOnceSchedule(0);
        Director::get().mainLoop(1.0f / 60);
    }
    ~ListStage()
    {
        box = nullptr;
        scene = nullptr;
        Director::get().reset();
        Director::get().setOpenGLView(nullptr);
        scrollParallax::setDisplayInchProvider(nullptr);
    }
    GLView view;
    RefPtr<Scene> scene;
    RefPtr<Node> box;
    scrollParallax* list = nullptr;
};

// A finger drags the list by 5 points a frame: each frame one move event, one list update, one frame.
void BM_ListDragFrame(benchmark::State& state)
{
    ListStage stage(static_cast<int>(state.range(0)));
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    Vec2 finger(300, 200);
    touches.touchDown(0, finger);
    for (auto _ : state) {
        finger.y += 5;
        touches.touchMove(0, finger);
        Director::get().mainLoop(1.0f / 60);
    }
    touches.touchUp(0, finger);
    state.counters["attached"] = static_cast<double>(stage.list->getAttachedBackgrounds()->count());
    state.counters["position"] = stage.list->getPositionIndex();
}
BENCHMARK(BM_ListDragFrame)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The list coasts after flings; a new fling starts whenever it comes to rest.
void BM_ListCoastFrame(benchmark::State& state)
{
    ListStage stage(static_cast<int>(state.range(0)));
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    auto fling = [&touches] {
        Vec2 finger(300, 200);
        touches.touchDown(0, finger);
        for (int i = 0; i < 4; ++i) {
            finger.y += 20;
            touches.touchMove(0, finger);
        }
        touches.touchUp(0, finger);
    };
    fling();
    for (auto _ : state) {
        if (!stage.list->getAning())
            fling();
        Director::get().mainLoop(1.0f / 60);
    }
    state.counters["attached"] = static_cast<double>(stage.list->getAttachedBackgrounds()->count());
}
BENCHMARK(BM_ListCoastFrame)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
