#include "editor/RECoinCurveData.h"

#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

RECoinCurveData::RECoinCurveData(const nlohmann::json& node, float minRunSpeed, bool& failed) {
    CurrentSpeed = minRunSpeed;
    std::optional<Vector3> position = JSONParsing::SafeParse(node, "Position", Vector3{});
    if (!position) {
        failed = true;
        return;
    }
    Position = *position;
    MinCoins = JSONParsing::SafeParse(node, "MinCoins", 0);
    MaxCoins = JSONParsing::SafeParse(node, "MaxCoins", 0);
    JumpType = JSONParsing::ParseEnum<CoinCurveGenerator::JumpType>(node, "JumpType")
                   .value_or(CoinCurveGenerator::JumpType::STANDARD);
    FromCenter = JSONParsing::SafeParse(node, "FromCenter", false);
    // The editor only ever sets whole offsets.
    XOffset = static_cast<float>(JSONParsing::SafeParse(node, "Offset", 0));
}

std::string RECoinCurveData::ConstructJSONString() const {
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Position", Position);
    JSONParsing::AppendKeyRawJSON(json, "CurrentSpeed", quoted(JSONParsing::GeneralText(CurrentSpeed)));
    JSONParsing::AppendKeyRawJSON(json, "MinCoins", quoted(std::to_string(MinCoins)));
    JSONParsing::AppendKeyRawJSON(json, "MaxCoins", quoted(std::to_string(MaxCoins)));
    JSONParsing::AppendKeyValueJSONPair(json, "JumpType", LevelEnumName(JumpType));
    JSONParsing::AppendKeyValueJSONPair(json, "FromCenter", FromCenter);
    JSONParsing::AppendKeyRawJSON(json, "Offset", quoted(JSONParsing::GeneralText(XOffset)));
    return json + "}";
}
