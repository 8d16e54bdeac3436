#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "engine/VirtualCamera.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"
#include "runner/VornEnvironmentManager.h"

#include "bench/ShippedCourse.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestDataDir.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;
constexpr int TenMinutes = 60 * 60 * 10;

struct RunScene {
    Engine engine;
    CsDashmere* controller = nullptr;
    GamePlayer* player = nullptr;

    bool Build() {
        Log::SetMinimumLevel(LogLevel::Error);
        TempData::ResetForTests();
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        Time::ResetForTests();
        Random::Seed(7);
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
        SaveData::SetCompletedTutorial(true);
        SaveData::SetCompletedPinataTutorial(true);
        if (!ShippedCourse::Load(false)) return false;
        SceneManager::ClearRegistry();
        SceneManager::Register("Run", [this](Scene& scene) {
            scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
            controller = scene.CreateGameObject("CsDashmere")->AddComponent<CsDashmere>();
            controller->gameCamera = scene.CreateGameObject("GameCamera")->AddComponent<VirtualCamera>();
            GameObject* pet = scene.CreateGameObject("GamePlayer");
            auto* table = pet->AddComponent<VornCharaceBikeManager>();
            player = pet->AddComponent<GamePlayer>();
            player->characterBikeManager = table;
            player->dashmereClass = controller;
            controller->gamePlayer = player;
        });
        SceneManager::LoadScene("Run");
        if (!engine.RunUntil([this] { return controller && !controller->cells.empty(); }, 30, Frame)) return false;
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
        std::vector<double> frames;
        frames.reserve(TenMinutes);
        std::uint64_t steadyAllocations = 0, steadyFrames = 0, allocatingSteadyFrames = 0, worstSteady = 0;
        state.ResumeTiming();
        const double cpuStart = ShippedCourse::ThreadCpuSeconds();
        for (int i = 0; i < TenMinutes; ++i) {
            const std::size_t cellsBefore = scene->controller->cells.size();
            const stCell* firstBefore = cellsBefore ? scene->controller->cells.front().get() : nullptr;
            const stCell* lastBefore = cellsBefore ? scene->controller->cells.back().get() : nullptr;
            const std::size_t instancesBefore = PoolingManager::TotalInstances();
            const std::size_t queuedBefore = TempData::tileSpawnList.size();
            const std::uint64_t allocationsBefore = AllocationCounter::Allocations();
            const auto start = std::chrono::steady_clock::now();
            scene->engine.Step(Frame);
            const auto end = std::chrono::steady_clock::now();
            const std::uint64_t made = AllocationCounter::Allocations() - allocationsBefore;
            frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            const auto& cells = scene->controller->cells;
            // Frames that plan, add or release cells, or receive their models, are the course's, not
            // the steady run's.
            const bool courseChanged = cells.size() != cellsBefore || PoolingManager::TotalInstances() != instancesBefore ||
                                       TempData::tileSpawnList.size() != queuedBefore ||
                                       (cells.empty() ? nullptr : cells.front().get()) != firstBefore ||
                                       (cells.empty() ? nullptr : cells.back().get()) != lastBefore;
            if (!courseChanged) {
                ++steadyFrames;
                steadyAllocations += made;
                allocatingSteadyFrames += made ? 1 : 0;
                worstSteady = std::max(worstSteady, made);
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
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["steady_allocs_per_frame"] =
            steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
        state.counters["steady_frames_allocating"] = static_cast<double>(allocatingSteadyFrames);
        state.counters["steady_allocs_worst"] = static_cast<double>(worstSteady);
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
    engine.Step(Frame);
    engine.Step(Frame);
    for (auto _ : state) engine.Step(Frame);
}
BENCHMARK(BM_EmptySceneStep)->Unit(benchmark::kMicrosecond);
}  // namespace
