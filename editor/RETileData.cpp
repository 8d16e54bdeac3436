/*
 * Reads a tile record from a level node, writes it back as compact JSON, and carries out edits
 * while keeping the subscribed tile objects in step. Child edits go through Append and
 * RemoveRecord, which change the owning list, notify SubscribedTiles and set IsDirty. A new child
 * is in its list before the subscribers hear of it, while a removed one is still there when they
 * do; keep that order, since they receive a reference to the record itself.
 */
#include "editor/RETileData.h"

#include <algorithm>

#include "editor/REObserverList.h"
#include "editor/REUtility.h"
#include "engine/Log.h"
#include "runner/KVLevelReader.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

// A list member; missing or null reads as none, any other kind sets `error`.
KVLevelNode ArrayMember(KVLevelNode node, const char* member, std::string& error) {
    KVLevelNode list = node.Find(member);
    if (!list || list.IsNull()) return {};
    if (!list.IsArray()) {
        // The first bad list keeps its message, because later ones find `error` already filled.
        // Reading goes on as if the list were absent, so the failure shows in `error` alone.
        if (error.empty()) error = std::string("\"") + member + "\" is not a list";
        return {};
    }
    return list;
}

}  // namespace

// `error` must come in empty, since ArrayMember will not replace text that is already there. When
// it comes back set, the returned tile is only partly filled and must not be taken as a full
// record.
RETileData RETileData::CreateFromJSONNode(KVLevelNode node, float minRunSpeed, std::string& error,
                                          std::vector<std::string>* skipped) {
    RETileData tile;
    tile.Name = JSONParsing::MemberText(node, "Name");
    // A type that is no cell type leaves StartTile and keeps the camera-effect text instead.
    if (auto type = JSONParsing::ParseEnum<EnCellType>(node, "Type")) tile.SetType(*type);
    else tile.CameraEffect = JSONParsing::MemberText(node, "CameraEffect");
    tile.SetVariation(JSONParsing::SafeParse(node, "typeVariation", 0));
    if (KVLevelNode powerups = ArrayMember(node, "Powerups", error))
        for (std::size_t i = 0; i < powerups.Size(); ++i) tile.Powerups.push_back(std::make_unique<REPowerupData>(powerups[i]));
    if (KVLevelNode obstacles = ArrayMember(node, "Obstacles", error)) {
        // A bad obstacle costs only itself. The reported index counts the source list: if obstacle
        // 1 of 0 to 2 fails, the one named 2 in the file ends up at index 1 in Obstacles.
        for (std::size_t i = 0; i < obstacles.Size(); ++i) {
            std::string reason;
            if (auto obstacle = REObstacleData::FromJSONNode(obstacles[i], reason))
                tile.Obstacles.push_back(std::make_unique<REObstacleData>(std::move(*obstacle)));
            else {
                const std::string what = "tile \"" + KVLevelReader::Excerpt(tile.Name) + "\" obstacle " + std::to_string(i);
                Log::Warning(what + " skipped: " + reason);
                if (skipped) skipped->push_back(what + " (" + reason + ")");
            }
        }
    }
    if (KVLevelNode sets = ArrayMember(node, "CoinSetData", error)) {
        for (std::size_t i = 0; i < sets.Size(); ++i) {
            bool failed = false;
            auto set = std::make_unique<RECoinSetData>(sets[i], failed);
            // Unlike an obstacle, a bad position ends the reading here, and its message replaces
            // one left by an earlier list.
            if (failed) {
                error = "CoinSetData[" + std::to_string(i) + "] \"Position\" is not a vector";
                return tile;
            }
            tile.CoinSetData.push_back(std::move(set));
        }
    }
    if (KVLevelNode curves = ArrayMember(node, "CoinCurveData", error)) {
        for (std::size_t i = 0; i < curves.Size(); ++i) {
            bool failed = false;
            auto curve = std::make_unique<RECoinCurveData>(curves[i], minRunSpeed, failed);
            if (failed) {
                error = "CoinCurveData[" + std::to_string(i) + "] \"Position\" is not a vector";
                return tile;
            }
            tile.CoinCurveData.push_back(std::move(curve));
        }
    }
    // Has to come last: a new tile starts dirty and the setters above mark it again, yet a record
    // just read matches its source.
    tile.IsDirty = false;
    return tile;
}

std::string RETileData::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Name", Name);
    JSONParsing::AppendKeyValueJSONPair(json, "Type", LevelEnumName(type));
    // Written as a quoted string, so variation 3 becomes "3" rather than a bare number.
    JSONParsing::AppendKeyRawJSON(json, "typeVariation", "\"" + std::to_string(variation) + "\"");
    std::string list;
    // The comma goes in front of an element once the list has content, so one record gives no
    // comma and three give two. The same buffer serves the later lists and must be cleared between
    // them.
    for (const auto& p : Powerups) list += (list.empty() ? "" : ",") + p->ConstructJSONString();
    JSONParsing::AppendKeyRawJSON(json, "Powerups", "[" + list + "]");
    list.clear();
    for (const auto& o : Obstacles) list += (list.empty() ? "" : ",") + o->ConstructJSONString();
    JSONParsing::AppendKeyRawJSON(json, "Obstacles", "[" + list + "]");
    // Sets without coins add nothing, so the array never holds an empty element.
    list.clear();
    for (const auto& set : CoinSetData) {
        std::string coins = set->ConstructJSONString();
        if (!coins.empty()) list += (list.empty() ? "" : ",") + coins;
    }
    JSONParsing::AppendKeyRawJSON(json, "CoinLocations", "[" + list + "]");
    list.clear();
    // The same sets a second time, in their editor form and without dropping any.
    // CreateFromJSONNode reads this member back and does not look at "CoinLocations".
    for (const auto& set : CoinSetData) list += (list.empty() ? "" : ",") + set->ConstructEditorJSONString();
    JSONParsing::AppendKeyRawJSON(json, "CoinSetData", "[" + list + "]");
    list.clear();
    for (const auto& c : CoinCurveData) list += (list.empty() ? "" : ",") + c->ConstructJSONString();
    JSONParsing::AppendKeyRawJSON(json, "CoinCurveData", "[" + list + "]");
    JSONParsing::AppendKeyValueJSONPair(json, "CameraEffect", CameraEffect);
    return json + "}";
}

void RETileData::SetType(EnCellType value) {
    if (value == type) return;
    type = value;
    // The new type is already stored here, because subscribers read Type() while they rebuild.
    REObserverList::Notify(SubscribedTiles, [](Subscriber& s) { s.OnTileTypeChanged(); });
    IsDirty = true;
}

// Tells no subscriber, unlike SetType, so the caller has to refresh what is shown.
void RETileData::SetVariation(int value) {
    if (value == variation) return;
    variation = value;
    IsDirty = true;
}

void RETileData::Subscribe(Subscriber* subscriber) {
    // Adding the same subscriber twice keeps one entry, so it is told once per change and one
    // Unsubscribe is enough.
    if (std::find(SubscribedTiles.begin(), SubscribedTiles.end(), subscriber) == SubscribedTiles.end())
        SubscribedTiles.push_back(subscriber);
}

void RETileData::Unsubscribe(Subscriber* subscriber) {
    SubscribedTiles.erase(std::remove(SubscribedTiles.begin(), SubscribedTiles.end(), subscriber), SubscribedTiles.end());
}

void RETileData::ReplaceValues(RETileData&& source) {
    // The fields are set directly instead of through SetType, so subscribers get a single notice,
    // once all values and children are in place.
    Name = std::move(source.Name);
    type = source.type;
    variation = source.variation;
    CameraEffect = std::move(source.CameraEffect);
    Powerups = std::move(source.Powerups);
    Obstacles = std::move(source.Obstacles);
    CoinData = std::move(source.CoinData);
    CoinSetData = std::move(source.CoinSetData);
    CoinCurveData = std::move(source.CoinCurveData);
    // The old count belongs to the old type; -1 matches no list size, which makes the tile object
    // count again.
    typeVariations = -1;
    IsDirty = true;
    REObserverList::Notify(SubscribedTiles, [](Subscriber& s) { s.OnTileValuesReplaced(); });
}

template <typename Record>
Record& RETileData::Append(std::vector<std::unique_ptr<Record>>& list, std::unique_ptr<Record> record) {
    // The reference is taken before the pointer is moved away. It stays good when the vector
    // grows, because the record itself lives on the heap.
    Record& added = *record;
    list.push_back(std::move(record));
    REObserverList::Notify(SubscribedTiles, [&](Subscriber& s) { s.OnCreated(added); });
    IsDirty = true;
    return added;
}

template <typename Record>
void RETileData::RemoveRecord(std::vector<std::unique_ptr<Record>>& list, const Record& record) {
    // Matches by address, not by content, so a copy of a held record is not found.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == &record; });
    if (it != list.end()) {
        REObserverList::Notify(SubscribedTiles, [&](Subscriber& s) { s.OnRemoved(record); });
        // The iterator may have moved if a subscriber changed the list; look again.
        it = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == &record; });
        // This destroys the record, so the caller's reference is dead afterwards.
        if (it != list.end()) list.erase(it);
    }
    IsDirty = true;
}

RECoinData& RETileData::CreateNewCoin() { return Append(CoinData, std::make_unique<RECoinData>()); }
RECoinSetData& RETileData::CreateNewCoinSet() { return Append(CoinSetData, std::make_unique<RECoinSetData>()); }
RECoinCurveData& RETileData::CreateNewCoinCurve() { return Append(CoinCurveData, std::make_unique<RECoinCurveData>()); }
REObstacleData& RETileData::CreateNewObstacle() { return Append(Obstacles, std::make_unique<REObstacleData>()); }
REPowerupData& RETileData::CreateNewPowerup() { return Append(Powerups, std::make_unique<REPowerupData>()); }
RECoinData& RETileData::DuplicateCoin(const RECoinData& source) {
    // The copy is complete before Append touches the list, so `source` may be a record of this
    // same tile.
    return Append(CoinData, std::make_unique<RECoinData>(source));
}
RECoinSetData& RETileData::DuplicateCoinSet(const RECoinSetData& source) {
    return Append(CoinSetData, std::make_unique<RECoinSetData>(source));
}
RECoinCurveData& RETileData::DuplicateCoinCurve(const RECoinCurveData& source) {
    return Append(CoinCurveData, std::make_unique<RECoinCurveData>(source));
}
REObstacleData& RETileData::DuplicateObstacle(const REObstacleData& source) {
    return Append(Obstacles, std::make_unique<REObstacleData>(REObstacleData::Duplicate(source)));
}
REPowerupData& RETileData::DuplicatePowerup(const REPowerupData& source) {
    return Append(Powerups, std::make_unique<REPowerupData>(REPowerupData::Duplicate(source)));
}
void RETileData::RemoveCoin(const RECoinData& record) { RemoveRecord(CoinData, record); }
void RETileData::RemoveCoinSet(const RECoinSetData& record) { RemoveRecord(CoinSetData, record); }
void RETileData::RemoveCoinCurve(const RECoinCurveData& record) { RemoveRecord(CoinCurveData, record); }
void RETileData::RemoveObstacle(const REObstacleData& record) { RemoveRecord(Obstacles, record); }
void RETileData::RemovePowerup(const REPowerupData& record) { RemoveRecord(Powerups, record); }
