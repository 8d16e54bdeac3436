#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Vector3.h"
#include "runner/PowerUpType.h"

// A power-up spawn point of an editor tile, as the tile file stores it.
class REPowerupData {
public:
    PowerUpType PowType = PowerUpType::Invincibility;
    // Percent, written as "chance".
    float SpawnChance = 0.0f;
    // Relative to the tile, written as "location".
    Vector3 Position;
    bool UseGlobalChance = false;

    REPowerupData() = default;
    // The editor's duplicate: type, chance and position; the global-chance switch starts off.
    static REPowerupData Duplicate(const REPowerupData& source);
    // Reads "location", "chance", "type", "UseGlobalChance" in this order; the first failure
    // (a missing or bad vector, an unknown type) leaves the members not yet read at their defaults.
    explicit REPowerupData(const nlohmann::json& node);

    // The compact power-up record.
    std::string ConstructJSONString() const;
};
