#include "editor/REPowerupData.h"

#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

REPowerupData::REPowerupData(const nlohmann::json& node) {
    std::optional<Vector3> location = JSONParsing::JSONToVec3(JSONParsing::MemberText(node, "location"));
    if (!location) return;
    Position = *location;
    SpawnChance = JSONParsing::SafeParse(node, "chance", 0.0f);
    std::optional<PowerUpType> type = JSONParsing::ParseEnum<PowerUpType>(node, "type");
    if (!type) return;
    PowType = *type;
    UseGlobalChance = JSONParsing::SafeParse(node, "UseGlobalChance", false);
}

std::string REPowerupData::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "type", LevelEnumName(PowType));
    JSONParsing::AppendKeyRawJSON(json, "chance", "\"" + JSONParsing::GeneralText(SpawnChance) + "\"");
    JSONParsing::AppendKeyValueJSONPair(json, "location", Position);
    JSONParsing::AppendKeyValueJSONPair(json, "UseGlobalChance", UseGlobalChance);
    return json + "}";
}

REPowerupData REPowerupData::Duplicate(const REPowerupData& source) {
    REPowerupData copy;
    copy.PowType = source.PowType;
    copy.SpawnChance = source.SpawnChance;
    copy.Position = source.Position;
    return copy;
}
