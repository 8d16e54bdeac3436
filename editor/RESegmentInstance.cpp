#include "editor/RESegmentInstance.h"

#include <algorithm>
#include <limits>

#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

std::string RESegmentInstance::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Name", Name);
    JSONParsing::AppendKeyValueJSONPair(json, "ShouldTest", ShouldTest);
    JSONParsing::AppendKeyValueJSONPair(json, "EditorDev", isEditorDevVersion);
    JSONParsing::AppendKeyValueJSONPair(json, "RandomTokenSpawning", shouldSpawnRandomTokens);
    JSONParsing::AppendKeyValueJSONPair(json, "MaxPolyCount", MaxPolyCount);
    JSONParsing::AppendKeyValueJSONPair(json, "location", LevelEnumName(segmentLocation));
    std::string names;
    for (const auto& tile : tiles)
        if (tile) names += (names.empty() ? "" : ",") + JSONParsing::Quote(tile->Name);
    JSONParsing::AppendKeyRawJSON(json, "Tiles", "[" + names + "]");
    JSONParsing::AppendKeyRawJSON(json, "MinSpawnDistance", "\"" + JSONParsing::GeneralText(MinSpawn) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "MaxSpawnDistance", "\"" + JSONParsing::GeneralText(MaxSpawn) + "\"");
    JSONParsing::AppendKeyValueJSONPair(json, "TimeUntilNextAllowed", "0");
    return json + "}";
}

std::vector<RESegmentInstance::TilePlacement> RESegmentInstance::CornerLayout() const {
    std::vector<TilePlacement> placements;
    placements.reserve(tiles.size());
    Vector3 at;
    int heading = 0;  // enCellDir: North 0, East 1, South 2, West 3
    for (const auto& tile : tiles) {
        placements.push_back({at, static_cast<enCellDir>(heading), static_cast<float>(heading) * 90.0f});
        EnCellType type = tile ? tile->Type() : EnCellType::Run;
        if (type == EnCellType::CornerLeft) heading = (heading + 3) % 4;
        else if (type == EnCellType::CornerRight) heading = (heading + 1) % 4;
        switch (heading) {
            case 0: at.z += TileLength; break;
            case 1: at.x += TileLength; break;
            case 2: at.z -= TileLength; break;
            default: at.x -= TileLength; break;
        }
    }
    return placements;
}

int RESegmentInstance::SequentialPolys(const std::vector<int>& perTile, int window) {
    long long best = 0;
    for (std::size_t i = 0; i < perTile.size(); ++i) {
        long long sum = 0;
        for (std::size_t j = i; j < perTile.size() && j < i + static_cast<std::size_t>(std::max(window, 0)); ++j) sum += perTile[j];
        best = std::max(best, sum);
    }
    return static_cast<int>(std::min<long long>(best, std::numeric_limits<int>::max()));
}
