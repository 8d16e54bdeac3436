#pragma once
#include <vector>

#include "engine/Vector3.h"
#include "core/records/HXObstacleType.h"
#include "core/records/LevelEnum.h"

// One obstacle of a tile. Positions and node paths are in the frame of a north-facing cell,
// relative to the cell's centre; rotations are Euler angles in degrees.
class HXObstacleDefinition {
public:
    // The pet's death animation on a crash into this obstacle; Default leaves the model's choice.
    enum class AnimationType { Default = 0, Swim = 1, Fall = 2 };
    // Crash sound; DEFAULT leaves the model's choice.
    enum class HitSound { DEFAULT = 0, POND = 1, BIRDS = 2, WATER = 3, STANDARD = 4, METAL = 5, WOOD = 6, Fall = 7 };
    // Looping sound; DEFAULT leaves the model's choice.
    enum class IdleSound { DEFAULT = 0, BUS_STATIONARY = 1, BUS_MOVING = 2, Train = 3, Wagon = 4, CoalTrolley = 5 };
    // One-shot sound when the obstacle starts; Default leaves the model's choice.
    enum class ActivationSound {
        Default = 0, SqueakyWheels = 1, WoodenPlank = 2, WaterTower = 3,
        RockPillar = 4, RockFormation = 5, CaveRockfall = 6, TrainWhistle = 7,
    };
    // How the movement runs through the nodes; the obstacle update knows Once, Loop and PingPong.
    enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

    HXObstacleType Type = HXObstacleType::City3LBarricade;
    // Node 0 is the resting place; two or more nodes make the obstacle move.
    std::vector<Vector3> PositionNodes;
    // Node 0 is the resting rotation; two or more make it turn.
    std::vector<Vector3> RotationNodes;
    // Coins riding on the obstacle: offsets from its position, north-facing frame.
    std::vector<Vector3> CoinLocations;
    WrapMode NodeWrapMode = WrapMode::Once;
    // Units per second along the nodes.
    float MovementSpeed = 0.0f;
    float RotationSpeed = 1.0f;
    // Distances along the course below which movement, turning and the switches act.
    float MovementActivationDistance = 0.0f;
    float RotationActivationDistance = 0.0f;
    float enableAnimateActivationDistance = 0.0f;
    bool enableOnActivationDistance = false;
    bool disableOnActivationDistance = false;
    bool animateOnActivationDistance = false;
    AnimationType animationToPlay = AnimationType::Default;
    HitSound hitSoundToPlay = HitSound::DEFAULT;
    IdleSound idleSoundToPlay = IdleSound::DEFAULT;
    ActivationSound activationSound = ActivationSound::Default;
};

template <>
struct LevelEnum<HXObstacleDefinition::AnimationType> {
    static constexpr std::array<std::string_view, 3> names = {"Default", "Swim", "Fall"};
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};

template <>
struct LevelEnum<HXObstacleDefinition::HitSound> {
    static constexpr std::array<std::string_view, 8> names = {
        "DEFAULT", "POND", "BIRDS", "WATER", "STANDARD", "METAL", "WOOD", "Fall",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};

template <>
struct LevelEnum<HXObstacleDefinition::IdleSound> {
    static constexpr std::array<std::string_view, 6> names = {
        "DEFAULT", "BUS_STATIONARY", "BUS_MOVING", "Train", "Wagon", "CoalTrolley",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};

template <>
struct LevelEnum<HXObstacleDefinition::ActivationSound> {
    static constexpr std::array<std::string_view, 8> names = {
        "Default", "SqueakyWheels", "WoodenPlank", "WaterTower",
        "RockPillar", "RockFormation", "CaveRockfall", "TrainWhistle",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};

// "Clamp" is read as Once; the declared name comes first, so it is the one written.
template <>
struct LevelEnum<HXObstacleDefinition::WrapMode> {
    static constexpr std::array<LevelEnumEntry, 6> entries = {{
        {"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8},
    }};
};
