#pragma once
#include "screens/ShopPowerupType.h"

// The shop's upgrade row of one power-up.
class ShopPowerUpPanel {
public:
    ShopPowerupType type = ShopPowerupType::Magnet;
    // The row's buy button performs the upgrade; the pop-up's upgrade window shows the row without it.
    bool canBuy = false;

    // Sets the row to the power-up with its level and price.
    void SetType(ShopPowerupType powerup, bool buy) {
        type = powerup;
        canBuy = buy;
    }
};
