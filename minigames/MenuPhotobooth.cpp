#include "minigames/MenuPhotobooth.h"

#include "frontend/NMenuManager.h"
#include "minigames/PhotoBooth.h"
#include "petcare/MenuPetCare.h"

void MenuPhotobooth::OnBackButtonPressed() {
    if (NMenuManager* manager = NMenuManager::Manager.Get())
        if (MenuPetCare* house = manager->menuPetCare.Get()) house->DeActivateAction();
    IMenu::OnBackButtonPressed();
}
