#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "editor/RELevelFile.h"
#include "engine/Log.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "tests/support/TestDataDir.h"

namespace {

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

const Pair& ShippedPair() {
    static const Pair pair{ReadFile(std::string(HOPLARK_TEST_DATA_DIR) + "/JSON/LevelData/ServerData_tiles.json"),
                           ReadFile(std::string(HOPLARK_TEST_DATA_DIR) + "/JSON/LevelData/ServerData_segments.json")};
    return pair;
}

// The shipped course ten times over: every tile and segment copied under ten names, written by
// the editor's writer.
const Pair& TenfoldPair() {
    static const Pair pair = [] {
        LogCapture quiet;
        RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(ShippedPair().tiles, 0.2f);
        RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(ShippedPair().segments, tiles.tiles);
        std::vector<std::shared_ptr<RETileData>> allTiles;
        std::vector<RESegmentInstance> allSegments;
        for (int copy = 0; copy < 10; ++copy) {
            std::map<const RETileData*, std::shared_ptr<RETileData>> renamed;
            for (const auto& tile : tiles.tiles) {
                auto clone = std::make_shared<RETileData>(*tile);
                clone->Name += " #" + std::to_string(copy);
                renamed[tile.get()] = clone;
                allTiles.push_back(clone);
            }
            for (RESegmentInstance segment : segments.segments) {
                segment.Name += " #" + std::to_string(copy);
                for (auto& t : segment.tiles) t = renamed.at(t.get());
                allSegments.push_back(std::move(segment));
            }
        }
        std::string error;
        std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments(allTiles, allSegments, error);
        return Pair{docs->tiles, docs->segments};
    }();
    return pair;
}

void ParseWithLoaders(benchmark::State& state, const Pair& pair) {
    for (auto _ : state) {
        KVTileParseResult tiles = KVTileLoader::LoadNonStatic(pair.tiles);
        KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(pair.segments, tiles.tiles, false);
        if (tiles.error || segments.error) state.SkipWithError("the course does not load");
        benchmark::DoNotOptimize(segments);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pair.tiles.size() + pair.segments.size()));
}

// The JSON parse alone, for comparison: what the loaders add is the conversion and the checks.
void ParseBareJson(benchmark::State& state, const Pair& pair) {
    for (auto _ : state) {
        nlohmann::json tiles = nlohmann::json::parse(pair.tiles);
        nlohmann::json segments = nlohmann::json::parse(pair.segments);
        benchmark::DoNotOptimize(tiles);
        benchmark::DoNotOptimize(segments);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pair.tiles.size() + pair.segments.size()));
}

void BM_LevelLoaders_ShippedCourse(benchmark::State& state) { ParseWithLoaders(state, ShippedPair()); }
void BM_BareJson_ShippedCourse(benchmark::State& state) { ParseBareJson(state, ShippedPair()); }
void BM_LevelLoaders_TenfoldCourse(benchmark::State& state) { ParseWithLoaders(state, TenfoldPair()); }
void BM_BareJson_TenfoldCourse(benchmark::State& state) { ParseBareJson(state, TenfoldPair()); }

}  // namespace

BENCHMARK(BM_LevelLoaders_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareJson_ShippedCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoaders_TenfoldCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareJson_TenfoldCourse)->Unit(benchmark::kMicrosecond);
