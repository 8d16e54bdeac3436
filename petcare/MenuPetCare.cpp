#include "petcare/MenuPetCare.h"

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
}

Routine MenuPetCare::HouseTransitionToGame() { co_return; }
