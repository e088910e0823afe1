// One frame's update of a scene where every node runs its own action.

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

// Each of the `count` nodes repeats a two-second loop: an eased move of 10 to the right, then a
// plain move of 10 back, so positions don't drift however many frames are run.
static void BM_FrameWithActions(benchmark::State& state)
{
    GLView view;
    view.setFrameSize({ 615, 800 });
    view.setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
    Director::get().reset();
    Director::get().setOpenGLView(&view);
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // Long enough never to finish while measured.
        node->runAction(RepeatForever::create(
            Sequence::create({ EaseExponentialOut::create(MoveBy::create(1, { 10, 0 })), MoveBy::create(1, { -10, 0 }) })));
    }
    // One turn before the timing, so that work done only on the scene's first frame is not
    // measured.
    Director::get().mainLoop(1.0f / 60);
    for (auto _ : state)
        Director::get().mainLoop(1.0f / 60);
    // An item is one node in one frame: 1000 nodes over 600 iterations count as 600,000.
    state.SetItemsProcessed(state.iterations() * count);
    Director::get().reset();
    // The view is a local of this function, so the director must drop its pointer before the
    // return.
    Director::get().setOpenGLView(nullptr);
}
BENCHMARK(BM_FrameWithActions)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
