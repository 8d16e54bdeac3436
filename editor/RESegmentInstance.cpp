#include "editor/RESegmentInstance.h"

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
