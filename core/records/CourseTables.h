#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/records/SegmentSpawnLoc.h"

class HXSegment;
class KVTile;

// The level tables as the loaders fill them; the tiles and segments they share are defined by the runner.

// The tile table: tile name to the shared tile.
using KVTileTable = std::unordered_map<std::string, std::shared_ptr<KVTile>>;

// A segment table: location to its segments in the order of the level text.
using HXSegmentTable = std::map<SegmentSpawnLoc, std::vector<std::shared_ptr<HXSegment>>>;

// The segments of each location by speed band (seven bands, see HXSegmentManager::spawnSpeeds);
// a segment may stand in several bands.
using HXSegmentBands = std::array<std::vector<std::shared_ptr<HXSegment>>, 7>;
using HXSortedSegmentTable = std::map<SegmentSpawnLoc, HXSegmentBands>;
