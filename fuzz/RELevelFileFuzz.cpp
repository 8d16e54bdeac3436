#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/RELevelFile.h"
#include "engine/Log.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

// Any text as both editor documents: the editor's readers never crash, and whatever they read
// the writer saves as valid documents that the runner's readers take back (or refuses, naming
// a number that is not finite, holding no segment with a tile, or a pair over the readers' cap).
// The saved pair opens again in the editor with every element and nothing skipped, and saves
// to documents that stay the same from then on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetSink([](const LogEntry&) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(text, 0.2f);
    RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(text, tiles.tiles);
    std::string error;
    std::optional<RELevelFile::Documents> docs = RELevelFile::BuildDocuments(tiles.tiles, segments.segments, error);
    // A save may refuse records whose coins overflow to infinity; it must say so, nothing else.
    if (!docs) {
        if (error.find("not finite") == std::string::npos && error.find("16 MiB") == std::string::npos) __builtin_trap();
        return 0;
    }
    RELevelFile::TilesRead tilesAgain = RELevelFile::ReadTiles(docs->tiles, 0.2f);
    RELevelFile::SegmentsRead segmentsAgain = RELevelFile::ReadSegments(docs->segments, tilesAgain.tiles);
    if (tilesAgain.error || segmentsAgain.error || !tilesAgain.skipped.empty() || tilesAgain.stamp != segmentsAgain.stamp)
        __builtin_trap();
    // Segment references to tiles the first open left out were already dropped.
    if (!segmentsAgain.skipped.empty()) __builtin_trap();
    // Every element the first open kept comes back.
    if (tilesAgain.tiles.size() != tiles.tiles.size() || segmentsAgain.segments.size() != segments.segments.size())
        __builtin_trap();
    for (std::size_t i = 0; i < tiles.tiles.size(); ++i) {
        const RETileData& a = *tiles.tiles[i];
        const RETileData& b = *tilesAgain.tiles[i];
        if (a.Name != b.Name || a.Powerups.size() != b.Powerups.size() || a.Obstacles.size() != b.Obstacles.size() ||
            a.CoinSetData.size() != b.CoinSetData.size() || a.CoinCurveData.size() != b.CoinCurveData.size())
            __builtin_trap();
    }
    for (std::size_t i = 0; i < segments.segments.size(); ++i)
        if (segments.segments[i].tiles.size() != segmentsAgain.segments[i].tiles.size()) __builtin_trap();
    // Past the writer's own normalisation (a camera effect read beside a bad type is not read
    // again), saving what was reopened gives the same documents.
    std::optional<RELevelFile::Documents> again =
        RELevelFile::BuildDocuments(tilesAgain.tiles, segmentsAgain.segments, error);
    if (!again) __builtin_trap();
    RELevelFile::TilesRead tilesThird = RELevelFile::ReadTiles(again->tiles, 0.2f);
    RELevelFile::SegmentsRead segmentsThird = RELevelFile::ReadSegments(again->segments, tilesThird.tiles);
    std::optional<RELevelFile::Documents> third =
        RELevelFile::BuildDocuments(tilesThird.tiles, segmentsThird.segments, error);
    if (!third || third->tiles != again->tiles || third->segments != again->segments) __builtin_trap();
    KVTileParseResult runnerTiles = KVTileLoader::LoadNonStatic(docs->tiles);
    if (runnerTiles.error) __builtin_trap();
    // The runner refuses a course on which no segment holds a tile; any other refusal is a fault.
    const auto segmentsRead = KVSegmentLoader::LoadNonStatic(docs->segments, runnerTiles.tiles, false,
                                                             KVSegmentLoader::SegmentsFileName, runnerTiles.saveStamp);
    if (segmentsRead.error && segmentsRead.error->message.find("no segment holds a tile") == std::string::npos)
        __builtin_trap();
    return 0;
}
