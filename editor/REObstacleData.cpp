#include "editor/REObstacleData.h"

#include "editor/REUtility.h"
#include "runner/KVLevelReader.h"
#include "runner/KVTileLoader.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

// Two or more nodes: start and end; one: both; none: both stay zero.
bool ReadNodes(const nlohmann::json& node, const char* member, Vector3& start, Vector3& end) {
    if (!node.is_object()) return true;
    auto it = node.find(member);
    if (it == node.end() || !it->is_array() || it->empty()) return true;
    std::vector<Vector3> nodes;
    for (std::size_t i = 0; i < it->size() && i < 2; ++i) {
        std::optional<Vector3> v = JSONParsing::JSONToVec3(KVLevelReader::ScalarText((*it)[i]).value_or(""));
        if (!v) return false;
        nodes.push_back(*v);
    }
    start = nodes[0];
    end = nodes.size() > 1 ? nodes[1] : nodes[0];
    return true;
}

}  // namespace

std::optional<REObstacleData> REObstacleData::FromJSONNode(const nlohmann::json& node, std::string& reason) {
    using D = HXObstacleDefinition;
    REObstacleData o;
    std::string typeName = JSONParsing::MemberText(node, "type");
    std::optional<HXObstacleType> type = KVTileLoader::GetObstacleTypeFromName(typeName);
    if (!type) {
        reason = "unknown obstacle type \"" + KVLevelReader::Excerpt(typeName) + "\"";
        return std::nullopt;
    }
    o.ObsType = *type;
    // A hit sound that fails leaves the idle sound unread.
    if (auto hit = JSONParsing::ParseEnum<D::HitSound>(node, "hitSound")) {
        o.HitSound = *hit;
        o.IdleSound = JSONParsing::ParseEnum<D::IdleSound>(node, "idleSound").value_or(D::IdleSound::DEFAULT);
    }
    o.ActivationSound = JSONParsing::ParseEnum<D::ActivationSound>(node, "activationSound").value_or(D::ActivationSound::Default);
    o.AnimationOverride = JSONParsing::ParseEnum<D::AnimationType>(node, "animation").value_or(D::AnimationType::Default);
    // A missing speed reads as 0; a missing rotation speed as 1, as the runner reads it.
    o.Speed = JSONParsing::SafeParse(node, "speed", 0.0f);
    o.RotationSpeed = JSONParsing::SafeParse(node, "rotationSpeed", 1.0f);
    o.ActivationDistance = JSONParsing::SafeParse(node, "activationDistance", 0.0f);
    o.RotationActivationDistance = JSONParsing::SafeParse(node, "rotationActivationDistance", 0.0f);
    o.EnableAnimateActivationDistance = JSONParsing::SafeParse(node, "enableAnimateActivationDistance", 0.0f);
    o.EnableOnActivationDistance = JSONParsing::SafeParse(node, "enableOnActivationDistance", false);
    o.DisableOnActivationDistance = JSONParsing::SafeParse(node, "disableOnActivationDistance", false);
    o.AnimateOnActivationDistance = JSONParsing::SafeParse(node, "animateOnActivationDistance", false);
    if (!ReadNodes(node, "locationNodes", o.StartPosition, o.EndPosition) ||
        !ReadNodes(node, "rotationNodes", o.StartRotation, o.EndRotation)) {
        reason = "a position or rotation node is not a vector";
        return std::nullopt;
    }
    if (node.is_object()) {
        auto sets = node.find("CoinSetData");
        if (sets != node.end() && sets->is_array()) {
            for (const nlohmann::json& setNode : *sets) {
                bool failed = false;
                RECoinSetData set(setNode, failed);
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
    JSONParsing::AppendKeyValueJSONPair(json, "type", LevelEnumName(ObsType));
    JSONParsing::AppendKeyRawJSON(json, "locationNodes",
                                  "[" + JSONParsing::Vec3ToJSON(StartPosition) + "," + JSONParsing::Vec3ToJSON(EndPosition) + "]");
    JSONParsing::AppendKeyRawJSON(json, "rotationNodes",
                                  "[" + JSONParsing::Vec3ToJSON(StartRotation) + "," + JSONParsing::Vec3ToJSON(EndRotation) + "]");
    std::string coins;
    std::string sets;
    for (const RECoinSetData& set : CoinSetData) {
        std::string setCoins = set.ConstructJSONString();
        if (!setCoins.empty()) coins += (coins.empty() ? "" : ",") + setCoins;
        sets += (sets.empty() ? "" : ",") + set.ConstructEditorJSONString();
    }
    JSONParsing::AppendKeyRawJSON(json, "CoinLocations", "[" + coins + "]");
    JSONParsing::AppendKeyRawJSON(json, "CoinSetData", "[" + sets + "]");
    JSONParsing::AppendKeyValueJSONPair(json, "scale", Scale);
    JSONParsing::AppendKeyValueJSONPair(json, "activationDistance", ActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "rotationActivationDistance", RotationActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "enableAnimateActivationDistance", EnableAnimateActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "enableOnActivationDistance", EnableOnActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "disableOnActivationDistance", DisableOnActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "animateOnActivationDistance", AnimateOnActivationDistance);
    JSONParsing::AppendKeyValueJSONPair(json, "wrapMode", "");
    JSONParsing::AppendKeyValueJSONPair(json, "speed", Speed);
    JSONParsing::AppendKeyValueJSONPair(json, "rotationSpeed", RotationSpeed);
    JSONParsing::AppendKeyValueJSONPair(json, "animation", LevelEnumName(AnimationOverride));
    JSONParsing::AppendKeyValueJSONPair(json, "hitSound", LevelEnumName(HitSound));
    JSONParsing::AppendKeyValueJSONPair(json, "idleSound", LevelEnumName(IdleSound));
    JSONParsing::AppendKeyValueJSONPair(json, "activationSound", LevelEnumName(ActivationSound));
    return json + "}";
}

REObstacleData REObstacleData::Duplicate(const REObstacleData& source) {
    REObstacleData copy = source;
    copy.Scale = 1.0f;
    copy.RotationSpeed = 1.0f;
    copy.CoinSetData.clear();
    // Set through the exclusion, enable first: disable, when set, wins.
    if (copy.EnableOnActivationDistance && copy.DisableOnActivationDistance) copy.EnableOnActivationDistance = false;
    return copy;
}
