/*
 * Measures what a long run costs per frame, with an empty scene's step as the baseline. A scene is
 * built and brought to the playing state with timing paused, then a frame meter drives the engine
 * through the whole run while watching the controller's cell list. Game state lives in statics
 * such as TempData and SaveData, so the build resets the stores before it sets anything.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/VirtualCamera.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"

#include "bench/RunFrameMeter.h"
#include "bench/ShippedCourse.h"

namespace {
using ShippedCourse::Frame;
// 60 frames x 60 seconds x 10 minutes = 36000 frames.
constexpr int TenMinutes = 60 * 60 * 10;

struct RunScene {
    Engine engine;
    CsDashmere* controller = nullptr;
    GamePlayer* player = nullptr;

    // Returns false as soon as a stage fails. The pointers are filled in by the scene callback, so
    // they are used only after StartScene has reported success.
    bool Build() {
        ShippedCourse::ResetStores();
        // Set after the reset, so that the reset cannot undo the two tutorial flags.
        SaveData::SetCompletedTutorial(true);
        SaveData::SetCompletedPinataTutorial(true);
        if (!ShippedCourse::Load(false)) return false;
        const bool laid = ShippedCourse::StartScene(engine, "Run", [this](Scene& scene) {
            scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
            controller = scene.CreateGameObject("CsDashmere")->AddComponent<CsDashmere>();
            controller->gameCamera = scene.CreateGameObject("GameCamera")->AddComponent<VirtualCamera>();
            GameObject* pet = scene.CreateGameObject("GamePlayer");
            auto* table = pet->AddComponent<VornCharaceBikeManager>();
            player = pet->AddComponent<GamePlayer>();
            // Player and controller refer to each other; both links are made before the model is
            // created and the game started.
            player->characterBikeManager = table;
            player->dashmereClass = controller;
            controller->gamePlayer = player;
            return controller;
        });
        if (!laid) return false;
        player->CreateCharacterModel(false);
        controller->StartNewGame();
        return engine.RunUntil([] { return TempData::gameState == GameState::Playing; }, 120, Frame);
    }
};

// Ten minutes of running at 1/60 s frames over the streamed course, no hazards: the CPU of the whole
// run and each frame's cost, and the heap allocations of frames in which no cell was added or released.
void BM_TenMinuteRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RunScene>();
        if (!scene->Build()) {
            state.SkipWithError("run did not start");
            return;
        }
        RunFrameMeter frames(TenMinutes);
        state.ResumeTiming();
        // This span also takes in the meter's own bookkeeping around each step, which the
        // per-frame times leave out.
        const double cpuStart = ShippedCourse::ThreadCpuSeconds();
        for (int i = 0; i < TenMinutes; ++i) frames.Step(scene->engine, scene->controller->cells, Frame);
        const double cpu = ShippedCourse::ThreadCpuSeconds() - cpuStart;
        state.PauseTiming();
        frames.Report(state);
        state.counters["run_cpu_s"] = cpu;
        state.counters["distance"] = TempData::distanceThisRun;
        state.counters["steady_allocs_worst"] = static_cast<double>(frames.WorstSteady());
        // Destroyed while timing is still paused; left to the end of the loop body, the teardown
        // would count as run time.
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenMinuteRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// One Engine::Step of an empty scene, for scale.
void BM_EmptySceneStep(benchmark::State& state) {
    Engine engine;
    SceneManager::ClearRegistry();
    SceneManager::Register("Empty", [](Scene&) {});
    SceneManager::LoadScene("Empty");
    // Two steps before the loop keep the first frames after the load out of the measurement.
    engine.Step(Frame);
    engine.Step(Frame);
    for (auto _ : state) engine.Step(Frame);
}
BENCHMARK(BM_EmptySceneStep)->Unit(benchmark::kMicrosecond);
}  // namespace
