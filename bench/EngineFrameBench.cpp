#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tests/support/AllocationCounter.h"
#include "engine/AssetTemplate.h"
#include "engine/AudioClipLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Png.h"
#include "engine/SceneManager.h"
#include "engine/ScreenCapture.h"
#include "engine/Signal.h"
#include "engine/Texture2D.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;

void LoadBenchScene(Engine& engine) {
    SceneManager::ClearRegistry();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.RunUntil([] { return SceneManager::GetActiveScene() != nullptr; }, 10);
}

// A raise of a signal whose listeners each hold a shared pointer, as the engine's frame hooks do.
void BM_SignalRaise(benchmark::State& state) {
    Signal<> signal;
    auto token = std::make_shared<int>(0);
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        signal.Connect([token, &calls] { calls += *token + 1; });
    }
    std::uint64_t raises = 0;
    AllocationCounter::Scope scope;
    for (auto _ : state) {
        signal.Raise();
        ++raises;
    }
    benchmark::DoNotOptimize(calls);
    state.counters["allocs/raise"] = static_cast<double>(scope.Allocations()) / static_cast<double>(raises);
}
BENCHMARK(BM_SignalRaise)->Arg(1)->Arg(8);

struct Counter : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame of 10,000 components, each on an object at the given depth under a chain of parents.
// The frame time over 10,000 is the cost per component (Start, Update and LateUpdate passes together).
void BM_ComponentDispatch(benchmark::State& state) {
    Engine engine;
    LoadBenchScene(engine);
    const int depth = static_cast<int>(state.range(0));
    constexpr int kComponents = 10000;
    // 100 chains of `depth` parents with 100 leaves each.
    for (int chain = 0; chain < kComponents / 100; ++chain) {
        GameObject* parent = GameObject::Create("Chain");
        for (int d = 0; d < depth; ++d) parent = GameObject::Create("Link", parent);
        for (int i = 0; i < 100; ++i) {
            GameObject* go = depth == 0 && i == 0 ? parent : GameObject::Create("Leaf", depth == 0 ? nullptr : parent);
            go->AddComponent<Counter>();
        }
    }
    engine.Step(Frame);
    engine.Step(Frame);
    for (auto _ : state) engine.Step(Frame);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_ComponentDispatch)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// One frame of 1,000 live components beside the given number of inactive pooled objects, each with a
// component of its own: the frame costs the same with any number of them.
void BM_FrameBesideInactivePool(benchmark::State& state) {
    Engine engine;
    LoadBenchScene(engine);
    for (int i = 0; i < 1000; ++i) GameObject::Create("Live")->AddComponent<Counter>();
    GameObject* pool = GameObject::Create("Pool");
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Pooled", pool)->AddComponent<Counter>();
    engine.Step(Frame);
    for (GameObject* pooled : pool->GetChildren()) pooled->SetActive(false);
    engine.Step(Frame);
    AllocationCounter::Scope scope;
    for (auto _ : state) engine.Step(Frame);
    state.counters["allocs/frame"] =
        static_cast<double>(scope.Allocations()) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_FrameBesideInactivePool)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame that destroys every child of one parent, first to last (a course or a menu cleared).
void BM_DestroyAllChildren(benchmark::State& state) {
    Engine engine;
    LoadBenchScene(engine);
    GameObject* parent = GameObject::Create("Parent");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) GameObject::Create("Child", parent);
        engine.Step(Frame);
        state.ResumeTiming();
        for (GameObject* child : parent->GetChildren()) GameObject::Destroy(child);
        engine.Step(Frame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyAllChildren)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Looper : Component {
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) co_await NextFrame();
    }
};

// 1,000 routines resuming every frame.
void BM_RoutinesResumeEveryFrame(benchmark::State& state) {
    Engine engine;
    LoadBenchScene(engine);
    auto* looper = GameObject::Create("Looper")->AddComponent<Looper>();
    for (int i = 0; i < state.range(0); ++i) looper->StartRoutine(looper->EveryFrame());
    engine.Step(Frame);
    for (auto _ : state) engine.Step(Frame);
}
BENCHMARK(BM_RoutinesResumeEveryFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10,000 live routines of which 100 end every frame (each lasts 100 frames); 100 new ones start each
// frame so the count holds.
void BM_RoutinesChurn(benchmark::State& state) {
    Engine engine;
    LoadBenchScene(engine);
    auto* looper = GameObject::Create("Looper")->AddComponent<Looper>();
    constexpr int kLive = 10000;
    constexpr int kPerFrame = 100;
    constexpr int kFrames = kLive / kPerFrame;
    for (int f = 0; f < kFrames; ++f) {
        for (int i = 0; i < kPerFrame; ++i) looper->StartRoutine(looper->Frames(f + 1));
    }
    engine.Step(Frame);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kPerFrame; ++i) looper->StartRoutine(looper->Frames(kFrames));
        state.ResumeTiming();
        engine.Step(Frame);
    }
    state.counters["live"] = static_cast<double>(engine.Routines().Count());
}
BENCHMARK(BM_RoutinesChurn)->Unit(benchmark::kMicrosecond);

// The cloud-save cover of a 1080 x 1920 screen: a tenth-size PNG. Timed is the main thread's share:
// the capture at a tenth of the screen and handing the picture to a worker to encode.
void BM_CoverImageMainThread(benchmark::State& state) {
    Engine engine;
    Device::SetScreenSize(1080, 1920);
    std::size_t size = 0;
    for (auto _ : state) {
        Texture2D cover = ScreenCapture::Capture(Device::ScreenWidth() / 10, Device::ScreenHeight() / 10);
        engine.Workers().Run<std::vector<std::uint8_t>>([picture = std::move(cover)] { return Png::Encode(picture); },
                                                        [&size](TaskResult<std::vector<std::uint8_t>> r) {
                                                            if (r.ok()) size = r.value->size();
                                                        });
        state.PauseTiming();
        engine.Workers().WaitIdle();
        engine.MainThread().Drain();
        state.ResumeTiming();
    }
    state.counters["png bytes"] = static_cast<double>(size);
    Device::ResetForTests();
}
BENCHMARK(BM_CoverImageMainThread)->Unit(benchmark::kMillisecond);

// Drift of a source's playhead in a long track from the real time played: after ten minutes at a frame
// rate, then after one more frame that stalled for two seconds (longer than the frame cap).
void BM_AudioPlayheadDrift(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    constexpr double kLength = 1200.0;
    auto off = [](double played, double playhead) { return std::abs(played - playhead); };
    double drift = 0.0;
    double afterStall = 0.0;
    for (auto _ : state) {
        Engine engine;
        LoadBenchScene(engine);
        AudioClipLibrary::ResetForTests();
        const AudioClip* clip = AudioClipLibrary::Add("song", static_cast<float>(kLength));
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        const float dt = 1.0f / static_cast<float>(fps);
        const int frames = 600 * fps;
        for (int i = 0; i < frames; ++i) engine.Step(dt);
        drift = off(600.0, source->time());
        engine.Step(2.0f);
        afterStall = off(602.0, source->time());
    }
    state.counters["drift ms"] = drift * 1000.0;
    state.counters["after stall ms"] = afterStall * 1000.0;
}
BENCHMARK(BM_AudioPlayheadDrift)->Arg(30)->Arg(60)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

// Instantiating a 60-object template: 59 children, each with a mesh and a box collider.
void BM_Instantiate60(benchmark::State& state) {
    Engine engine;
    LoadBenchScene(engine);
    AssetTemplate root;
    root.shape = PrimitiveShape::Box;
    for (int i = 0; i < 59; ++i) {
        AssetTemplate child;
        child.name = "Part";
        child.shape = PrimitiveShape::Box;
        child.collider = ColliderTemplate{};
        root.children.push_back(child);
    }
    Prefab prefab = root.MakePrefab("Piece");
    std::uint64_t allocations = 0;
    std::uint64_t made = 0;
    for (auto _ : state) {
        AllocationCounter::Scope scope;
        GameObject* go = GameObject::Instantiate(prefab);
        allocations += scope.Allocations();
        ++made;
        state.PauseTiming();
        GameObject::Destroy(go);
        engine.Step(Frame);
        state.ResumeTiming();
    }
    state.counters["allocs/instance"] = static_cast<double>(allocations) / static_cast<double>(made);
}
BENCHMARK(BM_Instantiate60)->Unit(benchmark::kMicrosecond);
}  // namespace
