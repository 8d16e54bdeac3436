#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "tests/support/AllocationCounter.h"
#include "tests/support/AllocationTrace.h"
#include "bench/EditorBenchScene.h"
#include "editor/REMain.h"
#include "editor/RESegmentInstance.h"
#include "editor/RETileInstance.h"
#include "engine/Assets.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "tests/support/TestDataDir.h"

namespace fs = std::filesystem;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// An editor controller in an empty scene, on a level folder of its own (the built-in course).
struct EditorRig {
    EditorRig() {
        Log::SetMinimumLevel(LogLevel::Error);
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        REMain::ResetForTests();
        folder = fs::temp_directory_path() / "hoplark-bench-editor-workspace";
        fs::remove_all(folder);
        fs::create_directories(folder);
        Device::SetPersistentDataPath(folder);
        main = EditorBenchScene::Open(engine, (folder / "levels").string(), Frame);
        engine.Step(Frame);
    }
    ~EditorRig() {
        REMain::ResetForTests();
        Assets::ResetForTests();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A tile record with an obstacle, a coin set and a power-up.
    std::shared_ptr<RETileData> FullTile(const std::string& name) {
        auto tile = std::make_shared<RETileData>();
        tile->Name = name;
        tile->SetType(EnCellType::Run);
        tile->CreateNewObstacle();
        tile->CreateNewCoinSet();
        tile->CreateNewPowerup();
        main->masterTiles.push_back(tile);
        return tile;
    }

    std::shared_ptr<RESegmentInstance> NewSegment(const std::string& name, int tiles, bool inWorkspace) {
        auto segment = std::make_shared<RESegmentInstance>();
        segment->Name = name;
        for (int k = 0; k < tiles; ++k) segment->tiles.push_back(FullTile(name + "/" + std::to_string(k)));
        main->masterSegments.push_back(segment);
        if (inWorkspace) main->AddToWorkspace(segment);
        return segment;
    }

    Engine engine;
    fs::path folder;
    REMain* main = nullptr;
};

// One editor frame (update, recorded GUI pass, the selection's lines) with `range(0)` workspace
// segments of 10 tiles, each with an obstacle, a coin set and a power-up; one segment expanded
// and one tile selected (0: the empty workspace, for comparison). Counts allocations per steady
// frame.
void BM_EditorWorkspaceFrame(benchmark::State& state) {
    EditorRig rig;
    const int segments = static_cast<int>(state.range(0));
    for (int i = 0; i < segments; ++i) rig.NewSegment("Segment" + std::to_string(i), 10, true);
    rig.main->UnselectAllObjects();
    if (segments > 3) {
        rig.main->workspaceSegments[3]->expanded = true;
        rig.main->SetSelectedHeirarchyObject(rig.main->workspaceSegments[3]->tileObjects[4].get());
    }
    for (int i = 0; i < 10; ++i) rig.engine.Step(Frame);
    AllocationCounter::Scope scope;
    for (auto _ : state) rig.engine.Step(Frame);
    state.counters["allocs/frame"] = static_cast<double>(scope.Allocations()) /
                                     static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["lines"] = static_cast<double>(rig.main->objectLinesLastFrame);
    // The recorded GUI pass alone (rows, inspector, windows).
    AllocationCounter::Scope pass;
    rig.main->OnGUI({640, 400});
    state.counters["allocs/gui-pass"] = static_cast<double>(pass.Allocations());
    // HOPLARK_ALLOC_TRACE=1: where a steady frame allocates.
    if (AllocationTrace::SteadyFrames() && segments > 0) {
        AllocationTrace trace;
        trace.Start();
        rig.engine.Step(Frame);
        trace.EndFrame(true);
        trace.Stop();
        trace.Report(std::cerr, 12);
    }
}
BENCHMARK(BM_EditorWorkspaceFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// Adding a 50-tile segment to the workspace: every tile's model and children loaded at once.
void BM_EditorAdd50TileSegment(benchmark::State& state) {
    EditorRig rig;
    std::shared_ptr<RESegmentInstance> segment = rig.NewSegment("Long", 50, false);
    for (auto _ : state) {
        rig.main->AddToWorkspace(segment);
        benchmark::DoNotOptimize(segment->GetPolyCountIncludingChildren());
        state.PauseTiming();
        rig.main->RemoveFromWorkspace(segment.get());
        rig.engine.Step(Frame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorAdd50TileSegment)->Unit(benchmark::kMillisecond);

// A coin-set edit reaching 10 views: one tile record in 10 workspace segments.
void BM_EditorCoinSetEditTenViews(benchmark::State& state) {
    EditorRig rig;
    std::shared_ptr<RETileData> shared = rig.FullTile("Shared");
    for (int i = 0; i < 10; ++i) {
        auto segment = std::make_shared<RESegmentInstance>();
        segment->Name = "View" + std::to_string(i);
        segment->tiles.push_back(shared);
        rig.main->masterSegments.push_back(segment);
        rig.main->AddToWorkspace(segment);
    }
    rig.engine.Step(Frame);
    RECoinSetData& set = *shared->CoinSetData[0];
    float x = 0.0f;
    for (auto _ : state) {
        x = x == 0.0f ? 1.5f : 0.0f;
        set.SetPosition({x, 0.5f, 4.0f});
    }
    state.counters["views"] = static_cast<double>(shared->SubscribedTiles.size());
}
BENCHMARK(BM_EditorCoinSetEditTenViews)->Unit(benchmark::kMicrosecond);

}  // namespace
