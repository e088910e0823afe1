// A turn of the frame loop on a scene where nothing changed: the runner steps, the host
// finds nothing to draw and asks how long it may sleep. It should cost next to nothing
// and allocate nothing, however large the scene.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRevision.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace engine;

namespace {
std::atomic<long> allocations { 0 };
}

// Every allocation of the process is counted, so that the measured turn can show it makes none.
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The replaced pair is malloc and free underneath; GCC sees only free on what new returned.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {
class Countdown : public Node {
public:
    static Countdown* create()
    {
        auto* node = new Countdown;
        node->autorelease();
        return node;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};
}

static void BM_IdleTurn(benchmark::State& state)
{
    GLView view;
    view.setFrameSize({ 615, 800 });
    view.setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
    Director::get().reset();
    Director::get().setOpenGLView(&view);
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    // A list's worth of rows, each a few nodes deep, and an hourly callback that is never due here.
    const auto rows = state.range(0);
    for (int64_t i = 0; i < rows; ++i) {
        Node* row = Node::create();
        for (int j = 0; j < 8; ++j)
            row->addChild(Node::create());
        scene->addChild(row);
    }
    Countdown* countdown = Countdown::create();
    scene->addChild(countdown);
    countdown->schedule(selectorFloat(&Countdown::tick), 3600.0f);
    Director::get().mainLoop(0, false);
    std::uint64_t drawn = SceneRevision::current();
    long before = allocations.load();
    long draws = 0;
    double sleep = 0;
    for (auto _ : state) {
        Director::get().mainLoop(1e-7f, false);
        if (SceneRevision::current() != drawn)
            ++draws;
        sleep = Director::get().secondsUntilDue();
        benchmark::DoNotOptimize(sleep);
    }
    long made = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(made);
    state.counters["draws"] = static_cast<double>(draws);
    if (made != 0 || draws != 0 || countdown->ticks != 0 || sleep <= 0)
        state.SkipWithError("an idle turn allocated, drew, ticked or found work");
    Director::get().reset();
    Director::get().setOpenGLView(nullptr);
}
BENCHMARK(BM_IdleTurn)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kNanosecond);
