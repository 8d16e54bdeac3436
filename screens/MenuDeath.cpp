#include "screens/MenuDeath.h"

#include "frontend/NMenuManager.h"

void MenuDeath::Show() {
    IMenu::Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = true;
}
