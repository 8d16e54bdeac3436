#pragma once
#include "engine/Vector3.h"
#include "runner/PowerUpType.h"

// One power-up spawn point of a tile. Position is an offset from the cell's centre in the
// frame of a north-facing cell.
class KVPowerupDefinition {
public:
    PowerUpType Type = PowerUpType::Invincibility;
    Vector3 Position;
    // Percent: placed when a whole random number from 0 to 99 is not above it.
    float Chance = 100.0f;
    // When set, Chance applies only on one placement in five.
    bool UseGlobalPowerupChance = true;
};
