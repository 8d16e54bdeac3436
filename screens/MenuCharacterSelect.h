#pragma once
#include "frontend/IMenu.h"
#include "services/RewardedAdsBuy.h"

// The pet carousel.
class MenuCharacterSelect : public IMenu {
public:
    // The watch-adverts panel, hidden after a gem purchase of a pet.
    RewardedAdsBuy* rewardedAdsBuy = nullptr;
    // The Characters id of the pet the carousel shows.
    int IdCurrent = 0;

    // Sets the game state to MainMenu.
    void Show() override;
    // Refreshes the details panel (name, price, unlock state) for the pet.
    void UpdatePetDetails(int petId) { IdCurrent = petId; }
};
