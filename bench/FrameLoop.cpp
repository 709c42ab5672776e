#include <benchmark/benchmark.h>

#include <memory>

#include "platform/runtime/Engine.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

struct Ticker : ComponentBase<Ticker, Behaviour> {
    float total = 0.0f;
    void Update(float dt) override { total += dt; }
    void FixedUpdate(float dt) override { total -= dt; }
};

Routine EveryFrame(Ticker* self) {
    for (;;) {
        co_await NextFrame{};
        self->total += 1.0f;
    }
}

// One 60 Hz frame of a scene with `range(0)` behaviours, one in ten running a routine.
void BM_EngineTick(benchmark::State& state) {
    Engine engine;
    engine.SetScene(std::make_unique<Scene>("Bench"));
    Scene& scene = *engine.scene();
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = scene.CreateObject("T")->AddComponent<Ticker>();
        // Picks indices 0, 10, 20 and so on, so 100 objects start 10 routines.
        if (i % 10 == 0) {
            t->StartRoutine(EveryFrame(t));
        }
    }
    // An untimed tick first, so that work done only on a first tick stays out of the figures.
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineTick)->Arg(100)->Arg(1000)->Arg(5000);

// Most behaviours of a full field have nothing to do each frame: renderers,
// shadows, colliders, entity holders.
struct Idle : ComponentBase<Idle, Behaviour> {};

// One 60 Hz frame of a scene shaped like a full field: `range(0)` behaviours,
// one in twenty ticking, one in six on a pooled (inactive) object that never
// started, the rest idle.
void BM_EngineTickFullField(benchmark::State& state) {
    Engine engine;
    engine.SetScene(std::make_unique<Scene>("Bench"));
    Scene& scene = *engine.scene();
    SceneObject* pool = scene.CreateObject("Pool");
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 20 == 0) {
            scene.CreateObject("T")->AddComponent<Ticker>();
        } else if (i % 6 == 0) {
            SceneObject* pooled = scene.CreateObject("P", &pool->transform());
            pooled->AddComponent<Idle>();
            pooled->SetActive(false);
        } else {
            scene.CreateObject("I")->AddComponent<Idle>();
        }
    }
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineTickFullField)->Arg(1000)->Arg(5000);

}  // namespace
