#pragma once
#include "core/records/LevelEnum.h"

// Kind of a tile and of the course cell built from it.
// Values are fixed: the level files and other code use the numbers.
enum class EnCellType {
    StartTile = 0,
    Run = 1,
    CrossRoad = 2,
    AreaTransition = 3,
    CoinBurst = 4,
    CornerLeft = 5,
    CornerRight = 6,
    Portal = 7,
};

template <>
struct LevelEnum<EnCellType> {
    static constexpr std::array<std::string_view, 8> names = {
        "StartTile", "Run", "CrossRoad", "AreaTransition", "CoinBurst", "CornerLeft", "CornerRight",
        "Portal",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
