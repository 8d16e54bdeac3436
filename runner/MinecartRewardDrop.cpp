#include "runner/MinecartRewardDrop.h"

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/RENMenuManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuPlay.h"

namespace {
void Show(const Ref<GameObject>& part, bool on) {
    if (GameObject* go = part.Get()) go->SetActive(on);
}
}  // namespace

void MinecartRewardDrop::FindParts() {
    if (!gem) gem = gameObject().FindChild("Gem");
    if (!money) money = gameObject().FindChild("Money");
}

void MinecartRewardDrop::SetUp() {
    FindParts();
    Show(gem, true);
    Show(money, true);
    isMoney = true;
    if (SaveData::IsFirstMinecartDrop()) {
        Show(money, false);
        isMoney = false;
        SaveData::SetIsFirstMinecartDrop(false);
    } else if (Random::Range(0, 10) == 0) {
        Show(money, false);
        isMoney = false;
    } else {
        Show(gem, false);
    }
}

bool MinecartRewardDrop::Showing() const {
    const GameObject* go = (isMoney ? money : gem).Get();
    return go && go->activeSelf();
}

void MinecartRewardDrop::GiveReward() {
    FindParts();
    // Test play shows the reward on its own run display.
    NMenuManager* menus = REMain::IsInTestingMode ? nullptr : NMenuManager::Manager.Get();
    if (isMoney) {
        TempData::AddCoinsToRun(BagCoins, true);
        GameAudioController::PlayCoinBoostCoin();
        if (REMain::IsInTestingMode) {
            if (RENMenuManager* testMenus = RENMenuManager::Manager.Get()) testMenus->UpdateCoinDisplay();
        } else if (menus) {
            menus->UpdateCoinDisplay();
        }
        Show(money, false);
    } else {
        GameAudioController::PlayHighscoreSound();
        if (MenuPlay* play = menus ? menus->menuPlay.Get() : nullptr) play->ShowGemPopUp();
        SaveData::SetGems(SaveData::Gems() + 1);
        Show(gem, false);
    }
}
