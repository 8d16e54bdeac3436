/*
 * Holds one coin curve's values and lays its coins along a Bezier arc. Setters store a value,
 * recompute coinPositions and then notify the subscribers, so these always read positions that
 * match the new value. A change of the global coin settings takes the same path through a
 * connection that each object owns from construction to destruction. The positions are derived
 * data and are not written to the level text.
 */
#include "editor/RECoinCurveData.h"

#include <algorithm>
#include <cmath>

#include "core/GameConstants.h"
#include "editor/REObserverList.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

RECoinCurveData::RECoinCurveData() : currentSpeed(GameConstants::GameplayConstants::MinSpeed()) {
    UpdateCoinPositions();
    ListenToCoinSettings();
}

RECoinCurveData::RECoinCurveData(KVLevelNode node, float minRunSpeed, bool& failed) : currentSpeed(minRunSpeed) {
    ListenToCoinSettings();
    std::optional<Vector3> read = JSONParsing::SafeParse(node, "Position", Vector3{});
    if (!read) {
        // Only ever set to true, so the caller must start it at false. The return comes before any
        // coins are laid.
        failed = true;
        return;
    }
    position = *read;
    // Absent counts read as the runner reads them.
    minCoins = std::clamp(JSONParsing::SafeParse(node, "MinCoins", 6), 0, MaxLaidCoins);
    maxCoins = std::clamp(JSONParsing::SafeParse(node, "MaxCoins", 12), 0, MaxLaidCoins);
    jumpType = JSONParsing::ParseEnum<CoinCurveGenerator::JumpType>(node, "JumpType")
                   .value_or(CoinCurveGenerator::JumpType::STANDARD);
    fromCenter = JSONParsing::SafeParse(node, "FromCenter", false);
    // The editor only ever sets whole offsets.
    xOffset = static_cast<float>(JSONParsing::SafeParse(node, "Offset", 0));
    UpdateCoinPositions();
}

// A copy starts at the minimum speed, not the source's, and lays its own coins. Subscribers are
// not carried over, and it makes its own settings connection.
RECoinCurveData::RECoinCurveData(const RECoinCurveData& source) : currentSpeed(GameConstants::GameplayConstants::MinSpeed()) {
    CopyValues(source);
    UpdateCoinPositions();
    ListenToCoinSettings();
}

// Takes over speed and laid positions as well, but keeps this object's own subscribers and
// connection and notifies nobody.
RECoinCurveData& RECoinCurveData::operator=(const RECoinCurveData& source) {
    CopyValues(source);
    currentSpeed = source.currentSpeed;
    coinPositions = source.coinPositions;
    return *this;
}

void RECoinCurveData::CopyValues(const RECoinCurveData& source) {
    position = source.position;
    minCoins = source.minCoins;
    maxCoins = source.maxCoins;
    jumpType = source.jumpType;
    fromCenter = source.fromCenter;
    xOffset = source.xOffset;
}

RECoinCurveData::~RECoinCurveData() {
    // Waits for a settings raise in progress on another thread, so the handler cannot run on a
    // destroyed record.
    std::lock_guard<std::recursive_mutex> lock(RESettings::CoinSettingsLock());
    RESettings::OnCoinSettingsChanged().Disconnect(coinSettingsListener);
}

void RECoinCurveData::ListenToCoinSettings() {
    std::lock_guard<std::recursive_mutex> lock(RESettings::CoinSettingsLock());
    // The handler captures this object, so the connection must never be copied from another
    // record.
    coinSettingsListener = RESettings::OnCoinSettingsChanged().Connect([this] { OnGlobalCoinSettingsChanged(); });
}

void RECoinCurveData::Subscribe(Subscriber* subscriber) { REObserverList::Add(SubscribedEditorCoinSets, subscriber); }
void RECoinCurveData::Unsubscribe(Subscriber* subscriber) {
    REObserverList::Remove(SubscribedEditorCoinSets, subscriber);
}

void RECoinCurveData::Relay() {
    UpdateCoinPositions();
    REObserverList::Notify(SubscribedEditorCoinSets, [](Subscriber& s) { s.OnCoinsRelaid(); });
}

void RECoinCurveData::OnGlobalCoinSettingsChanged() {
    Relay();
    // A local copy gives each subscriber the same point, even if one of them moves the record
    // during the notification.
    Vector3 at = position;
    REObserverList::Notify(SubscribedEditorCoinSets, [&](Subscriber& s) { s.OnPositionChanged(at); });
}

void RECoinCurveData::SetPosition(Vector3 value) {
    // Speed, count and offset edits use this path too, so their subscribers also receive
    // OnPositionChanged. Jump type and centring send their own event instead.
    if (REObserverList::Store(position, value)) OnGlobalCoinSettingsChanged();
}
void RECoinCurveData::SetCurrentSpeed(float value) {
    if (REObserverList::Store(currentSpeed, value)) OnGlobalCoinSettingsChanged();
}
void RECoinCurveData::SetMinCoins(int value) {
    value = std::clamp(value, 0, MaxLaidCoins);
    if (REObserverList::Store(minCoins, value)) OnGlobalCoinSettingsChanged();
}
void RECoinCurveData::SetMaxCoins(int value) {
    value = std::clamp(value, 0, MaxLaidCoins);
    if (REObserverList::Store(maxCoins, value)) OnGlobalCoinSettingsChanged();
}
void RECoinCurveData::SetXOffset(float value) {
    if (REObserverList::Store(xOffset, value)) OnGlobalCoinSettingsChanged();
}
void RECoinCurveData::SetJumpType(CoinCurveGenerator::JumpType value) {
    if (!REObserverList::Store(jumpType, value)) return;
    Relay();
    REObserverList::Notify(SubscribedEditorCoinSets, [](Subscriber& s) { s.OnJumpTypeChanged(); });
}
void RECoinCurveData::SetFromCenter(bool value) {
    if (!REObserverList::Store(fromCenter, value)) return;
    Relay();
    REObserverList::Notify(SubscribedEditorCoinSets, [](Subscriber& s) { s.OnFromCenterChanged(); });
}

int RECoinCurveData::CoinCount(float minRunSpeed, float maxRunSpeed) const {
    double t = maxRunSpeed != minRunSpeed ? (static_cast<double>(currentSpeed) - minRunSpeed) / (static_cast<double>(maxRunSpeed) - minRunSpeed)
                                          : 0.0;
    // Interpolates by speed with a tenth added, then truncates. For 6 to 12 coins, the minimum
    // speed gives 6 + trunc(0.6) = 6, halfway gives 6 + trunc(3.6) = 9 and the maximum gives 6 +
    // trunc(6.6) = 12. A wide range can pass maxCoins: 10 to 30 gives 32 at full speed.
    double n = static_cast<double>(minCoins) + std::trunc((t + 0.1) * (static_cast<double>(maxCoins) - minCoins));
    // At least one coin is laid, even when both counts are 0.
    if (!std::isfinite(n) || n < 1.0) return 1;
    return n > MaxLaidCoins ? MaxLaidCoins : static_cast<int>(n);
}

void RECoinCurveData::UpdateCoinPositions() {
    UpdateCoinPositions(GameConstants::GameplayConstants::MinSpeed(), GameConstants::GameplayConstants::MaxSpeed());
}

void RECoinCurveData::UpdateCoinPositions(float minRunSpeed, float maxRunSpeed) {
    using J = CoinCurveGenerator::JumpType;
    // The arc grows with speed: 0.4 gives a length of 10, stretched to 25 for SPRING and 16 for
    // RAMP.
    float length = currentSpeed * 25.0f;
    float height = 1.25f;
    if (jumpType == J::SPRING) {
        height = 5.3f;
        length *= 2.5f;
    } else if (jumpType == J::RAMP) {
        height = 1.95f;
        length *= 1.6f;
    }
    Vector3 start = position;
    // Moves the start back so that position marks the middle of the length. Only z shifts; x still
    // begins at position and drifts by xOffset.
    if (fromCenter) start.z -= length / 2.0f;
    Vector3 end = start + Vector3{xOffset, 0.0f, length};
    // The handles are raised but the ends are not, and the curve does not reach its handles: at
    // the middle it stands at three quarters of height, about 0.94 for 1.25.
    Vector3 handle1 = start + (end - start) * 0.33f + Vector3{0.0f, height, 0.0f};
    Vector3 handle2 = start + (end - start) * 0.66f + Vector3{0.0f, height, 0.0f};
    int n = CoinCount(minRunSpeed, maxRunSpeed);
    coinPositions.clear();
    // A single coin goes at the start; the spacing below would divide by zero.
    if (n == 1) {
        coinPositions.push_back(start);
        return;
    }
    // Dividing by n - 1 puts a coin on both ends: five coins fall at 0, 0.25, 0.5, 0.75 and 1. The
    // steps are even in the curve parameter, not in distance.
    for (int i = 0; i < n; ++i)
        coinPositions.push_back(Vector3::Bezier(start, handle1, handle2, end, static_cast<float>(i) / static_cast<float>(n - 1)));
}

std::string RECoinCurveData::ConstructJSONString() const {
    // Speed, counts and offset are written as JSON strings rather than bare numbers.
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "Position", position);
    JSONParsing::AppendKeyRawJSON(json, "CurrentSpeed", quoted(JSONParsing::GeneralText(currentSpeed)));
    JSONParsing::AppendKeyRawJSON(json, "MinCoins", quoted(std::to_string(minCoins)));
    JSONParsing::AppendKeyRawJSON(json, "MaxCoins", quoted(std::to_string(maxCoins)));
    JSONParsing::AppendKeyValueJSONPair(json, "JumpType", LevelEnumName(jumpType));
    JSONParsing::AppendKeyValueJSONPair(json, "FromCenter", fromCenter);
    JSONParsing::AppendKeyRawJSON(json, "Offset", quoted(JSONParsing::GeneralText(xOffset)));
    return json + "}";
}
