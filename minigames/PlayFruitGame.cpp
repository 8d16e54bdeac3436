#include "minigames/PlayFruitGame.h"

#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void PlayFruitGame::OnActionStarted() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr;
    if (!house) return;
    house->LoadMiniScene(SceneEnums::FruitCutting);
    house->DeActivateAction();
}
