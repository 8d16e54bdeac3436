/*
 * Turns an obstacle record into JSON text and back, and tells subscribers when its values change.
 * Reading fills a fresh record's fields directly, so it sends no notices; later edits go through
 * setters that store first and notify second, except for the three activation switches, which stay
 * silent. Coin sets are owned through pointers: adding one is reported after it enters the list,
 * removing one before it leaves, so the set is in the list at both notices. Subscribers are kept
 * as plain pointers and must unsubscribe before they are destroyed.
 */
#include "editor/REObstacleData.h"

#include <algorithm>

#include "editor/REObserverList.h"
#include "editor/REUtility.h"
#include "runner/KVLevelReader.h"
#include "runner/KVTileLoader.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

// Two or more nodes: start and end; one: both; none: both stay zero.
bool ReadNodes(KVLevelNode node, const char* member, Vector3& start, Vector3& end) {
    KVLevelNode list = node.Find(member);
    // A missing member, one that is no array and an empty array all count as success and leave
    // both vectors as the caller passed them.
    if (!list || !list.IsArray() || list.Size() == 0) return true;
    std::vector<Vector3> nodes;
    // Entries past the second are not parsed: nodes A, B, C give start A and end B.
    for (std::size_t i = 0; i < list.Size() && i < 2; ++i) {
        std::optional<Vector3> v = JSONParsing::JSONToVec3(KVLevelReader::ScalarText(list[i]).value_or(""));
        if (!v) return false;
        nodes.push_back(*v);
    }
    // Written only after the nodes used have parsed, so a failure leaves start and end untouched.
    start = nodes[0];
    end = nodes.size() > 1 ? nodes[1] : nodes[0];
    return true;
}

}  // namespace

// Works on a local record that is returned only when complete. An unknown type, a bad position or
// rotation node or a bad coin set ends the reading; a sound or animation that does not parse falls
// back to its default instead.
std::optional<REObstacleData> REObstacleData::FromJSONNode(KVLevelNode node, std::string& reason) {
    using D = HXObstacleDefinition;
    REObstacleData o;
    std::string typeName = JSONParsing::MemberText(node, "type");
    std::optional<HXObstacleType> type = KVTileLoader::GetObstacleTypeFromName(typeName);
    if (!type) {
        reason = "unknown obstacle type \"" + KVLevelReader::Excerpt(typeName) + "\"";
        return std::nullopt;
    }
    o.obsType = *type;
    // A hit sound that fails leaves the idle sound unread.
    if (auto hit = JSONParsing::ParseEnum<D::HitSound>(node, "hitSound")) {
        o.hitSound = *hit;
        o.idleSound = JSONParsing::ParseEnum<D::IdleSound>(node, "idleSound").value_or(D::IdleSound::DEFAULT);
    }
    o.activationSound = JSONParsing::ParseEnum<D::ActivationSound>(node, "activationSound").value_or(D::ActivationSound::Default);
    o.animationOverride = JSONParsing::ParseEnum<D::AnimationType>(node, "animation").value_or(D::AnimationType::Default);
    // A missing speed reads as 0; a missing rotation speed as 1, as the runner reads it.
    o.speed = JSONParsing::SafeParse(node, "speed", 0.0f);
    o.rotationSpeed = JSONParsing::SafeParse(node, "rotationSpeed", 1.0f);
    o.activationDistance = JSONParsing::SafeParse(node, "activationDistance", 0.0f);
    o.rotationActivationDistance = JSONParsing::SafeParse(node, "rotationActivationDistance", 0.0f);
    o.enableAnimateActivationDistance = JSONParsing::SafeParse(node, "enableAnimateActivationDistance", 0.0f);
    o.enableOnActivationDistance = JSONParsing::SafeParse(node, "enableOnActivationDistance", false);
    o.disableOnActivationDistance = JSONParsing::SafeParse(node, "disableOnActivationDistance", false);
    o.animateOnActivationDistance = JSONParsing::SafeParse(node, "animateOnActivationDistance", false);
    if (!ReadNodes(node, "locationNodes", o.startPosition, o.endPosition) ||
        !ReadNodes(node, "rotationNodes", o.startRotation, o.endRotation)) {
        reason = "a position or rotation node is not a vector";
        return std::nullopt;
    }
    {
        KVLevelNode sets = node.Find("CoinSetData");
        if (sets && sets.IsArray()) {
            for (std::size_t i = 0; i < sets.Size(); ++i) {
                bool failed = false;
                // A constructor returns no result, so the flag reports a bad position. One failed
                // set drops the whole obstacle.
                auto set = std::make_unique<RECoinSetData>(sets[i], failed);
                if (failed) {
                    reason = "a coin set position is not a vector";
                    return std::nullopt;
                }
                o.CoinSetData.push_back(std::move(set));
            }
        }
    }
    return o;
}

std::string REObstacleData::ConstructJSONString() const {
    std::string json = "{";
    JSONParsing::AppendKeyValueJSONPair(json, "type", LevelEnumName(obsType));
    JSONParsing::AppendKeyRawJSON(json, "locationNodes",
                                  "[" + JSONParsing::Vec3ToJSON(startPosition) + "," + JSONParsing::Vec3ToJSON(endPosition) + "]");
    JSONParsing::AppendKeyRawJSON(json, "rotationNodes",
                                  "[" + JSONParsing::Vec3ToJSON(startRotation) + "," + JSONParsing::Vec3ToJSON(endRotation) + "]");
    std::string coins;
    std::string sets;
    // Each set is written twice: its coins join one flat list shared by all sets, and its editor
    // form becomes one entry of CoinSetData, the only one of the two that FromJSONNode reads back.
    // A set without coin text adds nothing to the flat list, not even a comma, but keeps its
    // entry: texts a, empty, b give [a,b] beside three entries.
    for (const auto& setPointer : CoinSetData) {
        const RECoinSetData& set = *setPointer;
        std::string setCoins = set.ConstructJSONString();
        if (!setCoins.empty()) coins += (coins.empty() ? "" : ",") + setCoins;
        sets += (sets.empty() ? "" : ",") + set.ConstructEditorJSONString();
    }
    JSONParsing::AppendKeyRawJSON(json, "CoinLocations", "[" + coins + "]");
    JSONParsing::AppendKeyRawJSON(json, "CoinSetData", "[" + sets + "]");
    JSONParsing::AppendKeyValueJSONPair(json, "scale", scale);
    JSONParsing::AppendKeyValueJSONPair(json, "activationDistance", activationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "rotationActivationDistance", rotationActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "enableAnimateActivationDistance", enableAnimateActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "enableOnActivationDistance", enableOnActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "disableOnActivationDistance", disableOnActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "animateOnActivationDistance", animateOnActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "wrapMode", "");
    JSONParsing::AppendKeyValueJSONPair(json, "speed", speed);
    JSONParsing::AppendKeyValueJSONPair(json, "rotationSpeed", rotationSpeed);
    JSONParsing::AppendKeyValueJSONPair(json, "animation", LevelEnumName(animationOverride));
    JSONParsing::AppendKeyValueJSONPair(json, "hitSound", LevelEnumName(hitSound));
    JSONParsing::AppendKeyValueJSONPair(json, "idleSound", LevelEnumName(idleSound));
    JSONParsing::AppendKeyValueJSONPair(json, "activationSound", LevelEnumName(activationSound));
    return json + "}";
}

REObstacleData REObstacleData::Duplicate(const REObstacleData& source) {
    // Copied field by field because the record is move-only: it holds its coin sets through
    // unique_ptr.
    REObstacleData copy;
    copy.obsType = source.obsType;
    copy.speed = source.speed;
    copy.activationDistance = source.activationDistance;
    copy.rotationActivationDistance = source.rotationActivationDistance;
    copy.enableAnimateActivationDistance = source.enableAnimateActivationDistance;
    // Through the exclusion, enable first: disable, when set, wins.
    copy.SetEnableOnActivationDistance(source.enableOnActivationDistance);
    // With both switches set in the source, the call above turns enable on and this one turns it
    // off again while setting disable, so the copy ends with enable false and disable true.
    copy.SetDisableOnActivationDistance(source.disableOnActivationDistance);
    copy.animateOnActivationDistance = source.animateOnActivationDistance;
    copy.startPosition = source.startPosition;
    copy.endPosition = source.endPosition;
    copy.startRotation = source.startRotation;
    copy.endRotation = source.endRotation;
    copy.animationOverride = source.animationOverride;
    copy.hitSound = source.hitSound;
    copy.idleSound = source.idleSound;
    copy.activationSound = source.activationSound;
    return copy;
}

// A null or already listed subscriber is not added, so one Unsubscribe is enough however often
// Subscribe was called.
void REObstacleData::Subscribe(Subscriber* subscriber) { REObserverList::Add(SubscribedObstacles, subscriber); }
void REObstacleData::Unsubscribe(Subscriber* subscriber) { REObserverList::Remove(SubscribedObstacles, subscriber); }

// Generates one setter per value. The field is stored before the notice, so a handler that reads
// the record sees the new value. Setting a speed of 1 to 1 stops at Store; setting it to 2 stores
// 2, then tells the subscribers.
#define HOPLARK_OBSTACLE_VALUE_SETTER(Name, field, Type, Notice)                                        \
    void REObstacleData::Set##Name(Type value) {                                                      \
        if (REObserverList::Store(field, value)) REObserverList::Notify(SubscribedObstacles, [&](Subscriber& s) { Notice; }); \
    }
// The four vector setters send both ends of their pair: with start and end at A, setting start to
// B reports B and A.
HOPLARK_OBSTACLE_VALUE_SETTER(ObsType, obsType, HXObstacleType, s.OnObstacleTypeChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(Scale, scale, float, s.OnScaleChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(Speed, speed, float, s.OnSpeedChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(RotationSpeed, rotationSpeed, float, s.OnRotationSpeedChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(ActivationDistance, activationDistance, float, s.OnActivationDistanceChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(RotationActivationDistance, rotationActivationDistance, float,
                              s.OnRotationActivationDistanceChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(EnableAnimateActivationDistance, enableAnimateActivationDistance, float,
                              s.OnEnableAnimateActivationDistanceChanged(value))
HOPLARK_OBSTACLE_VALUE_SETTER(StartPosition, startPosition, Vector3, s.OnPositionsChanged(startPosition, endPosition))
HOPLARK_OBSTACLE_VALUE_SETTER(EndPosition, endPosition, Vector3, s.OnPositionsChanged(startPosition, endPosition))
HOPLARK_OBSTACLE_VALUE_SETTER(StartRotation, startRotation, Vector3, s.OnRotationsChanged(startRotation, endRotation))
HOPLARK_OBSTACLE_VALUE_SETTER(EndRotation, endRotation, Vector3, s.OnRotationsChanged(startRotation, endRotation))
HOPLARK_OBSTACLE_VALUE_SETTER(AnimationOverride, animationOverride, HXObstacleDefinition::AnimationType,
                              s.OnAnimationOrSoundChanged())
HOPLARK_OBSTACLE_VALUE_SETTER(HitSound, hitSound, HXObstacleDefinition::HitSound, s.OnAnimationOrSoundChanged())
HOPLARK_OBSTACLE_VALUE_SETTER(IdleSound, idleSound, HXObstacleDefinition::IdleSound, s.OnAnimationOrSoundChanged())
HOPLARK_OBSTACLE_VALUE_SETTER(ActivationSound, activationSound, HXObstacleDefinition::ActivationSound,
                              s.OnAnimationOrSoundChanged())
#undef HOPLARK_OBSTACLE_VALUE_SETTER

void REObstacleData::SetEnableOnActivationDistance(bool value) {
    if (value == enableOnActivationDistance) return;
    // Only switching on clears the other switch; switching off leaves it alone, so both can be
    // off. With disable on, setting enable to true gives enable true and disable false.
    if (value) disableOnActivationDistance = false;
    enableOnActivationDistance = value;
}

void REObstacleData::SetDisableOnActivationDistance(bool value) {
    if (value == disableOnActivationDistance) return;
    if (value) enableOnActivationDistance = false;
    disableOnActivationDistance = value;
}

void REObstacleData::SetAnimateOnActivationDistance(bool value) { animateOnActivationDistance = value; }

RECoinSetData& REObstacleData::AppendCoinSet(std::unique_ptr<RECoinSetData> set) {
    // The pointer must not be null. The reference is taken before the move and stays valid,
    // because the set itself lives on the heap and only its pointer moves into the list.
    RECoinSetData& added = *set;
    CoinSetData.push_back(std::move(set));
    REObserverList::Notify(SubscribedObstacles, [&](Subscriber& s) { s.OnCoinSetCreated(added); });
    return added;
}

RECoinSetData& REObstacleData::CreateNewCoinSet() { return AppendCoinSet(std::make_unique<RECoinSetData>()); }

RECoinSetData& REObstacleData::DuplicateCoinSet(const RECoinSetData& source) {
    return AppendCoinSet(std::make_unique<RECoinSetData>(source));
}

void REObstacleData::RemoveCoinSet(const RECoinSetData& set) {
    // Matches by address, not by content: a different set with equal values is not found.
    auto it = std::find_if(CoinSetData.begin(), CoinSetData.end(), [&](const auto& held) { return held.get() == &set; });
    if (it == CoinSetData.end()) return;
    // The notice comes first because the erase destroys the set that the argument refers to.
    // Handlers must not add or remove coin sets of this record meanwhile, as that can invalidate
    // the iterator used for the erase.
    REObserverList::Notify(SubscribedObstacles, [&](Subscriber& s) { s.OnCoinSetRemoved(set); });
    CoinSetData.erase(it);
}
