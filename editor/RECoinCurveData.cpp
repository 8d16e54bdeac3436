#include "editor/RECoinCurveData.h"

#include <cmath>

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
    // Absent counts read as the runner reads them.
    MinCoins = JSONParsing::SafeParse(node, "MinCoins", 6);
    MaxCoins = JSONParsing::SafeParse(node, "MaxCoins", 12);
    JumpType = JSONParsing::ParseEnum<CoinCurveGenerator::JumpType>(node, "JumpType")
                   .value_or(CoinCurveGenerator::JumpType::STANDARD);
    FromCenter = JSONParsing::SafeParse(node, "FromCenter", false);
    // The editor only ever sets whole offsets.
    XOffset = static_cast<float>(JSONParsing::SafeParse(node, "Offset", 0));
}

int RECoinCurveData::CoinCount(float minRunSpeed, float maxRunSpeed) const {
    double t = maxRunSpeed != minRunSpeed ? (static_cast<double>(CurrentSpeed) - minRunSpeed) / (static_cast<double>(maxRunSpeed) - minRunSpeed)
                                          : 0.0;
    double n = static_cast<double>(MinCoins) + std::trunc((t + 0.1) * (static_cast<double>(MaxCoins) - MinCoins));
    if (!std::isfinite(n) || n < 1.0) return 1;
    return n > MaxLaidCoins ? MaxLaidCoins : static_cast<int>(n);
}

void RECoinCurveData::UpdateCoinPositions(float minRunSpeed, float maxRunSpeed) {
    using J = CoinCurveGenerator::JumpType;
    float length = CurrentSpeed * 25.0f;
    float height = 1.25f;
    if (JumpType == J::SPRING) {
        height = 5.3f;
        length *= 2.5f;
    } else if (JumpType == J::RAMP) {
        height = 1.95f;
        length *= 1.6f;
    }
    Vector3 start = Position;
    if (FromCenter) start.z -= length / 2.0f;
    Vector3 end = start + Vector3{XOffset, 0.0f, length};
    Vector3 handle1 = start + (end - start) * 0.33f + Vector3{0.0f, height, 0.0f};
    Vector3 handle2 = start + (end - start) * 0.66f + Vector3{0.0f, height, 0.0f};
    int n = CoinCount(minRunSpeed, maxRunSpeed);
    CoinPositions.clear();
    if (n == 1) {
        CoinPositions.push_back(start);
        return;
    }
    for (int i = 0; i < n; ++i)
        CoinPositions.push_back(Vector3::Bezier(start, handle1, handle2, end, static_cast<float>(i) / static_cast<float>(n - 1)));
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
