#include "petcare/MenuPetCare.h"

// The menu manager's navigation latch joins these conditions once the menu manager exists.
void MenuPetCare::TriggerPetAction(PetCareActionType action) {
    if (currentAction != PetCareActionType::None || isAnimating) return;
    currentAction = action;
}
