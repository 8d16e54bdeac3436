#pragma once
#include "runner/LevelEnum.h"

// Lays the coins of a coin arc out along the pet's jump. The level records only need the arc
// shapes; the layout itself lives with the coins.
class CoinCurveGenerator {
public:
    enum class JumpType {
        STANDARD = 0,
        SPRING = 1,
        RAMP = 2,
    };
};

template <>
struct LevelEnum<CoinCurveGenerator::JumpType> {
    static constexpr std::array<std::string_view, 3> names = {"STANDARD", "SPRING", "RAMP"};
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
