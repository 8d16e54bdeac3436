/*
 * Gives the developer panel's buttons their effect on the saved token and gift-box counts. Token
 * buttons add to what is saved through SaturatingInt::Add. Box buttons overwrite the unopened
 * count, then send the player to the house to open the boxes.
 */
#include "screens/TokenOptions.h"

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/Button.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuDeveloperOptions.h"

namespace {
void AddSeasonalTokens(int amount) {
    SaveData::SetSeasonalEventTokensCollected(SaturatingInt::Add(SaveData::SeasonalEventTokensCollected(), amount));
}
}  // namespace

void TokenOptions::CheckTreasureHuntWeek(int tokens) {
    // The same amount goes to both counters: 10 tokens on a week of 3 and a total of 40 give 13
    // and 50.
    SaveData::SetLadybirdTokensThisWeek(SaturatingInt::Add(SaveData::LadybirdTokensThisWeek(), tokens));
    SaveData::SetTotalTreasureHuntTokensCollected(SaturatingInt::Add(SaveData::TotalTreasureHuntTokensCollected(), tokens));
}

void TokenOptions::SpawnBoxes(MenuDeveloperOptions& panel, int count, bool mega) {
    // The count replaces the saved one, so the 5-box button writes 5 however many were waiting;
    // the other kind's count is left alone.
    if (mega) {
        SaveData::SetUnopenedMegaBoxes(count);
    } else {
        SaveData::SetUnopenedBoxes(count);
    }
    NMenuManager* manager = NMenuManager::Manager.Get();
    MenuPetCare* house = manager ? manager->menuPetCare.Get() : nullptr;
    // Without a manager or a house the count is still saved and the panel still hides.
    if (house) {
        // The house opens its boxes from the top of the stack; the panel may lie over another screen.
        manager->ClearToMainMenu();
        house->GiftBoxAdClick();
    }
    panel.Hide();
}

void TokenOptions::Init(MenuDeveloperOptions& panel) {
    MenuDeveloperOptions* owner = &panel;
    Bind(addLadybirdTokens1, [] { CheckTreasureHuntWeek(1); });
    Bind(addLadybirdTokens10, [] { CheckTreasureHuntWeek(10); });
    Bind(addSeasonalTokens1, [] { AddSeasonalTokens(1); });
    Bind(addSeasonalTokens10, [] { AddSeasonalTokens(10); });
    Bind(addSeasonalTokens100, [] { AddSeasonalTokens(100); });
    Bind(spawnGiftBox, [owner] { SpawnBoxes(*owner, 1, false); });
    Bind(spawn5GiftBox, [owner] { SpawnBoxes(*owner, 5, false); });
    Bind(spawnMegaGiftBox, [owner] { SpawnBoxes(*owner, 1, true); });
    Bind(spawn5MegaGiftBox, [owner] { SpawnBoxes(*owner, 5, true); });
}
