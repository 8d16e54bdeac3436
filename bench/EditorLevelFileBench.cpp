#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "bench/ShippedCourse.h"
#include "editor/RELevelFile.h"
#include "bench/EditorBenchScene.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/Assets.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestDataDir.h"

namespace fs = std::filesystem;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The shipped course copied under new names until the pair is about 10 MB, written by the editor.
const RELevelFile::Documents& TenMegabyteDocuments() {
    static const RELevelFile::Documents documents = [] {
        LogCapture quiet;
        const std::string tilesText = *TextResources::Load("JSON/LevelData/ServerData_tiles");
        const std::string segmentsText = *TextResources::Load("JSON/LevelData/ServerData_segments");
        std::vector<std::shared_ptr<RETileData>> tiles;
        std::vector<RESegmentInstance> segments;
        for (int copy = 0; copy < 128; ++copy) {
            RELevelFile::TilesRead readTiles = RELevelFile::ReadTiles(tilesText, 0.2f);
            RELevelFile::SegmentsRead readSegments = RELevelFile::ReadSegments(segmentsText, readTiles.tiles);
            for (const auto& tile : readTiles.tiles) {
                tile->Name += " #" + std::to_string(copy);
                tiles.push_back(tile);
            }
            for (RESegmentInstance& segment : readSegments.segments) {
                segment.Name += " #" + std::to_string(copy);
                segments.push_back(std::move(segment));
            }
        }
        std::string error;
        return *RELevelFile::BuildDocuments(tiles, segments, error);
    }();
    return documents;
}

// What the designer waits through: the frames from the request to the job's end.
struct FrameFigures {
    double frameThreadSeconds = 0;
    double worstFrameSeconds = 0;
    std::uint64_t allocations = 0;
    int frames = 0;
};

// The editor on a level folder holding the 10 MB pair "Bench".
struct LevelRig {
    LevelRig() {
        Log::SetMinimumLevel(LogLevel::Error);
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        const RELevelFile::Documents& documents = TenMegabyteDocuments();
        Assets::ResetForTests();
        REMain::ResetForTests();
        folder = fs::temp_directory_path() / ("hoplark-bench-editor-level-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "levels");
        Device::SetPersistentDataPath(folder);
        RELevelFile::WritePair((folder / "levels").string(), "Bench", documents);
        // As in the window: the file work runs on a worker while frames go on.
        REMain::jobsInBackground = true;
        main = EditorBenchScene::Open(engine, (folder / "levels").string(), Frame);
    }
    ~LevelRig() {
        REMain::ResetForTests();
        Assets::ResetForTests();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Queues `request` as the GUI does, then steps frames at 60 a second until it has run, its file
    // job has been taken and the records it dropped are freed.
    FrameFigures Frames(const std::function<void()>& request) {
        if (request) main->PendingGUIOperations.push_back(request);
        FrameFigures figures;
        while (!main->PendingGUIOperations.empty() || main->JobRunning() || main->DroppedJobs() > 0 || figures.frames == 0) {
            const std::uint64_t allocationsBefore = AllocationCounter::ThreadAllocations();
            const auto start = std::chrono::steady_clock::now();
            engine.Step(Frame);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            figures.frameThreadSeconds += seconds;
            figures.worstFrameSeconds = std::max(figures.worstFrameSeconds, seconds);
            figures.allocations += AllocationCounter::ThreadAllocations() - allocationsBefore;
            ++figures.frames;
        }
        return figures;
    }

    Engine engine;
    fs::path folder;
    REMain* main = nullptr;
};

void Report(benchmark::State& state, const FrameFigures& total, double worst) {
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_thread_ms"] = total.frameThreadSeconds * 1e3 / n;
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["allocations"] = static_cast<double>(total.allocations) / n;
    state.counters["frames"] = total.frames / n;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TenMegabyteDocuments().segments.size() + TenMegabyteDocuments().tiles.size()));
}

FrameFigures Add(FrameFigures sum, const FrameFigures& one) {
    sum.frameThreadSeconds += one.frameThreadSeconds;
    sum.allocations += one.allocations;
    sum.frames += one.frames;
    return sum;
}

// Each iteration: `prepare`, then `request` queued as the GUI does and the frames stepped until it
// ran; `failed` says whether it did what it should.
void MeasureRequest(benchmark::State& state, LevelRig& rig, const std::function<void()>& prepare,
                    const std::function<void()>& request, const std::function<bool()>& failed) {
    rig.Frames({});  // Start opens the pair once.
    FrameFigures total;
    double worst = 0;
    for (auto _ : state) {
        prepare();
        FrameFigures one = rig.Frames(request);
        if (failed()) state.SkipWithError("the request failed");
        worst = std::max(worst, one.worstFrameSeconds);
        total = Add(total, one);
    }
    Report(state, total, worst);
}

// The Load button on a 10 MB pair with nothing unsaved: the unsaved-changes check, then the open.
void BM_EditorOpen_TenMegabytes(benchmark::State& state) {
    LevelRig rig;
    MeasureRequest(
        state, rig, [] {},
        [&rig] { rig.main->LoadLevel(); },
        [&rig] { return rig.main->masterTiles.empty() || !rig.main->dialogs.empty(); });
}

// The designer's save of the opened 10 MB pair (each file and its backup flushed to disk), after an edit.
void BM_EditorSave_TenMegabytes(benchmark::State& state) {
    LevelRig rig;
    MeasureRequest(
        state, rig, [&rig] { rig.main->masterSegments.front()->MaxPolyCount += 1; }, [&rig] { rig.main->Save(false); },
        [&rig] { return rig.main->HasUnsavedChanges() || !rig.main->dialogs.empty(); });
}

// The phases on their own, for where the time goes.
void BM_EditorPhase_TenMegabytes(benchmark::State& state) {
    LevelRig rig;
    rig.Frames({});
    // Each phase within its call.
    REMain::jobsInBackground = false;
    const RELevelFile::Documents& documents = TenMegabyteDocuments();
    const std::string folder = (rig.folder / "levels").string();
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(rig.main->RecordsStamp()); break;
        case 1: {
            std::string error;
            benchmark::DoNotOptimize(rig.main->BuildCurrentDocuments(error));
            break;
        }
        case 2: benchmark::DoNotOptimize(RELevelFile::WritePair(folder, "Phase", documents)); break;
        case 3: benchmark::DoNotOptimize(RELevelFile::ReadTiles(documents.tiles, 0.2f)); break;
        case 4: benchmark::DoNotOptimize(rig.main->LoadDocuments(documents.segments, documents.tiles, "bench")); break;
        case 5: {
            // The free of a read level's tiles: each coin record leaves the coin-settings notice.
            state.PauseTiming();
            RELevelFile::TilesRead read = RELevelFile::ReadTiles(documents.tiles, 0.2f);
            state.counters["coin_listeners"] = static_cast<double>(RESettings::OnCoinSettingsChanged().ListenerCount());
            state.ResumeTiming();
            read.tiles.clear();
            break;
        }
        }
    }
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_EditorOpen_TenMegabytes)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min)->ComputeStatistics("max", Max);
BENCHMARK(BM_EditorPhase_TenMegabytes)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSave_TenMegabytes)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min)->ComputeStatistics("max", Max);
