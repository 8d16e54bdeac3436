#pragma once
#include "screens/GiftBoxaData.h"

// The gift-box screen. The back button is off while it shows.
class MenuGiftBox {
public:
    // The reward tables, created empty; filled by the reward-configuration set-up.
    static inline GiftBoxaData giftBoxaData;
    bool canUseBackButton = true;
};
