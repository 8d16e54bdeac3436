#pragma once
#include "engine/Object.h"
#include "screens/DeveloperOptionsPage.h"

class Button;

// The developer panel's currencies, pets and cloud save.
class GeneralOptions : public DeveloperOptionsPage {
public:
    Ref<Button> addCoins1, addCoins100, addCoins10000, clearCoins, addGems1, addGems100, addGems10000, clearGems, unlockAllPets,
        deleteCloudSave;

    void Init(MenuDeveloperOptions& panel) override;
    // Added to the saved value, with saturation.
    static void AddCoins(int amount);
    static void AddGems(int amount);
};
