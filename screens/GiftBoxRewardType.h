#pragma once

// What a gift box hands out; names are matched exactly when the reward configuration is read.
enum class GiftBoxRewardType {
    Token = 0,
    Coins = 1,
    Shield = 2,
    Gems = 3,
    Boost = 4,
};
