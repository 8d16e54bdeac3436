#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/records/CourseTables.h"
#include "engine/Vector3.h"
#include "runner/EnCellType.h"
#include "runner/HXObstacleDefinition.h"
#include "runner/KVCoinCurveDefinition.h"
#include "runner/KVPowerupDefinition.h"
#include "core/records/SegmentSpawnLoc.h"

// One tile definition: a square course piece with what is placed on it. Tiles are shared:
// the tile table owns them, segments and cells hold references and never copy them.
class KVTile {
public:
    std::string name;
    // Segment that queued the tile last (set by the segment manager each time it queues it).
    std::string segment;
    // Model variant of the tile's kind; an index into the art set, checked where it is used.
    int variation = 0;
    EnCellType type = EnCellType::StartTile;
    // Never filled by the readers; debug text only.
    SegmentSpawnLoc subTheme = SegmentSpawnLoc::Anywhere;
    // Loose coins, each a point in the tile model's own frame.
    std::vector<Vector3> coinLocations;
    std::vector<KVCoinCurveDefinition> coinCurves;
    std::vector<KVPowerupDefinition> powerups;
    std::vector<HXObstacleDefinition> obstacles;
    // Copied from the segment queued last that lists the tile.
    bool shouldSpawnTokens = false;

    // The plain straight piece without pickups ("Straight empty", type Run), made on first use.
    static const std::shared_ptr<KVTile>& StraightEmpty();
};
