#pragma once
#include <string>
#include <vector>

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

    // The arc's coins, from UpdateCoinPositions.
    std::vector<Vector3> CoinPositions;

    // Most coins an arc lays, whatever its numbers say.
    static constexpr int MaxLaidCoins = 1000;

    RECoinCurveData() = default;
    // Reads the coin-curve record; a "Position" that is present but no vector sets `failed`.
    RECoinCurveData(const nlohmann::json& node, float minRunSpeed, bool& failed);

    // Lays the arc for CurrentSpeed between the runner's minimum and maximum run speeds: length
    // 25 x speed (SPRING x2.5, RAMP x1.6), height 1.25 / 5.3 / 1.95, MinCoins plus the whole part
    // of (t + 0.1) x (MaxCoins - MinCoins) coins with t the speed's place between the two (0 when
    // they are equal), at least 1 and at most MaxLaidCoins.
    void UpdateCoinPositions(float minRunSpeed, float maxRunSpeed);
    // The coin count UpdateCoinPositions lays.
    int CoinCount(float minRunSpeed, float maxRunSpeed) const;

    // The compact coin-curve record.
    std::string ConstructJSONString() const;
};
