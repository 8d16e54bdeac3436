#include "screens/MenuDeath.h"

#include <cmath>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "frontend/NMenuManager.h"

void MenuDeath::Show() {
    IMenu::Show();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->canUseBackButton = true;
}

std::string MenuDeath::Tally() const {
    return "distance " + std::to_string(TempData::distanceThisRun) + ", score " +
           std::to_string(static_cast<long long>(std::floor(TempData::scoreThisRun))) + ", coins " +
           std::to_string(TempData::coinsCollectedOnRun) + ", furthest " + std::to_string(SaveData::FurthestDistance()) +
           ", most coins " + std::to_string(SaveData::MostCoins()) + (TempData::hitHighscore ? ", new best score" : "");
}
