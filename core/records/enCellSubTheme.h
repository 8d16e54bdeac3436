#pragma once
#include "core/records/LevelEnum.h"

// Course theme that picks segments and art.
// Values are fixed: the level files and other code use the numbers.
enum class enCellSubTheme {
    Default = 0,
    City1 = 1,
    Park1 = 2,
    City2 = 3,
    Park2 = 4,
    Tutorial = 5,
    WildWest = 6,
    Park3 = 7,
    MinecartMinigame = 8,
    CupContest = 9,
};

template <>
struct LevelEnum<enCellSubTheme> {
    static constexpr std::array<std::string_view, 10> names = {
        "Default", "City1", "Park1", "City2", "Park2", "Tutorial", "WildWest", "Park3",
        "MinecartMinigame", "CupContest",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
