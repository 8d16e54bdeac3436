/*
 * Measures how the cost of one engine step grows with the number of live components. An empty
 * scene is filled with updating components and waiting routines, one untimed step runs with them
 * in place, and the benchmark loop then times equal steps.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace {
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Waiter : Component {
    // At 1/60 s a step, the wait spans 3600 * 60 = 216,000 steps.
    Routine WaitLong() { co_await Seconds(3600.0f); }
};

// One frame with N live components doing trivial work and 1,000 routines waiting.
void BM_EngineStep(benchmark::State& state) {
    Engine engine;
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(1.0f / 60);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) waiter->StartRoutine(waiter->WaitLong());
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
