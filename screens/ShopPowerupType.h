/*
 * Numbers the four upgradeable power-ups from 0 to 3 without gaps.
 */
#pragma once

enum class ShopPowerupType {
    Magnet = 0,
    DoubleJump = 1,
    DoubleScore = 2,
    CoinBoost = 3,
};
