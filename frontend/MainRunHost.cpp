/*
 * Passes the events of a run on to the menus, so that the run needs no knowledge of the menu
 * stack. Most calls look up the menu manager, or the play menu through it, and forward to one
 * method; if the target is absent, nothing happens and queries answer false or null. The larger
 * part is the end of a run, where RunEnded leads to OpenSavedGiftBoxes. That either opens the
 * death menu directly or stacks saved boxes above it.
 */
#include "frontend/MainRunHost.h"

#include <algorithm>
#include <vector>

#include "core/SaveData.h"
#include "events/MenuGallowinTrophy.h"
#include "events/MenuMissions.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPhotobooth.h"
#include "petcare/HouseControls.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuDeath.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"
#include "screens/MenuPlay.h"
#include "screens/PortalTransitionOverlay.h"
#include "services/FirebaseManager.h"

namespace {
// Looked up on each call and not cached, since the manager may be gone or replaced between two
// events.
NMenuManager* Menus() { return NMenuManager::Manager.Get(); }

MenuPlay* Play() {
    NMenuManager* menus = Menus();
    return menus ? menus->menuPlay.Get() : nullptr;
}

void LogAnalytics(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // Without a Firebase instance the event is dropped.
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent(name, std::move(parameters));
}

}  // namespace

void MainRunHost::CoinsChanged() {
    if (NMenuManager* menus = Menus()) menus->UpdateCoinDisplay();
}

void MainRunHost::MultiplierChanged() {
    if (NMenuManager* menus = Menus()) menus->UpdateMultiplyerDisplay();
}

void MainRunHost::GemPickedUp() {
    if (MenuPlay* play = Play()) play->ShowGemPopUp();
}

void MainRunHost::SetMinecartBar(bool onFoot) {
    if (MenuPlay* play = Play()) play->SetBarActiveMinecart(onFoot);
}

void MainRunHost::ShowRunDisplay(bool shown) {
    MenuPlay* play = Play();
    // Switches the panel alone and bypasses Show and Hide, so camera, top bar and banner stay as
    // they are.
    if (play && play->Panel) play->Panel->SetActive(shown);
}

bool MainRunHost::RunDisplayShowing() const {
    const MenuPlay* play = Play();
    return play && play->IsPanelShowing();
}

void MainRunHost::ShowTutorialHint() {
    if (MenuPlay* play = Play()) play->GoTutorial();
}

void MainRunHost::PinataReady() {
    if (NMenuManager* menus = Menus()) menus->SendPinataNotification();
}

void MainRunHost::StartConsumablesOver() {
    if (NMenuManager* menus = Menus()) menus->OnHideStartingConsumables();
}

void MainRunHost::StartChallengeOver() {
    if (NMenuManager* menus = Menus()) menus->OnHideStartingChallenge();
}

void MainRunHost::DogShowTokensChanged() {
    if (MenuPlay* play = Play()) play->UpdateGallowinTokens();
}

void MainRunHost::ChallengeStarted() {
    if (MenuPlay* play = Play()) play->StartChallenge();
}

void MainRunHost::Notify(const std::string& titleKey, const std::string& messageKey, NotificationImage image,
                         const std::string& value) {
    if (NMenuManager* menus = Menus()) menus->SendNotification(titleKey, messageKey, image, value);
}

void MainRunHost::OfferRevive() {
    if (NMenuManager* menus = Menus()) menus->OpenResurrectionMenu();
}

void MainRunHost::ReviveUsed() {
    if (NMenuManager* menus = Menus()) menus->OnResurrectionUsed();
}

void MainRunHost::RunEnded() {
    if (NMenuManager* menus = Menus()) OpenSavedGiftBoxes(*menus);
}

void MainRunHost::LeaveRun() {
    if (NMenuManager* menus = Menus()) {
        menus->EndGame(false);
        menus->ClearToMainMenu();
    }
}

void MainRunHost::DogShowEnded() {
    if (NMenuManager* menus = Menus()) {
        // Popped without showing the menu beneath, because the trophy menu takes over next.
        menus->PopMenu(false);
        if (MenuGallowinTrophy* trophies = menus->menuGallowinTrophy.Get()) trophies->SendToGallowinEOL();
    }
}

AwardsPanel* MainRunHost::AwardTable() {
    NMenuManager* menus = Menus();
    // Points at a member of menuMissions, so callers must not keep it beyond that menu's life.
    return menus && menus->menuMissions ? &menus->menuMissions->awardPanel : nullptr;
}

void MainRunHost::SceneRevealed() {
    NMenuManager* menus = Menus();
    if (menus && menus->menuPetCare) menus->menuPetCare->ResetGiftBoxPos();
}

void MainRunHost::PortalEntered() {
    if (NMenuManager* menus = Menus()) menus->ShowPortalTransisition();
}

void MainRunHost::ClearPortalOverlay() {
    NMenuManager* menus = Menus();
    if (PortalTransitionOverlay* overlay = menus ? menus->portalOverlay.Get() : nullptr) overlay->Clear();
}

void MainRunHost::FocusLost() {
    // The stack does not change here; raising the event makes its listeners react to lost focus as
    // they do to a menu change.
    if (NMenuManager* menus = Menus()) menus->onMenuChange.Raise();
}

bool MainRunHost::InterstitialClockRuns() const {
    const NMenuManager* menus = Menus();
    // True only while the photobooth panel is showing.
    return menus && menus->menuPhotobooth && menus->menuPhotobooth->IsPanelShowing();
}

void MainRunHost::OpenSavedGiftBoxes(NMenuManager& menus) {
    // A damaged save may hold negative counts; they count as none.
    if (SaveData::UnopenedBoxes() < 0) SaveData::SetUnopenedBoxes(0);
    if (SaveData::UnopenedMegaBoxes() < 0) SaveData::SetUnopenedMegaBoxes(0);
    // These local counts are the boxes not yet pushed. They shrink with each push while the save
    // keeps its numbers, and the difference is used at the end.
    int boxes = SaveData::UnopenedBoxes();
    int megaBoxes = SaveData::UnopenedMegaBoxes();
    if (boxes <= 0 && megaBoxes <= 0) {
        menus.OnDeathMenuShow();
        return;
    }
    // Every box pushed here is a saved one; it stays saved until its screen grants it.
    auto giftBox = [&menus, &boxes](bool show) {
        // Changes the outer count through the reference; show tells whether the box screen appears
        // now or waits in the stack.
        boxes = std::max(0, boxes - 1);
        LogAnalytics("GiftboxOpened", {{"Method", "InGame"}});
        menus.PushGiftBoxMenu(show);
    };
    auto megaBox = [&menus, &megaBoxes](bool show) {
        megaBoxes = std::max(0, megaBoxes - 1);
        LogAnalytics("MegaGiftboxOpened", {{"Method", "InGame"}});
        menus.PushMegaGiftBoxMenu(show);
    };
    MenuDeath* death = menus.menuDeath.Get();
    // The finished menu leaves without revealing the one below, as a box screen is about to cover
    // it.
    menus.PopMenu(false);
    // Pushed straight onto the stack without being shown. It lies under the boxes and so comes up
    // after the last of them is closed.
    if (death) menus.MenuStack.push_back(death);
    // At most the house's batch at once; the rest stay saved for later openings.
    int batch = HouseControls::MaxBoxesPerOpening;
    // Both loops stop at 1, holding back a box of each kind for the steps below. With 3 gift
    // boxes, no mega boxes and a batch of at least 2, two are pushed hidden here and the third is
    // shown.
    while (boxes > 1 && batch > 0) {
        --batch;
        giftBox(false);
        if (death) death->fromGiftBox = true;
    }
    while (megaBoxes > 1 && batch > 0) {
        --batch;
        megaBox(false);
        if (death) death->fromGiftBox = true;
    }
    // A gift box is certain to be left here: both counts at zero returned early, and the loop
    // never takes the last one.
    if (megaBoxes <= 0) {
        giftBox(true);
    } else {
        megaBoxes = std::max(0, megaBoxes - 1);
        // Goes in before the mega box, so the mega box is on top and opens first. With 2 of each
        // kind and a large enough batch, the order from the top is mega, gift, mega, gift, death
        // menu.
        if (boxes > 0) giftBox(false);
        LogAnalytics("MegaGiftboxOpened", {{"Method", "InGame"}});
        menus.PushMegaGiftBoxMenu(true);
    }
    // Saved minus left over gives the number pushed: 5 saved with 2 left means 3 on the stack.
    // This needs the saved count untouched by the pushes above.
    if (menus.menuGiftBox) menus.menuGiftBox->savedBoxesOnStack = SaveData::UnopenedBoxes() - boxes;
    if (menus.menuMegaGiftBox) menus.menuMegaGiftBox->savedBoxesOnStack = SaveData::UnopenedMegaBoxes() - megaBoxes;
    if (death) death->fromGiftBox = true;
}
