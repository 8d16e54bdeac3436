#pragma once

// What a gift box gives. Matched by name when the reward configuration is read.
enum class GiftBoxRewardType {
    Token = 0,
    Coins = 1,
    Shield = 2,
    Gems = 3,
    Boost = 4,
};
