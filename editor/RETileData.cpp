#include "editor/RETileData.h"

#include "editor/REUtility.h"
#include "engine/Log.h"
#include "runner/KVLevelReader.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

const nlohmann::json* ArrayMember(const nlohmann::json& node, const char* member) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(member);
    return (it != node.end() && it->is_array()) ? &*it : nullptr;
}

}  // namespace

RETileData RETileData::CreateFromJSONNode(const nlohmann::json& node, float minRunSpeed, std::string& error) {
    RETileData tile;
    tile.Name = JSONParsing::MemberText(node, "Name");
    // A type that is no cell type leaves StartTile and keeps the camera-effect text instead.
    if (auto type = JSONParsing::ParseEnum<EnCellType>(node, "Type")) tile.Type = *type;
    else tile.CameraEffect = JSONParsing::MemberText(node, "CameraEffect");
    tile.Variation = JSONParsing::SafeParse(node, "typeVariation", 0);
    if (const nlohmann::json* powerups = ArrayMember(node, "Powerups"))
        for (const nlohmann::json& p : *powerups) tile.Powerups.emplace_back(p);
    if (const nlohmann::json* obstacles = ArrayMember(node, "Obstacles")) {
        for (std::size_t i = 0; i < obstacles->size(); ++i) {
            std::string reason;
            if (auto obstacle = REObstacleData::FromJSONNode((*obstacles)[i], reason))
                tile.Obstacles.push_back(std::move(*obstacle));
            else
                Log::Warning("Tile \"" + KVLevelReader::Excerpt(tile.Name) + "\" obstacle " + std::to_string(i) +
                             " skipped: " + reason);
        }
    }
    if (const nlohmann::json* sets = ArrayMember(node, "CoinSetData")) {
        for (std::size_t i = 0; i < sets->size(); ++i) {
            bool failed = false;
            RECoinSetData set((*sets)[i], failed);
            if (failed) {
                error = "CoinSetData[" + std::to_string(i) + "] \"Position\" is not a vector";
                return tile;
            }
            tile.CoinSetData.push_back(std::move(set));
        }
    }
    if (const nlohmann::json* curves = ArrayMember(node, "CoinCurveData")) {
        for (std::size_t i = 0; i < curves->size(); ++i) {
            bool failed = false;
            RECoinCurveData curve((*curves)[i], minRunSpeed, failed);
            if (failed) {
                error = "CoinCurveData[" + std::to_string(i) + "] \"Position\" is not a vector";
                return tile;
            }
            tile.CoinCurveData.push_back(curve);
        }
    }
    tile.IsDirty = false;
    return tile;
}

std::string RETileData::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Name", Name);
    JSONParsing::AppendKeyValueJSONPair(json, "Type", LevelEnumName(Type));
    JSONParsing::AppendKeyRawJSON(json, "typeVariation", "\"" + std::to_string(Variation) + "\"");
    std::string list;
    for (const REPowerupData& p : Powerups) list += (list.empty() ? "" : ",") + p.ConstructJSONString();
    JSONParsing::AppendKeyRawJSON(json, "Powerups", "[" + list + "]");
    list.clear();
    for (const REObstacleData& o : Obstacles) list += (list.empty() ? "" : ",") + o.ConstructJSONString();
    JSONParsing::AppendKeyRawJSON(json, "Obstacles", "[" + list + "]");
    // Sets without coins add nothing, so the array never holds an empty element.
    list.clear();
    for (const RECoinSetData& set : CoinSetData) {
        std::string coins = set.ConstructJSONString();
        if (!coins.empty()) list += (list.empty() ? "" : ",") + coins;
    }
    JSONParsing::AppendKeyRawJSON(json, "CoinLocations", "[" + list + "]");
    list.clear();
    for (const RECoinSetData& set : CoinSetData) list += (list.empty() ? "" : ",") + set.ConstructEditorJSONString();
    JSONParsing::AppendKeyRawJSON(json, "CoinSetData", "[" + list + "]");
    list.clear();
    for (const RECoinCurveData& c : CoinCurveData) list += (list.empty() ? "" : ",") + c.ConstructJSONString();
    JSONParsing::AppendKeyRawJSON(json, "CoinCurveData", "[" + list + "]");
    JSONParsing::AppendKeyValueJSONPair(json, "CameraEffect", CameraEffect);
    return json + "}";
}

namespace {

template <typename Record>
Record& Append(std::vector<Record>& list, Record record, bool& dirty) {
    list.push_back(std::move(record));
    dirty = true;
    return list.back();
}

template <typename Record>
void RemoveAt(std::vector<Record>& list, std::size_t index, bool& dirty) {
    if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    dirty = true;
}

}  // namespace

RECoinData& RETileData::CreateNewCoin() { return Append(CoinData, RECoinData{}, IsDirty); }
RECoinSetData& RETileData::CreateNewCoinSet() { return Append(CoinSetData, RECoinSetData{}, IsDirty); }
RECoinCurveData& RETileData::CreateNewCoinCurve() { return Append(CoinCurveData, RECoinCurveData{}, IsDirty); }
REObstacleData& RETileData::CreateNewObstacle() { return Append(Obstacles, REObstacleData{}, IsDirty); }
REPowerupData& RETileData::CreateNewPowerup() { return Append(Powerups, REPowerupData{}, IsDirty); }
RECoinData& RETileData::DuplicateCoin(const RECoinData& source) { return Append(CoinData, RECoinData{source}, IsDirty); }
RECoinSetData& RETileData::DuplicateCoinSet(const RECoinSetData& source) {
    return Append(CoinSetData, RECoinSetData{source}, IsDirty);
}
RECoinCurveData& RETileData::DuplicateCoinCurve(const RECoinCurveData& source) {
    return Append(CoinCurveData, RECoinCurveData{source}, IsDirty);
}
REObstacleData& RETileData::DuplicateObstacle(const REObstacleData& source) {
    return Append(Obstacles, REObstacleData::Duplicate(source), IsDirty);
}
REPowerupData& RETileData::DuplicatePowerup(const REPowerupData& source) {
    return Append(Powerups, REPowerupData::Duplicate(source), IsDirty);
}
void RETileData::RemoveCoin(std::size_t index) { RemoveAt(CoinData, index, IsDirty); }
void RETileData::RemoveCoinSet(std::size_t index) { RemoveAt(CoinSetData, index, IsDirty); }
void RETileData::RemoveCoinCurve(std::size_t index) { RemoveAt(CoinCurveData, index, IsDirty); }
void RETileData::RemoveObstacle(std::size_t index) { RemoveAt(Obstacles, index, IsDirty); }
void RETileData::RemovePowerup(std::size_t index) { RemoveAt(Powerups, index, IsDirty); }
