/*
 * Holds the parameters of a row of coins and the coin positions computed from them. A setter
 * stores its value, lays the coins again and only then notifies, so subscribers that read the
 * coins see the new layout. A change of the coin count, like a change of the global settings,
 * first asks for a rebuild and then sends the position. The global notice is connected and
 * disconnected under one lock, and every constructor connects exactly once.
 */
#include "editor/RECoinSetData.h"

#include "editor/REObserverList.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

RECoinSetData::RECoinSetData() {
    UpdateCoinPositions();
    ListenToCoinSettings();
}

RECoinSetData::RECoinSetData(const RECoinSetData& source) {
    *this = source;
    ListenToCoinSettings();
}

// Copies the coins as they stand instead of laying them again, and sends no notice, so objects
// subscribed to this set are not told of the new values.
RECoinSetData& RECoinSetData::operator=(const RECoinSetData& source) {
    position = source.position;
    curved = source.curved;
    laneXOffset = source.laneXOffset;
    laneYOffset = source.laneYOffset;
    laneZOffset = source.laneZOffset;
    coinNumOffset = source.coinNumOffset;
    coinPositions = source.coinPositions;
    return *this;
}

RECoinSetData::~RECoinSetData() {
    std::lock_guard<std::recursive_mutex> lock(RESettings::CoinSettingsLock());
    // The connected callback captures this; left connected, it would run on a destroyed set at the
    // next settings change.
    RESettings::OnCoinSettingsChanged().Disconnect(coinSettingsListener);
}

void RECoinSetData::ListenToCoinSettings() {
    std::lock_guard<std::recursive_mutex> lock(RESettings::CoinSettingsLock());
    coinSettingsListener = RESettings::OnCoinSettingsChanged().Connect([this] { OnGlobalCoinSettingsChanged(); });
}

RECoinSetData::RECoinSetData(KVLevelNode node, bool& failed) {
    ListenToCoinSettings();
    // A missing "Position" takes the fallback given here, not the default of the member. On a
    // malformed one the constructor stops with the other values at their defaults and no coins
    // laid.
    std::optional<Vector3> read = JSONParsing::SafeParse(node, "Position", Vector3{});
    if (!read) {
        failed = true;
        return;
    }
    position = *read;
    curved = JSONParsing::SafeParse(node, "Curved", false);
    laneXOffset = JSONParsing::SafeParse(node, "XOffset", 0.0f);
    laneYOffset = JSONParsing::SafeParse(node, "YOffset", 0.0f);
    laneZOffset = JSONParsing::SafeParse(node, "ZOffset", 0.0f);
    // Stored without the check in SetCoinNumOffset, so the total may be zero, negative or huge;
    // UpdateCoinPositions copes with that.
    coinNumOffset = JSONParsing::SafeParse(node, "CoinNumOffset", 0);
    UpdateCoinPositions();
}

void RECoinSetData::Subscribe(Subscriber* subscriber) { REObserverList::Add(subscribedEditorCoinSets, subscriber); }
void RECoinSetData::Unsubscribe(Subscriber* subscriber) { REObserverList::Remove(subscribedEditorCoinSets, subscriber); }

void RECoinSetData::SetPosition(Vector3 value) {
    // The equality test also ends the loop in which a subscriber writes the same value back while
    // it is being notified.
    if (value == position) return;
    position = value;
    UpdateCoinPositions();
    REObserverList::Notify(subscribedEditorCoinSets, [&](Subscriber& s) { s.OnPositionChanged(value); });
}

void RECoinSetData::SetCurved(bool value) {
    if (value == curved) return;
    curved = value;
    UpdateCoinPositions();
    REObserverList::Notify(subscribedEditorCoinSets, [](Subscriber& s) { s.OnCurvedChanged(); });
}

void RECoinSetData::OffsetChanged() {
    UpdateCoinPositions();
    // Subscribers get all three offsets together, whichever one changed.
    Vector3 offsets{laneXOffset, laneYOffset, laneZOffset};
    REObserverList::Notify(subscribedEditorCoinSets, [&](Subscriber& s) { s.OnOffsetChanged(offsets); });
}

void RECoinSetData::SetXOffset(float value) {
    if (value == laneXOffset) return;
    laneXOffset = value;
    OffsetChanged();
}

void RECoinSetData::SetYOffset(float value) {
    if (value == laneYOffset) return;
    laneYOffset = value;
    OffsetChanged();
}

void RECoinSetData::SetZOffset(float value) {
    if (value == laneZOffset) return;
    laneZOffset = value;
    OffsetChanged();
}

void RECoinSetData::SetCoinNumOffset(int value) {
    if (value == coinNumOffset) return;
    // With 4 coins per set, -3 leaves one coin and is kept, while -4 leaves none and becomes 0.
    // The sum is taken in long long because a very low value could overflow an int.
    if (static_cast<long long>(value) + RESettings::CoinNumberPerSpawn <= 0) value = 0;
    // Tested again because the value may just have become 0, which may already be stored.
    if (value == coinNumOffset) return;
    coinNumOffset = value;
    // A new count needs models added or removed, so this takes the rebuild route instead of a
    // plain position notice.
    OnGlobalCoinSettingsChanged();
}

void RECoinSetData::OnGlobalCoinSettingsChanged() {
    UpdateCoinPositions();
    REObserverList::Notify(subscribedEditorCoinSets, [](Subscriber& s) { s.OnCoinsRelaid(); });
    // A copy, so that every subscriber gets the same position even if one of them moves the set
    // during the notices.
    Vector3 at = position;
    REObserverList::Notify(subscribedEditorCoinSets, [&](Subscriber& s) { s.OnPositionChanged(at); });
}

void RECoinSetData::UpdateCoinPositions() {
    UpdateCoinPositions(CoinSettings{RESettings::CoinNumberPerSpawn, RESettings::CoinLength, RESettings::CoinHeightCurve});
}

void RECoinSetData::UpdateCoinPositions(const CoinSettings& settings) {
    coinPositions.clear();
    long long n = static_cast<long long>(settings.CoinNumberPerSpawn) + coinNumOffset;
    // Besides giving the single coin, this keeps n - 1 below from being zero as a divisor.
    if (n <= 1) {
        coinPositions.push_back(position);
        return;
    }
    // A set read from a file may ask for any number; the editor never lays more than this.
    if (n > 1000) n = 1000;
    Vector3 end = position + Vector3{laneXOffset, laneYOffset, settings.CoinLength + laneZOffset};
    // The handles sit at about one and two thirds of the way, raised by the curve height. For a
    // set at (0, 0.5, 0) with length 8, height 0.8 and no offsets they are at y 1.3, z 2.64 and z
    // 5.28; the curve itself peaks at y 1.1.
    Vector3 handle1 = position + (end - position) * 0.33f + Vector3{0, settings.CoinHeightCurve, 0};
    Vector3 handle2 = position + (end - position) * 0.66f + Vector3{0, settings.CoinHeightCurve + laneYOffset, 0};
    for (long long i = 0; i < n; ++i) {
        // Runs from 0 to 1 with both ends included: 4 coins over a length of 8 stand at z 0, 2.67,
        // 5.33 and 8 beyond the start when the row is straight.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        coinPositions.push_back(curved ? Vector3::Bezier(position, handle1, handle2, end, t)
                                       : position + (end - position) * t);
    }
}

std::string RECoinSetData::ConstructJSONString() const {
    std::string out;
    // Follows the order in which the coins were laid; a set without coins gives an empty string.
    for (const Vector3& coin : coinPositions) {
        if (!out.empty()) out += ',';
        out += JSONParsing::Vec3ToJSON(coin);
    }
    return out;
}

// Writes the parameters only, under the same six keys the reading constructor looks up, so a key
// must be changed in both places. The offsets and the count are written as quoted strings.
std::string RECoinSetData::ConstructEditorJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Position", position);
    JSONParsing::AppendKeyValueJSONPair(json, "Curved", curved);
    JSONParsing::AppendKeyRawJSON(json, "XOffset", "\"" + JSONParsing::TwoDecimals(laneXOffset) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "YOffset", "\"" + JSONParsing::TwoDecimals(laneYOffset) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "ZOffset", "\"" + JSONParsing::TwoDecimals(laneZOffset) + "\"");
    JSONParsing::AppendKeyRawJSON(json, "CoinNumOffset", "\"" + std::to_string(coinNumOffset) + "\"");
    return json + "}";
}
