/*
 * Runs the editor's test play for five simulated minutes on the shipped course and reports its CPU
 * time, frame costs and allocations. TestScene resets the shared state, builds the scene with the
 * test-play controllers and starts the run; the benchmark then steps it one frame at a time
 * through RunFrameMeter. Set-up, reporting and teardown happen while the benchmark's timer is
 * paused.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RETestPlayRunHost.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "runner/PoolingManager.h"
#include "runner/RunSceneBuilder.h"

#include "bench/RunFrameMeter.h"
#include "bench/ShippedCourse.h"

namespace {
using ShippedCourse::Frame;
// A count of frames, not seconds: 60 frames x 60 seconds x 5 minutes = 18000 steps of 1/60 s.
constexpr int FiveMinutes = 60 * 60 * 5;

struct TestScene {
    Engine engine;
    REcsDashmere* controller = nullptr;
    REGamePlayer* player = nullptr;

    // This body runs before the members are destroyed, so REMain is reset while the engine still
    // exists.
    ~TestScene() { REMain::ResetForTests(); }

    // Returns false as soon as a stage fails, and the benchmark then skips with an error. The
    // resets come first because they would otherwise follow, and could undo, the settings made
    // below.
    bool Build() {
        ShippedCourse::ResetStores();
        REMain::ResetForTests();
        REMain::IsInTestingMode = true;
        REMain::startingTheme = TempData::currentSubTheme = enCellSubTheme::City1;
        REMain::TestingSpeed = GameConstants::GameplayConstants::MinSpeed();
        if (!ShippedCourse::Load(true)) return false;
        // The registered builder captures this, so the TestScene must stay at one address while
        // the scene can still be built; the benchmark keeps it on the heap for the whole run.
        const bool laid = ShippedCourse::StartScene(engine, "TestingEnvironment", [this](Scene& scene) {
            scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
            RunSceneBuilder::Controllers kinds;
            kinds.run = [](GameObject& o) -> CsDashmere* { return o.AddComponent<REcsDashmere>(); };
            kinds.pet = [](GameObject& o) -> GamePlayer* { return o.AddComponent<REGamePlayer>(); };
            // The downcasts here and for the pet rely on the two factories above, which make the
            // test-play types; changing a factory means changing its cast.
            controller = static_cast<REcsDashmere*>(RunSceneBuilder::BuildMain(scene, kinds));
            controller->host = std::make_shared<RETestPlayRunHost>();
            player = static_cast<REGamePlayer*>(controller->gamePlayer.Get());
            scene.CreateGameObject("RENMenuManager")->AddComponent<RENMenuManager>();
            return controller;
        });
        if (!laid) return false;
        RENMenuManager* menus = RENMenuManager::Manager.Get();
        if (!menus) return false;
        menus->PlayGame();
        if (TempData::gameState != GameState::Playing) return false;
        // The course's hazards are the hazards bench's; this one measures the run itself.
        player->waterproof = true;
        return engine.RunUntil([this] { return player->playerObject.Get() != nullptr; }, 30, Frame);
    }
};

// Five minutes of a test run at 1/60 s frames over the streamed course at the testing speed: the CPU
// of the run, each frame's cost, and the heap allocations of frames in which no cell changed.
void BM_FiveMinuteTestRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<TestScene>();
        if (!scene->Build()) {
            state.SkipWithError("test run did not start");
            return;
        }
        RunFrameMeter frames(FiveMinutes);
        state.ResumeTiming();
        const double cpuStart = ShippedCourse::ThreadCpuSeconds();
        for (int i = 0; i < FiveMinutes; ++i) {
            // Set again before every step, so each frame starts invincible even if the step before
            // cleared the flag.
            TempData::isInvincible = true;
            frames.Step(scene->engine, scene->controller->cells, Frame);
        }
        const double cpu = ShippedCourse::ThreadCpuSeconds() - cpuStart;
        state.PauseTiming();
        frames.Report(state);
        state.counters["run_cpu_s"] = cpu;
        state.counters["distance"] = TempData::distanceThisRun;
        // A 0 here means the pet was dead at the end, so the figures may not describe a full five
        // minutes of running.
        state.counters["alive"] = scene->player->currentPlayerState != PlayerState::Dead ? 1.0 : 0.0;
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiveMinuteTestRun)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
