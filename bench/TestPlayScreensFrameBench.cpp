#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "tests/support/AllocationCounter.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RETestScreensBuilder.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TestResets.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The test run's display alone, its every-frame step on a steady run: the score counting, the coins,
// shields blinking and two power-up bars running down, so the bar sort and the texts are redone each
// frame. Its time and heap allocations (0 expected: the texts and the sort reuse their storage).
void BM_TestPlayRunDisplayFrame(benchmark::State& state) {
    TestResets::RunAll();
    PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
    Engine engine;
    SceneManager::ClearRegistry();
    SceneManager::Register("Bench", [](Scene& scene) { RETestScreensBuilder::Build(scene); });
    SceneManager::LoadScene("Bench");
    engine.RunUntil([] { return RENMenuManager::Manager.Get() != nullptr; }, 10, Frame);
    engine.Step(Frame);
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    REMenuPlay* play = menus ? menus->reMenuPlay.Get() : nullptr;
    if (!play) {
        state.SkipWithError("the test screens were not built");
        return;
    }
    TempData::deltaTime = Frame;
    menus->PlayGame();
    engine.Step(Frame);
    SaveData::SetShields(3);
    TempData::magnetTimeRemaining = TempData::magnetTotalTimeRemaining = 1.0e5f;
    TempData::scoreMultiplierTimeRemaining = TempData::scoreMultiplierTotalTimeRemaining = 5.0e4f;
    TempData::invincibilityCooldown = 1.0e5f;
    std::uint64_t frames = 0;
    AllocationCounter::Scope scope;
    for (auto _ : state) {
        TempData::scoreThisRun += 7.0f;
        TempData::magnetTimeRemaining -= Frame;
        TempData::scoreMultiplierTimeRemaining -= 3.0f * Frame;
        TempData::invincibilityCooldown -= Frame;
        play->Frame();
        ++frames;
    }
    const auto allocations = static_cast<double>(scope.Allocations());
    state.counters["allocs/frame"] = allocations / static_cast<double>(frames);
    TestResets::RunAll();
}
BENCHMARK(BM_TestPlayRunDisplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
