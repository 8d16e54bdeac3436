#include "screens/MenuCharacterSelect.h"

#include "core/TempData.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void MenuCharacterSelect::Show() {
    IMenu::Show();
    TempData::gameState = GameState::MainMenu;
}

void MenuCharacterSelect::OnBackButtonPressed() {
    IMenu::OnBackButtonPressed();
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr)
        house->ResetFromCharSelect(returnMethod, PetCareRoom::LivingRoom);
}
