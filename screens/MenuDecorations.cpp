#include "screens/MenuDecorations.h"

#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void MenuDecorations::Close() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!manager) return;
    manager->PopMenu(true);
    MenuPetCare* house = manager->menuPetCare.Get();
    if (!house) return;
    if (GameObject* pet = house->PetObject.Get()) pet->SetActive(true);
    if (GameObject* holder = house->petRoomHolder[static_cast<std::size_t>(house->CurrentRoom)].Get()) holder->SetActive(true);
    if (GameObject* things = house->interactables.Get()) things->SetActive(true);
    house->ResetUI();
}
