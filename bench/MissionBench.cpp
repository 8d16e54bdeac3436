#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "events/Mission.h"

namespace {
// One distance step of a run on a new game: a report that counts for slot B and completes nothing.
void BM_AddProgressToMissions(benchmark::State& state) {
    Engine engine;
    PlayerPrefs::ResetForTests();
    TempData::ResetForTests();
    SaveData::ResetForTests();
    Mission::ResetForTests();
    TempData::loadedCloudSave = true;
    Mission::LoadAll();
    Mission::UpdateCurrentMissionSet();
    AllocationCounter::Scope scope;
    for (auto _ : state) {
        Mission::AddProgressToMissions(MissionType::RunDistance, 0.0f);
        Mission::AddProgressToMissions(MissionType::Jumps, 1.0f);
    }
    state.counters["allocations/call"] =
        benchmark::Counter(static_cast<double>(scope.Allocations()), benchmark::Counter::kAvgIterations);
    Mission::ResetForTests();
}
BENCHMARK(BM_AddProgressToMissions);
}  // namespace
