#pragma once
#include "engine/GameObject.h"
#include "services/RewardedAdsBuy.h"

// The pet carousel.
class MenuCharacterSelect {
public:
    Ref<GameObject> Panel;
    // The watch-adverts panel, hidden after a gem purchase of a pet.
    RewardedAdsBuy* rewardedAdsBuy = nullptr;
    // The Characters id of the pet the carousel shows.
    int IdCurrent = 0;

    // Refreshes the details panel (name, price, unlock state) for the pet.
    void UpdatePetDetails(int petId) { IdCurrent = petId; }
};
