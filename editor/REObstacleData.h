#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/RECoinSetData.h"
#include "engine/Vector3.h"
#include "runner/HXObstacleDefinition.h"
#include "runner/HXObstacleType.h"

// An obstacle of an editor tile, as the tile file stores it.
class REObstacleData {
public:
    HXObstacleType ObsType = HXObstacleType::City3LBarricade;
    float Scale = 1.0f;
    float Speed = 1.0f;
    float RotationSpeed = 1.0f;
    float ActivationDistance = 0.0f;
    float RotationActivationDistance = 0.0f;
    float EnableAnimateActivationDistance = 0.0f;
    bool EnableOnActivationDistance = false;
    bool DisableOnActivationDistance = false;
    bool AnimateOnActivationDistance = false;
    // Relative to the tile; rotations are Euler angles in degrees.
    Vector3 StartPosition;
    Vector3 EndPosition;
    Vector3 StartRotation;
    Vector3 EndRotation;
    HXObstacleDefinition::AnimationType AnimationOverride = HXObstacleDefinition::AnimationType::Default;
    HXObstacleDefinition::HitSound HitSound = HXObstacleDefinition::HitSound::DEFAULT;
    HXObstacleDefinition::IdleSound IdleSound = HXObstacleDefinition::IdleSound::DEFAULT;
    HXObstacleDefinition::ActivationSound ActivationSound = HXObstacleDefinition::ActivationSound::Default;
    std::vector<RECoinSetData> CoinSetData;

    // The editor's duplicate: every value but the scale and rotation speed (back to 1) and the
    // coin sets (not copied); a set enable and disable pair keeps only the disable switch.
    static REObstacleData Duplicate(const REObstacleData& source);

    // Reads one obstacle record; nullopt (with the reason) when its type is no obstacle name or
    // one of its vectors does not parse, so that the tile reader skips it.
    static std::optional<REObstacleData> FromJSONNode(const nlohmann::json& node, std::string& reason);

    // The compact obstacle record; old names are written as the current names of their numbers.
    std::string ConstructJSONString() const;
};
