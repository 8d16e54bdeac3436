#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "runner/CsDashmere.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornEnvironmentManager.h"
#include "tests/support/TestDataDir.h"

namespace {

// A city table of `count` one-tile segments, every one locked for a minute.
void LockedCity(int count) {
    TempData::ResetForTests();
    HXSegmentManager::ResetForTests();
    auto tile = std::make_shared<KVTile>();
    tile->type = EnCellType::Run;
    for (int i = 0; i < count; ++i) {
        auto segment = std::make_shared<HXSegment>();
        segment->name = "s" + std::to_string(i);
        segment->definitions.push_back(tile);
        segment->LockSegmentForTime(60.0f, 0.0f);
        TempData::segments[SegmentSpawnLoc::City].push_back(segment);
    }
    TempData::currentSubTheme = enCellSubTheme::City1;
}

// One choice with every segment locked: the full 1000 attempts.
void BM_AddSegmentsAllLocked(benchmark::State& state) {
    LockedCity(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(HXSegmentManager::AddSegments(1));
    TempData::ResetForTests();
}
BENCHMARK(BM_AddSegmentsAllLocked)->Arg(3)->Arg(50);

// What one streaming pass used to spend with every segment locked: a choice per top-up round,
// 100 rounds. The pass now stops after the first round that queued nothing.
void BM_TopUpAllLockedHundredRounds(benchmark::State& state) {
    LockedCity(3);
    for (auto _ : state)
        for (int round = 0; round < 100; ++round) benchmark::DoNotOptimize(HXSegmentManager::AddSegments(1));
    TempData::ResetForTests();
}
BENCHMARK(BM_TopUpAllLockedHundredRounds);

// The whole course dropped and laid again from the shipped tables with the tile models already
// in the pool (a portal or revive rebuild): release, start cell, top-up, append, populate.
void BM_ForcedRebuild(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Assets::ResetForTests();
    Engine engine;
    Random::Seed(1);
    TempData::ResetForTests();
    HXSegmentManager::ResetForTests();
    VornEnvironmentManager::Instance().Initialise();
    {
        const std::string tiles = *TextResources::Load("JSON/LevelData/ServerData_tiles");
        const std::string segments = *TextResources::Load("JSON/LevelData/ServerData_segments");
        KVTileParseResult t = KVTileLoader::LoadNonStatic(tiles);
        KVSegmentParseResult s = KVSegmentLoader::LoadNonStatic(segments, t.tiles, false);
        TempData::dict = std::move(t.tiles);
        TempData::segments = std::move(s.segments);
        TempData::tilesLoaded = true;
    }
    SceneManager::Register("RebuildBench", [](Scene& scene) {
        scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
        scene.CreateGameObject("CsDashmere")->AddComponent<CsDashmere>();
    });
    SceneManager::LoadScene("RebuildBench");
    engine.Step(1.0f / 60.0f);
    CsDashmere& controller = *CsDashmere::Instance;
    controller.StartRoutine(controller.CreateCells());
    TempData::playerCurrentCell = controller.cells.front();
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);  // the tile templates arrive
    for (auto _ : state) {
        controller.DestroyAllCells();
        TempData::playerCurrentCell.reset();
        controller.StartRoutine(controller.CreateCells());
        benchmark::DoNotOptimize(controller.cells.size());
    }
    state.counters["cells"] = static_cast<double>(controller.cells.size());
    std::size_t modelled = 0;
    for (const auto& cell : controller.cells) modelled += cell->cellModel ? 1 : 0;
    state.counters["models"] = static_cast<double>(modelled);
    controller.DestroyAllCells();
    TempData::ResetForTests();
    Assets::ResetForTests();
}
BENCHMARK(BM_ForcedRebuild);

}  // namespace
