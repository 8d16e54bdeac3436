#pragma once
#include "engine/TestResets.h"
#include "frontend/IMenu.h"
#include "screens/GiftBoxaData.h"

// The gift-box screen. The back key is off while it shows.
class MenuGiftBox : public IMenu {
public:
    // The reward tables, created empty; filled by the reward-configuration set-up.
    static inline GiftBoxaData giftBoxaData;

    void Show() override;
};
HOPLARK_TEST_RESET(Game, MenuGiftBox, [] { MenuGiftBox::giftBoxaData = {}; });
