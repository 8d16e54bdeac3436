#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RETestPlayRunHost.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/RunSceneBuilder.h"
#include "runner/VornEnvironmentManager.h"

#include "bench/ShippedCourse.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestDataDir.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;
constexpr int FiveMinutes = 60 * 60 * 5;

struct TestScene {
    Engine engine;
    REcsDashmere* controller = nullptr;
    REGamePlayer* player = nullptr;

    ~TestScene() { REMain::ResetForTests(); }

    bool Build() {
        Log::SetMinimumLevel(LogLevel::Error);
        TempData::ResetForTests();
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        Time::ResetForTests();
        REMain::ResetForTests();
        Random::Seed(7);
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
        REMain::IsInTestingMode = true;
        REMain::startingTheme = TempData::currentSubTheme = enCellSubTheme::City1;
        REMain::TestingSpeed = GameConstants::GameplayConstants::MinSpeed();
        if (!ShippedCourse::Load(true)) return false;
        SceneManager::ClearRegistry();
        SceneManager::Register("TestingEnvironment", [this](Scene& scene) {
            scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
            RunSceneBuilder::Controllers kinds;
            kinds.run = [](GameObject& o) -> CsDashmere* { return o.AddComponent<REcsDashmere>(); };
            kinds.pet = [](GameObject& o) -> GamePlayer* { return o.AddComponent<REGamePlayer>(); };
            controller = static_cast<REcsDashmere*>(RunSceneBuilder::BuildMain(scene, kinds));
            controller->host = std::make_shared<RETestPlayRunHost>();
            player = static_cast<REGamePlayer*>(controller->gamePlayer.Get());
            scene.CreateGameObject("RENMenuManager")->AddComponent<RENMenuManager>();
        });
        SceneManager::LoadScene("TestingEnvironment");
        if (!engine.RunUntil([this] { return controller && !controller->cells.empty(); }, 30, Frame)) return false;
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
        std::vector<double> frames;
        frames.reserve(FiveMinutes);
        std::uint64_t steadyAllocations = 0, steadyFrames = 0, allocatingSteadyFrames = 0;
        state.ResumeTiming();
        const double cpuStart = ShippedCourse::ThreadCpuSeconds();
        for (int i = 0; i < FiveMinutes; ++i) {
            TempData::isInvincible = true;
            const auto& cells = scene->controller->cells;
            const std::size_t cellsBefore = cells.size();
            const stCell* firstBefore = cellsBefore ? cells.front().get() : nullptr;
            const stCell* lastBefore = cellsBefore ? cells.back().get() : nullptr;
            const std::size_t instancesBefore = PoolingManager::TotalInstances();
            const std::size_t queuedBefore = TempData::tileSpawnList.size();
            const std::uint64_t allocationsBefore = AllocationCounter::Allocations();
            const auto start = std::chrono::steady_clock::now();
            scene->engine.Step(Frame);
            const auto end = std::chrono::steady_clock::now();
            const std::uint64_t made = AllocationCounter::Allocations() - allocationsBefore;
            frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            const bool courseChanged = cells.size() != cellsBefore || PoolingManager::TotalInstances() != instancesBefore ||
                                       TempData::tileSpawnList.size() != queuedBefore ||
                                       (cells.empty() ? nullptr : cells.front().get()) != firstBefore ||
                                       (cells.empty() ? nullptr : cells.back().get()) != lastBefore;
            if (!courseChanged) {
                ++steadyFrames;
                steadyAllocations += made;
                allocatingSteadyFrames += made ? 1 : 0;
            }
        }
        const double cpu = ShippedCourse::ThreadCpuSeconds() - cpuStart;
        state.PauseTiming();
        std::sort(frames.begin(), frames.end());
        state.counters["run_cpu_s"] = cpu;
        state.counters["frame_median_us"] = frames[frames.size() / 2];
        state.counters["frame_p99_us"] = frames[frames.size() * 99 / 100];
        state.counters["frame_max_us"] = frames.back();
        state.counters["distance"] = TempData::distanceThisRun;
        state.counters["alive"] = scene->player->currentPlayerState != PlayerState::Dead ? 1.0 : 0.0;
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["steady_allocs_per_frame"] =
            steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
        state.counters["steady_frames_allocating"] = static_cast<double>(allocatingSteadyFrames);
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiveMinuteTestRun)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
