#pragma once

class MenuPetCare;
class MenuPetHealth;

// The first-aid scene data: the cabinet in the bathroom (registered as the house's Health action)
// and the health screen's bar, items, reward coin, help hand and six treatment panels.
class PetHealthSceneBuilder {
public:
    // health: the health screen with its empty panel; house: the built house.
    static void Build(MenuPetHealth& health, MenuPetCare& house);
};
