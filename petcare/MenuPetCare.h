#pragma once
#include "engine/GameObject.h"
#include "frontend/IMenu.h"
#include "petcare/PetCareActionType.h"
#include "petcare/PetType.h"

// The pet's house, the main menu and the bottom of the menu stack. Main thread.
class MenuPetCare : public IMenu {
public:
    PetType ActivePetCategory = PetType::Dog;
    // The house is being returned to from a run.
    bool fromEndOfRun = false;
    // The care action running, None when idle.
    PetCareActionType currentAction = PetCareActionType::None;
    bool isAnimating = false;

    // Sets the game state to MainMenu and lets the back key work again.
    void Show() override;

    void SetEndFromRun() { fromEndOfRun = true; }
    // Puts the gift-box button back in place.
    void ResetGiftBoxPos() {}
    // Switches the house to the bathroom before the bath starts.
    void SetPetFromCleanPopUp() {}
    // Starts the care action unless another runs, the house is animating or navigation is taken.
    void TriggerPetAction(PetCareActionType action);
    // The transition into a run; ends by starting the run.
    Routine HouseTransitionToGame();
};
