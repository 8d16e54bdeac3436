#include "editor/RETileData.h"

#include <algorithm>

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
    if (auto type = JSONParsing::ParseEnum<EnCellType>(node, "Type")) tile.SetType(*type);
    else tile.CameraEffect = JSONParsing::MemberText(node, "CameraEffect");
    tile.SetVariation(JSONParsing::SafeParse(node, "typeVariation", 0));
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
    JSONParsing::AppendKeyValueJSONPair(json, "Type", LevelEnumName(type));
    JSONParsing::AppendKeyRawJSON(json, "typeVariation", "\"" + std::to_string(variation) + "\"");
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

void RETileData::SetType(EnCellType value) {
    if (value == type) return;
    type = value;
    for (Subscriber* subscriber : SubscribedTiles) subscriber->OnTileTypeChanged();
    IsDirty = true;
}

void RETileData::SetVariation(int value) {
    if (value == variation) return;
    variation = value;
    IsDirty = true;
}

void RETileData::Subscribe(Subscriber* subscriber) {
    if (std::find(SubscribedTiles.begin(), SubscribedTiles.end(), subscriber) == SubscribedTiles.end())
        SubscribedTiles.push_back(subscriber);
}

void RETileData::Unsubscribe(Subscriber* subscriber) {
    SubscribedTiles.erase(std::remove(SubscribedTiles.begin(), SubscribedTiles.end(), subscriber), SubscribedTiles.end());
}

void RETileData::ReplaceValues(RETileData&& source) {
    Name = std::move(source.Name);
    type = source.type;
    variation = source.variation;
    CameraEffect = std::move(source.CameraEffect);
    Powerups = std::move(source.Powerups);
    Obstacles = std::move(source.Obstacles);
    CoinData = std::move(source.CoinData);
    CoinSetData = std::move(source.CoinSetData);
    CoinCurveData = std::move(source.CoinCurveData);
    typeVariations = -1;
    IsDirty = true;
    for (Subscriber* subscriber : SubscribedTiles) subscriber->OnTileValuesReplaced();
}

template <typename Record>
Record& RETileData::Append(std::vector<Record>& list, Record record) {
    list.push_back(std::move(record));
    for (Subscriber* subscriber : SubscribedTiles) subscriber->OnCreated(list.back());
    IsDirty = true;
    return list.back();
}

template <typename Record>
void RETileData::RemoveAt(std::vector<Record>& list, std::size_t index) {
    if (index < list.size()) {
        for (Subscriber* subscriber : SubscribedTiles) subscriber->OnRemoved(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    IsDirty = true;
}

RECoinData& RETileData::CreateNewCoin() { return Append(CoinData, RECoinData{}); }
RECoinSetData& RETileData::CreateNewCoinSet() { return Append(CoinSetData, RECoinSetData{}); }
RECoinCurveData& RETileData::CreateNewCoinCurve() { return Append(CoinCurveData, RECoinCurveData{}); }
REObstacleData& RETileData::CreateNewObstacle() { return Append(Obstacles, REObstacleData{}); }
REPowerupData& RETileData::CreateNewPowerup() { return Append(Powerups, REPowerupData{}); }
RECoinData& RETileData::DuplicateCoin(const RECoinData& source) { return Append(CoinData, RECoinData{source}); }
RECoinSetData& RETileData::DuplicateCoinSet(const RECoinSetData& source) { return Append(CoinSetData, RECoinSetData{source}); }
RECoinCurveData& RETileData::DuplicateCoinCurve(const RECoinCurveData& source) {
    return Append(CoinCurveData, RECoinCurveData{source});
}
REObstacleData& RETileData::DuplicateObstacle(const REObstacleData& source) {
    return Append(Obstacles, REObstacleData::Duplicate(source));
}
REPowerupData& RETileData::DuplicatePowerup(const REPowerupData& source) {
    return Append(Powerups, REPowerupData::Duplicate(source));
}
void RETileData::RemoveCoin(std::size_t index) { RemoveAt(CoinData, index); }
void RETileData::RemoveCoinSet(std::size_t index) { RemoveAt(CoinSetData, index); }
void RETileData::RemoveCoinCurve(std::size_t index) { RemoveAt(CoinCurveData, index); }
void RETileData::RemoveObstacle(std::size_t index) { RemoveAt(Obstacles, index); }
void RETileData::RemovePowerup(std::size_t index) { RemoveAt(Powerups, index); }
