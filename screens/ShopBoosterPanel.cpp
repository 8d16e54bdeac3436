/*
 * Runs one shop row that sells a consumable for coins. SetType picks the item and fills the price
 * and count texts, Start hooks the buy button to BuyClick, and BuyClick takes the coins first and
 * then hands over the item. The counts live in SaveData, so the texts are written from there and
 * the panel keeps no number of its own.
 */
#include "screens/ShopBoosterPanel.h"

#include "core/GameConstants.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"

namespace {
const char* Reason(ItemType type) {
    switch (type) {
        case ItemType::GiftBox: return "GiftBox";
        case ItemType::Helmets: return "Helmets";
        case ItemType::HeadStart: return "HeadStart";
    }
    return "GiftBox";
}
}  // namespace

int ShopBoosterPanel::Cost(ItemType type) {
    using Costs = GameConstants::Costs;
    switch (type) {
        case ItemType::GiftBox: return Costs::giftBoxCost;
        case ItemType::Helmets: return Costs::rainbowShieldPrice;
        case ItemType::HeadStart: return Costs::superBoostPrice;
    }
    return 0;
}

void ShopBoosterPanel::Start() {
    // The callback holds this, so the panel must outlive the button's clicks. Without a button
    // nothing is marked as wired, and a later call can still connect it.
    if (wired || !buyBtn) return;
    wired = true;
    buyBtn->onClick.Connect([this] { BuyClick(); });
}

void ShopBoosterPanel::SetType(ItemType type) {
    if (type != ItemType::GiftBox && type != ItemType::Helmets && type != ItemType::HeadStart) return;
    itemType = type;
    // "<sprite=1>" is the coin icon.
    if (costTxt) costTxt->text = "<sprite=1> " + std::to_string(Cost(type));
    if (!amountTxt) return;
    if (type == ItemType::HeadStart) amountTxt->text = std::to_string(SaveData::SuperBoost());
    if (type == ItemType::Helmets) amountTxt->text = std::to_string(SaveData::Shields());
}

void ShopBoosterPanel::BuyClick() {
    if (!SaveData::CompletedPowerupTutorial()) return;
    const int cost = Cost(itemType);
    // Nothing below runs unless the payment went through, so mission progress, sound and item all
    // depend on it.
    if (!SaveData::AttemptToPurchase(cost, Reason(itemType), PurchaseType::Coins, true)) return;
    Mission::AddProgressToMissions(MissionType::SpendCoins, static_cast<float>(cost));
    GameAudioController::PlayShopUpgrade();
    switch (itemType) {
        case ItemType::HeadStart:
            // The saturating add holds a full count at its limit, where a plain + 1 would
            // overflow.
            SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), 1));
            if (amountTxt) amountTxt->text = std::to_string(SaveData::SuperBoost());
            break;
        case ItemType::Helmets:
            SaveData::SetShields(SaturatingInt::Add(SaveData::Shields(), 1));
            if (amountTxt) amountTxt->text = std::to_string(SaveData::Shields());
            break;
        case ItemType::GiftBox:
            if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayGiftBoxMenu();
            break;
    }
}
