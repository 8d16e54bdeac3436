#include "minigames/RhythmGameNeed.h"

#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void RhythmGameNeed::OnActionStarted() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr;
    if (!house) return;
    house->LoadMiniScene(SceneEnums::RhythmScene);
    house->DeActivateAction();
}
