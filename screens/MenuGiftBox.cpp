#include "screens/MenuGiftBox.h"

#include "frontend/NMenuManager.h"

void MenuGiftBox::Show() {
    IMenu::Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
}
