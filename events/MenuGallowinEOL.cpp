#include "events/MenuGallowinEOL.h"

#include "frontend/NMenuManager.h"

void MenuGallowinEOL::Show() {
    IMenu::Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
}
