#pragma once
#include "core/records/LevelEnum.h"

// Pickups a tile may place; Random is resolved when the pickup is placed.
// Values are fixed: the level files and other code use the numbers.
enum class PowerUpType {
    Invincibility = 0,
    Magnet = 1,
    ScoreMultiplier = 2,
    MysteryBox = 3,
    MegaMysteryBox = 4,
    DoubleJump = 5,
    TreasureHuntToken = 6,
    Pinata = 7,
    SeasonalEvent = 8,
    CupContestPaw = 9,
    DailyTaskLetter = 10,
    Random = 11,
};

template <>
struct LevelEnum<PowerUpType> {
    static constexpr std::array<std::string_view, 12> names = {
        "Invincibility", "Magnet", "ScoreMultiplier", "MysteryBox", "MegaMysteryBox", "DoubleJump",
        "TreasureHuntToken", "Pinata", "SeasonalEvent", "CupContestPaw", "DailyTaskLetter",
        "Random",
    };
    static constexpr auto entries = SequentialLevelEnumEntries(names);
};
