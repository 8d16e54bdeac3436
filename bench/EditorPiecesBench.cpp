#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "editor/RECoinSetInstance.h"
#include "editor/REObstacleInstance.h"
#include "editor/RETileData.h"
#include "editor/RETileInstance.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RecordingGui.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/WorldLines.h"
#include "tests/support/TestDataDir.h"

namespace {

// An empty running scene over the shipped data.
void StartScene(Engine& engine) {
    Log::SetMinimumLevel(LogLevel::Error);
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Assets::ResetForTests();
    SceneManager::ClearRegistry();
    SceneManager::Register("PiecesBench", [](Scene&) {});
    SceneManager::LoadScene("PiecesBench");
    engine.Step(1.0f / 60);
}

// A straight tile's record.
std::shared_ptr<RETileData> RunTile() {
    auto record = std::make_shared<RETileData>();
    record->SetType(EnCellType::Run);
    return record;
}

// One tile record shown by `views` tile objects in the scene, with one coin set.
std::vector<std::shared_ptr<RETileInstance>> Views(const std::shared_ptr<RETileData>& record, int views) {
    std::vector<std::shared_ptr<RETileInstance>> out;
    for (int i = 0; i < views; ++i) {
        out.push_back(std::make_shared<RETileInstance>(record));
        out.back()->AddToScene(nullptr, Vector3{79.98f * static_cast<float>(i), 0, 0});
    }
    return out;
}

// A coin set's lane offset edited once, reaching the coin-set objects of 10 views of its tile
// (every coin model re-placed).
void BM_CoinSetOffsetEditTenViews(benchmark::State& state) {
    Engine engine;
    StartScene(engine);
    auto record = RunTile();
    RECoinSetData& set = record->CreateNewCoinSet();
    auto views = Views(record, 10);
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset == 0.0f ? 1.0f : 0.0f;
        set.SetXOffset(offset);
        benchmark::DoNotOptimize(set.CoinPositions().data());
    }
}
BENCHMARK(BM_CoinSetOffsetEditTenViews)->Unit(benchmark::kMicrosecond);

// A coin set's coin count edited once: the coin models made again in 10 views, and the frame
// that frees the old ones.
void BM_CoinSetCountEditTenViews(benchmark::State& state) {
    Engine engine;
    StartScene(engine);
    auto record = RunTile();
    RECoinSetData& set = record->CreateNewCoinSet();
    auto views = Views(record, 10);
    int count = 0;
    for (auto _ : state) {
        count = count == 0 ? 2 : 0;
        set.SetCoinNumOffset(count);
        engine.Step(1.0f / 60);
    }
}
BENCHMARK(BM_CoinSetCountEditTenViews)->Unit(benchmark::kMicrosecond);

// The selected obstacle's share of a steady editor frame, its nodes apart (marker, node line and
// bounds box) and a coin set on it: keyboard pass without keys, gizmo lines, a recorded
// inspector pass. Reports the heap allocations per frame.
void BM_SelectedObstacleSteadyFrame(benchmark::State& state) {
    Engine engine;
    StartScene(engine);
    auto record = RunTile();
    REObstacleData& obstacle = record->CreateNewObstacle();
    obstacle.SetEndPosition({0, 0, 4});
    obstacle.CreateNewCoinSet();
    record->CreateNewPowerup();
    auto views = Views(record, 1);
    auto* object = static_cast<REObstacleInstance*>(views[0]->editorObstacles.at(0).object.get());
    RecordingGui gui;
    auto frame = [&] {
        object->Update(1.0f / 60);
        WorldLines::Clear();
        object->OnPostRender();
        gui.BeginPass();
        object->DrawInspectorWindow(gui, Vector2{});
        gui.EndPass();
    };
    for (int i = 0; i < 3; ++i) frame();  // marker made, storage grown
    std::uint64_t allocations = 0;
    std::uint64_t sceneAllocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        AllocationCounter::Scope scope;
        frame();
        allocations += scope.Allocations();
        // The keyboard and gizmo passes alone: the recording GUI keeps texts of its own.
        AllocationCounter::Scope scene;
        object->Update(1.0f / 60);
        WorldLines::Clear();
        object->OnPostRender();
        sceneAllocations += scene.Allocations();
        ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    state.counters["scene allocs/frame"] = static_cast<double>(sceneAllocations) / n;
}
BENCHMARK(BM_SelectedObstacleSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
