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
// The saved pair opens again in the editor with nothing skipped and saves to the same bytes.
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
    std::optional<RELevelFile::Documents> again =
        RELevelFile::BuildDocuments(tilesAgain.tiles, segmentsAgain.segments, error);
    if (!again || again->tiles != docs->tiles || again->segments != docs->segments) __builtin_trap();
    KVTileParseResult runnerTiles = KVTileLoader::LoadNonStatic(docs->tiles);
    if (runnerTiles.error) __builtin_trap();
    // The runner refuses a course on which no segment holds a tile; any other refusal is a fault.
    const auto segmentsRead = KVSegmentLoader::LoadNonStatic(docs->segments, runnerTiles.tiles, false,
                                                             KVSegmentLoader::SegmentsFileName, runnerTiles.saveStamp);
    if (segmentsRead.error && segmentsRead.error->message.find("no segment holds a tile") == std::string::npos)
        __builtin_trap();
    return 0;
}
