#pragma once
#include "frontend/IMenu.h"
#include "screens/GiftBoxaData.h"

// The gift-box screen. The back key is off while it shows.
class MenuGiftBox : public IMenu {
public:
    // The reward tables, created empty; filled by the reward-configuration set-up.
    static inline GiftBoxaData giftBoxaData;

    void Show() override;
};
