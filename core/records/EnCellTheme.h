#pragma once
#include "core/records/LevelEnum.h"

// Top-level art theme of a cell.
// Values are fixed: the level files and other code use the numbers.
enum class EnCellTheme {
    City = 0,
    WildWest = 1,
    CupContest = 2,
};

template <>
struct LevelEnum<EnCellTheme> {
    static constexpr std::array<std::string_view, 3> names = {
        "City", "WildWest", "CupContest",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
