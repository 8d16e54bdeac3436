#pragma once
#include "core/records/LevelEnum.h"

// Direction of travel; a direction d is a turn of d x 90 degrees about the vertical axis.
// Values are fixed: the level files and other code use the numbers.
enum class enCellDir {
    North = 0,
    East = 1,
    South = 2,
    West = 3,
    None = 4,
};

template <>
struct LevelEnum<enCellDir> {
    static constexpr std::array<std::string_view, 5> names = {
        "North", "East", "South", "West", "None",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};

// The direction after a quarter turn to the left or right; None stays None.
constexpr enCellDir TurnLeft(enCellDir d) {
    switch (d) {
        case enCellDir::North: return enCellDir::West;
        case enCellDir::East: return enCellDir::North;
        case enCellDir::South: return enCellDir::East;
        case enCellDir::West: return enCellDir::South;
        default: return d;
    }
}

constexpr enCellDir TurnRight(enCellDir d) {
    switch (d) {
        case enCellDir::North: return enCellDir::East;
        case enCellDir::East: return enCellDir::South;
        case enCellDir::South: return enCellDir::West;
        case enCellDir::West: return enCellDir::North;
        default: return d;
    }
}
