#pragma once
#include <map>

#include "frontend/IMenu.h"
#include "minigames/PinataData.h"
#include "minigames/PinataType.h"

// The pinata bashing screen. The back key is off while it shows.
class MenuPinataMinigame : public IMenu {
public:
    // Created empty; filled by the reward-configuration set-up, read when a pinata is opened.
    static inline std::map<PinataType, PinataData> allPinataData;

    void Show() override;
};
