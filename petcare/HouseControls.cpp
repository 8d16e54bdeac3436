/*
 * Answers the presses on the house's buttons and the results of the adverts asked for there. Most
 * presses that leave the house go through TakeLatch, which closes the menu manager's canNavigate,
 * and then open the next menu either directly or in the callback of AnimatedHide. A gift box for
 * an advert takes a longer path: the press shows the advert, VideoCompleted starts the slide-out
 * and ShowGiftBoxMenu stacks the boxes, while VideoFailed opens the latch again. The hairbrush
 * panel works inside the house and leaves the latch alone.
 */
#include "petcare/HouseControls.h"

#include <string>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "events/MenuMissions.h"
#include "frontend/NMenuManager.h"
#include "petcare/BuildableObjects.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuDecorations.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"
#include "services/FirebaseManager.h"
#include "services/LoadingIndicator.h"

namespace {
// May be null, so callers test the result each time instead of keeping it across a slide-out.
NMenuManager* Manager() { return NMenuManager::Manager.Get(); }

void Clicked(const char* what) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("MainMenuButtons", "Clicked", what);
}

void BuildableEvent(const char* action) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("BuildableRooms", "Action", action);
}

// Takes the navigation latch for a press that leaves the house; false when the press is dropped.
bool TakeLatch(MenuPetCare& house, bool evenWhileAnimating = false) {
    // Both tests come before the latch is closed, so a dropped press changes nothing. A running
    // house animation also drops the press unless the caller passes evenWhileAnimating.
    if (!house.CanNavigate() || (house.animating && !evenWhileAnimating)) return false;
    if (NMenuManager* manager = Manager()) manager->canNavigate = false;
    return true;
}

// Groups digits for the money label: 1234567 gets a comma at index 4, then at index 1, and becomes
// 1,234,567. Working from the right keeps the smaller indices valid after each insertion.
std::string Thousands(int value) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int. The minus is put back after grouping, so it is never counted as a digit.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

// Zero is written back as well as returned, so the save is mended at the first read and the next
// read finds a valid count.
int Repaired(int stored, void (*write)(const int&)) {
    if (stored >= 0) return stored;
    Log::Warning("gift boxes: a saved count of " + std::to_string(stored) + " unopened boxes is read as 0");
    write(0);
    return 0;
}
}  // namespace

void HouseControls::OnShopPress(MenuPetCare& house) {
    if (!TakeLatch(house)) return;
    house.StartRoutine(house.AnimatedHide([] {
        if (NMenuManager* manager = Manager()) manager->DisplayPurchaseMenu(PurchaseType::None);
        Clicked("Shop");
    }));
}

void HouseControls::OnPinataPress(MenuPetCare& house) {
    // The one press accepted while the house is animating; it opens its menu at once, without a
    // slide-out of its own.
    if (!TakeLatch(house, true)) return;
    if (NMenuManager* manager = Manager()) manager->DisplayPinataMenu();
    Clicked("Pinatas");
}

void HouseControls::OnSettingsPress(MenuPetCare& house) {
    if (!TakeLatch(house)) return;
    house.StartRoutine(house.AnimatedHide([] {
        if (NMenuManager* manager = Manager()) manager->DisplaySettingsMenu();
        Clicked("Settings");
    }));
}

void HouseControls::OnMissionPress(MenuPetCare& house) {
    if (!TakeLatch(house)) return;
    NMenuManager* manager = Manager();
    // The tab has to be chosen before the missions menu is displayed. Without an active awards
    // mark, currentTab keeps the value it had.
    if (manager && manager->menuMissions && house.awardsExclamationMark && house.awardsExclamationMark->activeSelf())
        manager->menuMissions->currentTab = CurrentMissionsTab::Awards;
    house.StartRoutine(house.AnimatedHide([] {
        if (NMenuManager* m = Manager()) m->DisplayMissionsMenu();
        Clicked("Missions");
    }));
}

void HouseControls::OnGiftBoxPress(MenuPetCare& house) {
    if (!TakeLatch(house)) return;
    Clicked("InstaGiftbox");
    // The latch stays closed while the advert is up. VideoFailed is what opens it again when no
    // box is earned.
    LoadingIndicator::Show(RewardedVideoType::GiftboxRewarded, RewardedAdsBuy::Type::PetBuyAd, nullptr);
}

void HouseControls::OnSeasonalEventPress(MenuPetCare& house) {
    if (!TakeLatch(house)) return;
    Clicked("CollectionEvent");
    if (NMenuManager* manager = Manager()) manager->DisplaySeasonalEvent();
}

void HouseControls::OnDecorationPressed(MenuPetCare& house) {
    if (!house.CanNavigate() || house.animating) return;
    // There is no slide-out here: the pet, the UI, the current room and the interactables are
    // switched off in the same call, before the decorations menu goes on the stack.
    Refs::SetActive(house.PetObject, false);
    house.ClearUI();
    Refs::SetActive(house.petRoomHolder[static_cast<std::size_t>(house.CurrentRoom)], false);
    Refs::SetActive(house.interactables, false);
    if (NMenuManager* manager = Manager()) manager->PushMenu(manager->menuDecorations.Get(), true);
    Clicked("Decorations");
}

void HouseControls::OnPlayPassGiftBoxPress(MenuPetCare& house) {
    // Guarded like the other presses: a second press during the slide-out would push the boxes twice.
    if (!TakeLatch(house)) return;
    // Saved at the press, so the configured span counts from this moment and not from the end of
    // the slide-out.
    SaveData::SetPlayPassTimerSave("GiftBoxPlayPass", TempData::cachedNow + RemoteConfigData::PlayPassTimeSpan());
    house.StartRoutine(house.AnimatedHide([&house] {
        Refs::SetActive(house.btnGiftBoxPlayPass, false);
        ShowGiftBoxMenu();
    }));
}

// Clears the house's UI for as long as the panel is up; HairbrushClosePress brings it back with
// ResetUI. The money label is filled once here and does not follow later changes of the coins.
void HouseControls::HairbrushBuildPress(MenuPetCare& house) {
    house.ClearUI();
    Refs::SetActive(purchaseBuildableScreen, true);
    if (txtBuildableMoney) txtBuildableMoney->text = Thousands(SaveData::Coins());
    BuildableEvent("Open");
}

void HouseControls::HairbrushBuyPress(MenuPetCare& house) {
    // A refused purchase leaves the panel open with nothing built and no event logged.
    if (!SaveData::AttemptToPurchase(HairbrushCost, "BuildingBrush", PurchaseType::Coins, true)) return;
    // The shelf plays its build animation; without one the brush is only marked built.
    BuildableObjects* buildables = house.buildableObjectManager.Get();
    if (!buildables || !buildables->BuildObject(BuildableObjectFlags::HairBrushUnlocked)) {
        // The flag is OR-ed into the set, so objects built earlier keep their bits when the whole
        // set is saved.
        BuildableObjects::objectsBuilt |= static_cast<int>(BuildableObjectFlags::HairBrushUnlocked);
        SaveData::SetBuildableObjectsUnlocked(BuildableObjects::objectsBuilt);
    }
    Refs::SetActive(purchaseBuildableScreen, false);
    BuildableEvent("BuildBrush");
}

void HouseControls::HairbrushClosePress(MenuPetCare& house) {
    BuildableEvent("Close");
    Refs::SetActive(purchaseBuildableScreen, false);
    house.ResetUI();
}

// Adverts of other types are ignored here. The daily reward's advert asks for the doubled reward,
// a gift box advert opens the boxes.
void HouseControls::VideoCompleted(MenuPetCare& house, RewardedVideoType type) {
    if (type == RewardedVideoType::DailyRewardRewarded) {
        house.DailyRewardOnClick(true);
    } else if (type == RewardedVideoType::GiftboxRewarded) {
        GiftBoxAdClick(house);
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("GiftboxOpened", "Method", "Video");
    }
}

void HouseControls::VideoFailed(RewardedVideoType type) {
    // Only the gift box press closed the latch before its advert; HouseDailyReward::AskForAdvert
    // does not, so there is nothing to give back for it.
    if (type != RewardedVideoType::GiftboxRewarded) return;
    if (NMenuManager* manager = Manager()) manager->canNavigate = true;
}

void HouseControls::GiftBoxAdClick(MenuPetCare& house) { house.StartRoutine(house.AnimatedHide([] { ShowGiftBoxMenu(); })); }

int HouseControls::SavedBoxes() { return Repaired(SaveData::UnopenedBoxes(), SaveData::SetUnopenedBoxes); }
int HouseControls::SavedMegaBoxes() { return Repaired(SaveData::UnopenedMegaBoxes(), SaveData::SetUnopenedMegaBoxes); }

void HouseControls::ShowGiftBoxMenu() {
    NMenuManager* manager = Manager();
    if (!manager) return;
    // The current menu is taken off and the main menu pushed before any box, so closing the last
    // box leads back to the house.
    manager->PopMenu(false);
    manager->PushMainMenu();
    int boxes = SavedBoxes();
    int megaBoxes = SavedMegaBoxes();
    // The shown box and the one pushed beside the mega box are always allowed beyond the batch.
    int batch = MaxBoxesPerOpening;
    // Stops at one so that a saved box is left for the push further down. With 60 saved boxes, 50
    // are pushed here and 10 remain; the batch is then used up and the mega loop pushes nothing.
    while (boxes > 1 && batch > 0) {
        --boxes;
        --batch;
        manager->PushGiftBoxMenu(false);
    }
    while (megaBoxes > 1 && batch > 0) {
        --megaBoxes;
        --batch;
        manager->PushMegaGiftBoxMenu(false);
    }
    // Without a mega box a gift box is the shown one, even when none was saved. Otherwise a mega
    // box is shown and one remaining gift box goes beneath it.
    if (megaBoxes <= 0) {
        manager->PushGiftBoxMenu(true);
    } else {
        --megaBoxes;
        if (boxes > 0) {
            --boxes;
            manager->PushGiftBoxMenu(false);
        }
        manager->PushMegaGiftBoxMenu(true);
    }
    // The shown box is the one just won when no saved box was left for it.
    if (boxes > 0) --boxes;
    // The boxes stay saved until their screens grant them.
    if (manager->menuGiftBox) manager->menuGiftBox->savedBoxesOnStack = SavedBoxes() - boxes;
    // With three saved mega boxes and enough batch left, two are pushed in the loop and the third
    // is shown, so none remain and the count is 3 - 0 = 3.
    if (manager->menuMegaGiftBox) manager->menuMegaGiftBox->savedBoxesOnStack = SavedMegaBoxes() - megaBoxes;
    // Raised once, after the whole stack and both counts are in place, so listeners do not see a
    // half-built stack.
    manager->onMenuChange.Raise();
}
