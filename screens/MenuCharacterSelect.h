#pragma once
#include <string>

#include "frontend/IMenu.h"
#include "services/RewardedAdsBuy.h"

// The pet carousel.
class MenuCharacterSelect : public IMenu {
public:
    // The watch-adverts panel, hidden after a gem purchase of a pet.
    RewardedAdsBuy* rewardedAdsBuy = nullptr;
    // The Characters id of the pet the carousel shows.
    int IdCurrent = 0;
    // How the player left the carousel ("Button" or "Swipe"), reported with the house's room change.
    std::string returnMethod;

    // Sets the game state to MainMenu.
    void Show() override;
    // Closes the carousel and brings the house back to its living room.
    void OnBackButtonPressed() override;
    // Refreshes the details panel (name, price, unlock state) for the pet.
    void UpdatePetDetails(int petId) { IdCurrent = petId; }
};
