#include "petcare/MenuPetCare.h"

#include "core/SaveData.h"
#include "core/TempData.h"
#include "frontend/NMenuManager.h"

void MenuPetCare::Show() {
    IMenu::Show();
    TempData::gameState = GameState::MainMenu;
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = true;
}

void MenuPetCare::TriggerPetAction(PetCareActionType action) {
    if (currentAction != PetCareActionType::None || isAnimating) return;
    if (NMenuManager* manager = NMenuManager::Manager.Get(); manager && !manager->canNavigate) return;
    currentAction = action;
    // Until the care actions exist an action ends as soon as it starts; a running action is what
    // completes the petting tutorial.
    SaveData::SetCompletedPettingTutorial(true);
    currentAction = PetCareActionType::None;
}

Routine MenuPetCare::HouseTransitionToGame() { co_return; }
