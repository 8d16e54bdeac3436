#pragma once

// Rarity of a gift box draw. Matched by name when the reward configuration is read.
enum class GiftBoxRarityType {
    Common = 0,
    CommonAlt = 1,
    Special = 2,
    Rare = 3,
    Jackpot = 4,
};
