#pragma once
#include "engine/GameObject.h"
#include "petcare/PetCareActionType.h"
#include "petcare/PetType.h"

// The pet's house, the main menu of the menu stack. Main thread.
class MenuPetCare {
public:
    Ref<GameObject> Panel;
    PetType ActivePetCategory = PetType::Dog;
    // The house is being returned to from a run.
    bool fromEndOfRun = false;
    // The care action running, None when idle.
    PetCareActionType currentAction = PetCareActionType::None;
    bool isAnimating = false;

    bool IsPanelShowing() const {
        const GameObject* panel = Panel.Get();
        return panel && panel->activeSelf();
    }
    void SetEndFromRun() { fromEndOfRun = true; }
    // Puts the gift-box button back in place.
    void ResetGiftBoxPos() {}
    // Switches the house to the bathroom before the bath starts.
    void SetPetFromCleanPopUp() {}
    // Starts the care action unless another runs or the house is animating.
    void TriggerPetAction(PetCareActionType action);
};
