#include "screens/MenuMegaGiftBox.h"

#include "frontend/NMenuManager.h"

void MenuMegaGiftBox::Show() {
    IMenu::Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
}
