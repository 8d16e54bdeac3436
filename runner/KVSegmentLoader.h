#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "runner/HXSegment.h"
#include "runner/KVTile.h"
#include "runner/LevelReadError.h"

// What a segment parse produced: the table to publish (every location but Anywhere), or an
// error and no table at all.
struct KVSegmentParseResult {
    HXSegmentTable segments;
    std::optional<LevelReadError> error;
};

// Reads the segment tables from their level text.
class KVSegmentLoader {
public:
    static constexpr const char* SegmentsFileName = "ServerData_segments";

    // The segment parse, against a complete tile table. In testing mode the segments marked
    // "ShouldTest" form a table of their own that replaces the main one when it holds any
    // segment of a playable location. Runs on a worker: it reads `tiles` and touches nothing
    // shared.
    static KVSegmentParseResult LoadNonStatic(std::string_view text, const KVTileTable& tiles, bool testingMode,
                                              const std::string& file = SegmentsFileName);
};
