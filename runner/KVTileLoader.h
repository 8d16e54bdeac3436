#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "runner/HXObstacleType.h"
#include "runner/KVTile.h"
#include "runner/LevelReadError.h"

// What a tile parse produced: the whole table, or an error and no table at all.
struct KVTileParseResult {
    KVTileTable tiles;
    std::optional<LevelReadError> error;
};

// Reads the tile table from its level text.
class KVTileLoader {
public:
    static constexpr const char* TilesFileName = "ServerData_tiles";

    // The tile parse: member "Tiles" of the document, every element a tile. Runs on a worker:
    // it touches nothing shared. On any error the result holds the error and no tiles.
    static KVTileParseResult LoadNonStatic(std::string_view text, const std::string& file = TilesFileName);

    // Obstacle names: a name with "_", an empty name or one without lower-case letters is first
    // normalised (PARK_BENCH -> ParkBench); then current names, then old names by number.
    static std::optional<HXObstacleType> GetObstacleTypeFromName(std::string_view name);
};
