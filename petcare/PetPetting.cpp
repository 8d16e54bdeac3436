#include "petcare/PetPetting.h"

#include "core/SaveData.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void PetPetting::OnActionStarted() {
    SaveData::SetCompletedPettingTutorial(true);
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr) house->DeActivateAction();
}
