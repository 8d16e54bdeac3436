#include "screens/MenuResurrection.h"

#include "frontend/NMenuManager.h"
#include "runner/GamePlayer.h"

void MenuResurrection::SaveMe() {
    GamePlayer* player = GamePlayer::Manager.Get();
    if (!player || !player->isInResurrectionMenu) return;
    player->OnMenuResurrect();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->PopMenu(true);
}

void MenuResurrection::Decline() {
    GamePlayer* player = GamePlayer::Manager.Get();
    if (!player || !player->isInResurrectionMenu) return;
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->PopMenu(false);
    player->SendToDeathMenu();
}
