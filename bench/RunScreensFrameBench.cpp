#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/FrameRecorder.h"
#include "tests/support/BootedProgram.h"
#include "core/GameState.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuPlay.h"

namespace {

// A run under way with the in-run display up, from a save past the tutorials: the pet under a long
// shield, the magnet's bar running down, the shield icon blinking and the score counting.
bool StartRun(BootedProgram& program) {
    if (!program.InMain()) return false;
    SaveData::SetCompletedTutorial(true);
    SaveData::SetCompletedPinataTutorial(true);
    SaveData::SetCompletedPowerupTutorial(true);
    SaveData::SetShields(3);
    const ScriptHooks::Call* run = ScriptHooks::FindCall("run");
    if (!run || (*run)({"start"}).rejected) return false;
    program.Step(240);
    TempData::invincibilityTimeRemaining = 1.0e5f;
    TempData::magnetTimeRemaining = TempData::magnetTotalTimeRemaining = 1.0e5f;
    TempData::invincibilityCooldown = 1.0e5f;
    program.Step(120);
    return TempData::gameState == GameState::Playing;
}

// The whole frame of a steady run with the display up: its time and heap allocations.
void BM_RunScreensSteadyFrame(benchmark::State& state) {
    BootedProgram program("hoplark-bench-run-screens");
    if (!StartRun(program)) {
        state.SkipWithError("the run did not start");
        return;
    }
    FrameRecorder::MeasureSteps(program.GetEngine(), state);
}
BENCHMARK(BM_RunScreensSteadyFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the display's object switched off: the difference is the display's share.
void BM_RunScreensSteadyFrameWithoutDisplay(benchmark::State& state) {
    BootedProgram program("hoplark-bench-run-screens-off");
    NMenuManager* menus = nullptr;
    if (!StartRun(program) || !(menus = NMenuManager::Manager.Get()) || !menus->menuPlay) {
        state.SkipWithError("the run did not start");
        return;
    }
    menus->menuPlay->gameObject().SetActive(false);
    FrameRecorder::MeasureSteps(program.GetEngine(), state);
}
BENCHMARK(BM_RunScreensSteadyFrameWithoutDisplay)->Unit(benchmark::kMicrosecond);

}  // namespace
