#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Vector3.h"
#include "runner/CoinCurveGenerator.h"

// A coin arc of an editor tile. The file stores its parameters; the runner lays the coins.
class RECoinCurveData {
public:
    Vector3 Position{0.0f, 0.5f, 0.0f};
    // Run speed the arc is previewed at; a curve read from a file starts at the minimum run speed.
    float CurrentSpeed = 0.0f;
    int MinCoins = 6;
    int MaxCoins = 12;
    CoinCurveGenerator::JumpType JumpType = CoinCurveGenerator::JumpType::STANDARD;
    bool FromCenter = false;
    // Sideways shift of the arc's end, written as "Offset".
    float XOffset = 0.0f;

    RECoinCurveData() = default;
    // Reads the coin-curve record; a "Position" that is present but no vector sets `failed`.
    RECoinCurveData(const nlohmann::json& node, float minRunSpeed, bool& failed);

    // The compact coin-curve record.
    std::string ConstructJSONString() const;
};
