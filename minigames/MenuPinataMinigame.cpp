#include "minigames/MenuPinataMinigame.h"

#include "frontend/NMenuManager.h"

void MenuPinataMinigame::Show() {
    IMenu::Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = false;
}
