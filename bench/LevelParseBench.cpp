/*
 * Compares ways of reading a course held as two JSON texts, and times the editor's open, save,
 * unsaved-changes check and tile import. The texts come from the test data as shipped, or
 * multiplied by reading them with the editor and writing them back out under new names. Each size
 * is built on first use and kept, and thin BM_ functions pair a size with a shared measuring
 * function. The save and check benchmarks also go through REMain's static session, which they set
 * up before use and reset afterwards.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "editor/RELevelFile.h"
#include "editor/REMain.h"
#include "engine/Device.h"
#include "engine/KVLevelDocument.h"
#include "engine/Log.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "tests/support/TestDataDir.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Pair {
    std::string tiles;
    std::string segments;
};

// The static is filled on the first call and reused after that. The benchmark library may call a
// benchmark function several times while it settles on an iteration count, and the files are not
// read again for it.
const Pair& ShippedPair() {
    static const Pair pair{ReadFile(std::string(HOPLARK_TEST_DATA_DIR) + "/JSON/LevelData/ServerData_tiles.json"),
                           ReadFile(std::string(HOPLARK_TEST_DATA_DIR) + "/JSON/LevelData/ServerData_segments.json")};
    return pair;
}

// The shipped course `copies` times over: every tile and segment copied under new names, written by
// the editor's writer.
Pair CopiedPair(int copies) {
    {
        LogCapture quiet;
        std::vector<std::shared_ptr<RETileData>> allTiles;
        std::vector<RESegmentInstance> allSegments;
        for (int copy = 0; copy < copies; ++copy) {
            // Each copy reads the pair again: records are not copyable.
            RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(ShippedPair().tiles, 0.2f);
            // Segments are read against the tiles of their own copy, before the loop below renames
            // those tiles.
            RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(ShippedPair().segments, tiles.tiles);
            for (const auto& tile : tiles.tiles) {
                // The suffix keeps names distinct between copies: a tile named A becomes A #0, A
                // #1 and so on, the first copy included.
                tile->Name += " #" + std::to_string(copy);
                allTiles.push_back(tile);
            }
            for (RESegmentInstance& segment : segments.segments) {
                segment.Name += " #" + std::to_string(copy);
                allSegments.push_back(std::move(segment));
            }
        }
        std::string error;
        std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments(allTiles, allSegments, error);
        return Pair{docs->tiles, docs->segments};
    }
}

const Pair& TenfoldPair() {
    static const Pair pair = CopiedPair(10);
    return pair;
}

// A pair of about 10 MB, as a large course the editor opens.
const Pair& TenMegabytePair() {
    static const Pair pair = CopiedPair(128);
    return pair;
}

void ParseWithLoaders(benchmark::State& state, const Pair& pair) {
    for (auto _ : state) {
        KVTileParseResult tiles = KVTileLoader::LoadNonStatic(pair.tiles);
        // The segment loader takes the tiles just parsed, so the tile text has to be loaded first.
        KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(pair.segments, tiles.tiles, false);
        if (tiles.error || segments.error) state.SkipWithError("the course does not load");
        benchmark::DoNotOptimize(segments);
    }
    // Both texts count on every iteration. The other two parse functions use the same sum, so
    // their bytes per second can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pair.tiles.size() + pair.segments.size()));
}

// The JSON parse alone, for comparison: what the loaders add is the conversion and the checks.
void ParseBareJson(benchmark::State& state, const Pair& pair) {
    // Both trees are also destroyed inside the loop, so freeing them is part of the time.
    for (auto _ : state) {
        nlohmann::json tiles = nlohmann::json::parse(pair.tiles);
        nlohmann::json segments = nlohmann::json::parse(pair.segments);
        benchmark::DoNotOptimize(tiles);
        benchmark::DoNotOptimize(segments);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pair.tiles.size() + pair.segments.size()));
}

// The fast parse alone, for comparison with the loaders and the library's parse.
void ParseLevelDocuments(benchmark::State& state, const Pair& pair) {
    // These live outside the loop, so every iteration parses into the same two objects, unlike the
    // fresh results of the other two functions.
    KVLevelDocument tiles;
    KVLevelDocument segments;
    for (auto _ : state) {
        if (!tiles.ParseFast(pair.tiles) || !segments.ParseFast(pair.segments)) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(tiles.Root());
        benchmark::DoNotOptimize(segments.Root());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pair.tiles.size() + pair.segments.size()));
}

// The editor on the pair: reading it into new lists, then the designer's save (each file and its
// backup flushed to disk, the folder flushed) into a scratch level folder.
void EditorOpenAndSave(benchmark::State& state, const Pair& pair) {
    LogCapture quiet;
    // The process id keeps two runs at the same time out of each other's folder, which is deleted
    // at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hoplark-editor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Device::SetPersistentDataPath(folder);
    REMain::SelectLevel((folder / "levels").string(), "Bench");
    REMain main;
    for (auto _ : state) {
        if (!main.LoadDocuments(pair.segments, pair.tiles, "bench")) state.SkipWithError("the course does not read");
        // The session is brought up to date before each save: the baseline from the records just
        // loaded, the stamps from the files as they stand on disk. From the second iteration on,
        // those are the files the previous save wrote.
        REMain::session.baseline = main.RecordsStamp();
        REMain::session.segmentsStamp = REFileStamp::Of(folder / "levels" / "Bench_segments.json", REMain::MaxFileBytes);
        REMain::session.tilesStamp = REFileStamp::Of(folder / "levels" / "Bench_tiles.json", REMain::MaxFileBytes);
        if (!main.Save(false)) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
    // The session is static and outlives main, so it is put back to its defaults for the next
    // benchmark.
    REMain::session = REEditorSession{};
}

// The unsaved-changes check: the records hashed and compared with the last written.
void EditorUnsavedCheck(benchmark::State& state, const Pair& pair) {
    LogCapture quiet;
    REMain main;
    main.LoadDocuments(pair.segments, pair.tiles, "bench");
    // The baseline is the stamp of these same records, so the check runs on an unedited course.
    REMain::session.baseline = main.RecordsStamp();
    for (auto _ : state) benchmark::DoNotOptimize(main.HasUnsavedChanges());
    REMain::session = REEditorSession{};
}

// 1,000 new tiles merged into a list of 1,000, with the safety copy the import writes.
void BM_EditorImport_1000Into1000(benchmark::State& state) {
    LogCapture quiet;
    auto tiles = [](const char* prefix) {
        std::string text = "{\"FileName\":\"TileDataFile\",\"Tiles\":[";
        // The comma goes before each entry except the first. With prefix Old the names run from
        // Old0 to Old999.
        for (int i = 0; i < 1000; ++i)
            text += std::string(i ? "," : "") + "{\"Name\":\"" + prefix + std::to_string(i) + "\",\"Type\":\"Run\"}";
        return text + "]}";
    };
    const std::string existing = tiles("Old");
    const std::string incoming = tiles("New");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hoplark-import-bench-" + std::to_string(::getpid()));
    Device::SetPersistentDataPath(folder);
    for (auto _ : state) {
        // Loading the 1,000 old tiles is kept out of the time. The editor is new each iteration
        // because an import leaves its list at 2,000.
        state.PauseTiming();
        REMain main;
        main.LoadDocuments("{\"Segments\":[]}", existing, "bench");
        state.ResumeTiming();
        main.ImportTiles(incoming, false);
        // Old and New names never coincide, so 1,000 + 1,000 tiles must remain.
        if (main.masterTiles.size() != 2000) state.SkipWithError("the import did not merge");
    }
    std::filesystem::remove_all(folder);
}

// The pair is an argument, so its first-time construction is over before the timed loop starts.
void BM_EditorOpenSave_ShippedCourse(benchmark::State& state) { EditorOpenAndSave(state, ShippedPair()); }
void BM_EditorOpenSave_TenfoldCourse(benchmark::State& state) { EditorOpenAndSave(state, TenfoldPair()); }
void BM_EditorUnsavedCheck_ShippedCourse(benchmark::State& state) { EditorUnsavedCheck(state, ShippedPair()); }
void BM_EditorUnsavedCheck_TenfoldCourse(benchmark::State& state) { EditorUnsavedCheck(state, TenfoldPair()); }

void BM_LevelLoaders_ShippedCourse(benchmark::State& state) { ParseWithLoaders(state, ShippedPair()); }
void BM_BareJson_ShippedCourse(benchmark::State& state) { ParseBareJson(state, ShippedPair()); }
void BM_LevelLoaders_TenfoldCourse(benchmark::State& state) { ParseWithLoaders(state, TenfoldPair()); }
void BM_BareJson_TenfoldCourse(benchmark::State& state) { ParseBareJson(state, TenfoldPair()); }
void BM_LevelLoaders_TenMegabytes(benchmark::State& state) { ParseWithLoaders(state, TenMegabytePair()); }
void BM_LevelDocument_ShippedCourse(benchmark::State& state) { ParseLevelDocuments(state, ShippedPair()); }
void BM_LevelDocument_TenMegabytes(benchmark::State& state) { ParseLevelDocuments(state, TenMegabytePair()); }

}  // namespace

BENCHMARK(BM_LevelLoaders_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareJson_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoaders_TenfoldCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareJson_TenfoldCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoaders_TenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDocument_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelDocument_TenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpenSave_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorOpenSave_TenfoldCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorUnsavedCheck_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorUnsavedCheck_TenfoldCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorImport_1000Into1000)->Unit(benchmark::kMicrosecond);
