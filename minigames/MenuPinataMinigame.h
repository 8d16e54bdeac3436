#pragma once
#include <map>

#include "minigames/PinataData.h"
#include "minigames/PinataType.h"

// The pinata bashing screen.
class MenuPinataMinigame {
public:
    // The reward tables, created empty; filled by the reward-configuration set-up.
    static inline std::map<PinataType, PinataData> allPinataData;
};
