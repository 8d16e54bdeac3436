/*
 * Holds the values of one power-up spawn point, reads them from a level node, writes them back as
 * JSON and reports changes. Each setter stores first and notifies afterwards, so a subscriber that
 * reads the record inside its callback sees the new value. The early return on an equal value also
 * stops a subscriber that writes the same value back from starting another round.
 */
#include "editor/REPowerupData.h"

#include "editor/REObserverList.h"
#include "editor/REUtility.h"

using JSONParsing = REUtility::JSONParsing;

REPowerupData::REPowerupData(KVLevelNode node) {
    // Each member on its own, absent ones as the runner reads them.
    if (std::optional<Vector3> location = JSONParsing::SafeParse(node, "location", Vector3{})) position = *location;
    spawnChance = JSONParsing::SafeParse(node, "chance", 100.0f);
    if (std::optional<PowerUpType> parsed = JSONParsing::ParseEnum<PowerUpType>(node, "type")) type = *parsed;
    useGlobalChance = JSONParsing::SafeParse(node, "UseGlobalChance", true);
}

void REPowerupData::SetPowType(PowerUpType value) {
    if (value == type) return;
    type = value;
    REObserverList::Notify(subscribedPowerups, [&](Subscriber& s) { s.OnPowerupTypeChanged(value); });
}

void REPowerupData::SetSpawnChance(float value) {
    if (value == spawnChance) return;
    spawnChance = value;
    REObserverList::Notify(subscribedPowerups, [&](Subscriber& s) { s.OnSpawnChanceChanged(value); });
}

void REPowerupData::SetPosition(Vector3 value) {
    // A nudge within the comparison's tolerance is dropped whole: the stored position stays put,
    // so repeated tiny steps from it never add up.
    if (value == position) return;
    position = value;
    REObserverList::Notify(subscribedPowerups, [&](Subscriber& s) { s.OnPositionChanged(value); });
}

void REPowerupData::SetUseGlobalChance(bool value) {
    if (value == useGlobalChance) return;
    useGlobalChance = value;
    REObserverList::Notify(subscribedPowerups, [](Subscriber& s) { s.OnGlobalChanceChanged(); });
}

void REPowerupData::Subscribe(Subscriber* subscriber) { REObserverList::Add(subscribedPowerups, subscriber); }
void REPowerupData::Unsubscribe(Subscriber* subscriber) { REObserverList::Remove(subscribedPowerups, subscriber); }

std::string REPowerupData::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "type", LevelEnumName(type));
    // The quotes are added by hand, so the chance is stored as text and not as a bare number.
    JSONParsing::AppendKeyRawJSON(json, "chance", "\"" + JSONParsing::GeneralText(spawnChance) + "\"");
    JSONParsing::AppendKeyValueJSONPair(json, "location", position);
    JSONParsing::AppendKeyValueJSONPair(json, "UseGlobalChance", useGlobalChance);
    return json + "}";
}

REPowerupData REPowerupData::Duplicate(const REPowerupData& source) {
    // Starts from the member defaults, unlike the copy constructor, which carries all four values.
    REPowerupData copy;
    copy.type = source.type;
    copy.spawnChance = source.spawnChance;
    copy.position = source.position;
    return copy;
}
