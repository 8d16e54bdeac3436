/*
 * Starting the action at once asks the pet care menu, if there is one, to deactivate the action.
 */
#include "petcare/CareActionStandIn.h"

#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

void CareActionStandIn::OnActionStarted() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr) house->DeActivateAction();
}
