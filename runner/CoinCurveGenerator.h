#pragma once
#include "engine/TestResets.h"
#include "engine/Vector3.h"
#include "core/records/LevelEnum.h"

class GameCoinManager;
class stCell;

// Lays the coins of a coin arc out along the pet's jump: a cubic curve from the start point to
// length ahead, its middle raised by the jump's height. Main thread.
class CoinCurveGenerator {
public:
    enum class JumpType {
        STANDARD = 0,
        SPRING = 1,
        RAMP = 2,
    };
    // Share of the curve left out at its start and end; an unknown jump type keeps the last ones.
    static inline float curveStartOffset = 0.0f;
    static inline float curveEndOffset = 0.0f;

    // Most coins one arc holds; the counts of a level file are held to 0..MaxCoins.
    static constexpr int MaxCoins = 1000;
    // Coins on an arc at the current run speed: minCoins at MinSpeed, about maxCoins at MaxSpeed,
    // minCoins when the speed range is empty or the count overflows; never above MaxCoins.
    static int CoinCount(int minCoins, int maxCoins, float boostMult);
    // Lays the arc on the cell; returns how many coins it laid.
    static int GenerateCurve(Vector3 position, float length, stCell& cell, GameCoinManager& pool, int minCoins,
                             int maxCoins, JumpType jumpType, bool fromCenter, float boostMult, float xOffset);
};
HOPLARK_TEST_RESET(Game, CoinCurveGenerator, [] { CoinCurveGenerator::curveStartOffset = CoinCurveGenerator::curveEndOffset = 0.0f; });

template <>
struct LevelEnum<CoinCurveGenerator::JumpType> {
    static constexpr std::array<std::string_view, 3> names = {"STANDARD", "SPRING", "RAMP"};
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
