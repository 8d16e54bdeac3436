#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runner/KVTile.h"
#include "runner/SegmentSpawnLoc.h"

// One segment: a named run of tiles that the segment manager queues as a unit.
class HXSegment {
public:
    std::string name;
    // The segment's tiles in course order; shared with the tile table.
    std::vector<std::shared_ptr<KVTile>> definitions;
    // False while the segment is locked after use.
    bool canUseSegment = true;
    bool randomSpawnTokens = true;
    // Seconds the segment stays locked after it has been queued.
    float timeUntilNextAllowed = 0.0f;
    // Bounds of the run speed (units of TempData.playerRunSpeed, despite the names) at which
    // the segment may be chosen; maxSpawnDistance 0 means no upper bound.
    float minSpawnDistance = 0.0f;
    float maxSpawnDistance = 10.0f;
};

// A segment table: location to its segments in the order of the level text.
using HXSegmentTable = std::map<SegmentSpawnLoc, std::vector<std::shared_ptr<HXSegment>>>;
