#pragma once

// What a pinata card gives. Matched by name when the reward configuration is read.
enum class PinataRewardType {
    Gems = 0,
    Hammer = 1,
    Coins = 2,
    Cosmetics = 3,
    Background = 4,
};
