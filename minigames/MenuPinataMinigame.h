#pragma once
#include <map>

#include "engine/TestResets.h"
#include "frontend/IMenu.h"
#include "minigames/PinataData.h"
#include "minigames/PinataType.h"

// The pinata bashing screen. The back key is off while it shows.
class MenuPinataMinigame : public IMenu {
public:
    // The reward tables, created empty; filled by the reward-configuration set-up.
    static inline std::map<PinataType, PinataData> allPinataData;

    void Show() override;
};
HOPLARK_TEST_RESET(Game, MenuPinataMinigame, [] { MenuPinataMinigame::allPinataData.clear(); });
