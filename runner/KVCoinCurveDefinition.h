#pragma once
#include "engine/Vector3.h"
#include "runner/CoinCurveGenerator.h"

// One coin arc on a tile. Position is relative to the cell's centre, in the frame of a
// north-facing cell.
class KVCoinCurveDefinition {
public:
    CoinCurveGenerator::JumpType JumpType = CoinCurveGenerator::JumpType::STANDARD;
    Vector3 Position;
    int MinCoins = 0;
    int MaxCoins = 0;
    // Sideways shift of the arc's end point along the world x axis.
    float offset = 0.0f;
    // The arc is centred on Position instead of starting there.
    bool FromCenter = false;
};
