/*
 * Shows and sells the levels of one power-up. SetType reads the saved level, writes the price and
 * passes the level to SetLevel, which either redraws the whole row of bars or, after a purchase,
 * lets IncrementLevel fill the newest one over several frames. BuyClick charges the coins, raises
 * the level in SaveData and only then calls SetType, because the display takes the level from
 * SaveData and not from the click.
 */
#include "screens/ShopPowerUpPanel.h"

#include <algorithm>
#include <string>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "events/AwardsPanel.h"
#include "events/MenuMissions.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuStoreNew.h"
#include "services/FirebaseManager.h"

namespace {
const char* Name(ShopPowerupType type) {
    switch (type) {
        case ShopPowerupType::Magnet: return "Magnet";
        case ShopPowerupType::DoubleJump: return "DoubleJump";
        case ShopPowerupType::DoubleScore: return "DoubleScore";
        case ShopPowerupType::CoinBoost: return "CoinBoost";
    }
    return "Magnet";
}

// A cast integer can lie outside the enum; this test relies on its values running from 0 to 3
// without gaps.
bool Known(ShopPowerupType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 3;
}

int RawLevel(ShopPowerupType type) {
    switch (type) {
        case ShopPowerupType::Magnet: return SaveData::Magnet();
        case ShopPowerupType::DoubleJump: return SaveData::DoubleJump();
        case ShopPowerupType::DoubleScore: return SaveData::DoubleScore();
        case ShopPowerupType::CoinBoost: return SaveData::CoinBoost();
    }
    return 0;
}

void SetSavedLevel(ShopPowerupType type, int level) {
    switch (type) {
        case ShopPowerupType::Magnet: SaveData::SetMagnet(level); break;
        case ShopPowerupType::DoubleJump: SaveData::SetDoubleJump(level); break;
        case ShopPowerupType::DoubleScore: SaveData::SetDoubleScore(level); break;
        case ShopPowerupType::CoinBoost: SaveData::SetCoinBoost(level); break;
    }
}

void ShowBar(Image* bar, bool shown, float fill) {
    if (!bar) return;
    bar->gameObject().SetActive(shown);
    bar->SetFillAmount(fill);
}
}  // namespace

int ShopPowerUpPanel::SavedLevel(ShopPowerupType type) { return std::clamp(RawLevel(type), 0, MaxLevel); }

// The index is the level already owned: prices[2] buys level 3. A magnet at level 0 costs nothing,
// while the other three pay prices[0] for their first level.
int ShopPowerUpPanel::Price(ShopPowerupType type, int level) {
    const auto& prices = GameConstants::GameplayConstants::powerUpPrices;
    if (level >= MaxLevel) return 0;
    if (type == ShopPowerupType::Magnet && level <= 0) return 0;
    return prices[static_cast<std::size_t>(std::clamp(level, 0, MaxLevel))];
}

void ShopPowerUpPanel::Wire() {
    // The callback keeps this, so a wired panel must stay at its address; moving it in memory
    // would leave the button calling the old place.
    if (wired || !buyBtn) return;
    wired = true;
    buyBtn->onClick.Connect([this] { BuyClick(); });
}

void ShopPowerUpPanel::SetType(ShopPowerupType type, bool buyUpgrade) {
    if (!Known(type)) return;
    powerupType = type;
    // A saved level beyond the price table is held to it (5 shows "MAX").
    const int level = SavedLevel(type);
    if (costTxt) costTxt->text = "<sprite=1> " + NumberText::Format(static_cast<long long>(Price(type, level)), "N0");
    // This comes after the price is written because SetLevel replaces that text with "MAX" at the
    // top level.
    SetLevel(level, buyUpgrade);
}

void ShopPowerUpPanel::SetLevel(int level, bool buyUpgrade) {
    // The top is measured by the number of bars here and by MaxLevel in BuyClick, so the row needs
    // exactly MaxLevel bars for the two to agree.
    if (level >= static_cast<int>(bars.size()) && costTxt) costTxt->text = "MAX";
    // After a purchase only the newest bar is touched; the lower ones stay as the last full redraw
    // left them.
    if (buyUpgrade) {
        if (routineOwner && routineOwner->IsActiveAndEnabled()) {
            routineOwner->StartRoutine(IncrementLevel(level));
        } else if (level >= 1 && level <= static_cast<int>(bars.size())) {
            ShowBar(bars[static_cast<std::size_t>(level - 1)].Get(), true, 1.0f);
        }
        return;
    }
    // At level 2, bars 0 and 1 are shown full and the rest are emptied and hidden.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const bool full = static_cast<int>(i) < level;
        ShowBar(bars[i].Get(), full, full ? 1.0f : 0.0f);
    }
}

Routine ShopPowerUpPanel::IncrementLevel(int level) {
    // Bar level - 1 fills; there is none to fill below level 1.
    if (level < 1 || level > static_cast<int>(bars.size())) co_return;
    // The reference is kept across the waits and looked up again after each frame, because the
    // image may be gone by then.
    Ref<Image> bar = bars[static_cast<std::size_t>(level - 1)];
    ShowBar(bar.Get(), true, 0.0f);
    float t = 0.0f, fill = 0.0f;
    while (t < 1.0f) {
        co_await NextFrame();
        t += Time::deltaTime() * 0.2f;
        // Adding the growing t makes the fill speed up: at a steady 60 frames per second t gains
        // 1/300 a frame and fill reaches 1 after about 24 frames. The min then holds the bar full
        // while t runs on to 1.
        fill += t;
        if (Image* image = bar.Get()) image->SetFillAmount(std::min(1.0f, fill));
    }
    if (Image* image = bar.Get()) image->SetFillAmount(1.0f);
}

void ShopPowerUpPanel::BuyClick() {
    const bool tutorialDone = SaveData::CompletedPowerupTutorial();
    // Until the tutorial is done, the magnet is the only upgrade that can be bought.
    if (!tutorialDone && powerupType != ShopPowerupType::Magnet) return;
    const int level = SavedLevel(powerupType);
    if (level >= MaxLevel) {
        if (costTxt) costTxt->text = "MAX";
        return;
    }
    // The magnet's free first level takes the same path with a price of 0, so it adds nothing to
    // the coin-spending missions.
    const int price = Price(powerupType, level);
    if (!SaveData::AttemptToPurchase(price, Name(powerupType), PurchaseType::Coins, true)) return;
    Mission::AddProgressToMissions(MissionType::SpendCoins, static_cast<float>(price));
    SetSavedLevel(powerupType, level + 1);
    NMenuManager* manager = NMenuManager::Manager.Get();
    FirebaseManager* firebase = FirebaseManager::FirebaseInstance();
    if (powerupType == ShopPowerupType::Magnet && !tutorialDone) {
        SaveData::SetCompletedPowerupTutorial(true);
        if (firebase) firebase->LogOnboardingEvent("MagnetUpgrade", 26);
        if (MenuStoreNew* store = manager ? manager->menuStoreNew.Get() : nullptr) store->CloseButtonTutorial();
    }
    MenuPopupManager* popup = manager ? manager->menuPopUpManager.Get() : nullptr;
    if (popup && popup->IsPanelShowing() && firebase)
        firebase->LogEvent("EolPopup", {{"Action", std::string("Buy")}, {"Type", std::string(Name(powerupType)) + "Upgrade"}});
    GameAudioController::PlayShopUpgrade();
    if (manager && manager->menuMissions) {
        // The award follows the weakest of the four: saved levels of 3, 2, 5 and 4 report 2. The
        // new level must already be saved, as SavedLevel reads it back.
        const int lowest = std::min({SavedLevel(ShopPowerupType::Magnet), SavedLevel(ShopPowerupType::DoubleJump),
                                     SavedLevel(ShopPowerupType::DoubleScore), SavedLevel(ShopPowerupType::CoinBoost)});
        manager->menuMissions->awardPanel.CheckCompletion(Awards::Upgrader, static_cast<float>(lowest));
    }
    // The saved level is now one higher: after buying from level 2, this shows the price of level
    // 4 and fills bars[2].
    SetType(powerupType, true);
    // The first upgrade bought while this flag is unset also sets it and pops the menu, so it
    // happens once per save.
    if (!SaveData::CompletedPinataTutorial()) {
        SaveData::SetCompletedPinataTutorial(true);
        if (manager) manager->PopMenu(true);
    }
}
