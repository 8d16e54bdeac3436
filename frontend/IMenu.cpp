/*
 * Gives menus a common way of appearing, hiding and going back. Show activates the panels, picks a
 * camera from the menus whose panels are active, then goes through ResetTopBar to the top bar and
 * the banner rule. Hide switches off the panels and leaves camera, top bar and banner alone.
 * Services are reached through references that may be empty, and the step for an absent one is
 * skipped.
 */
#include "frontend/IMenu.h"

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "frontend/InGameNotification.h"
#include "frontend/MenuLinks.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDecorations.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"
#include "services/AdsUtility.h"
#include "platform/KVAdMobManager.h"

namespace {
// An empty reference counts as not showing, so the camera choice works before all the menus exist.
template <typename T>
bool Showing(const Ref<T>& menu) {
    const T* m = menu.Get();
    return m && m->IsPanelShowing();
}
}  // namespace

void IMenu::Show() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (manager) manager->canNavigate = true;
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
    // The camera follows the panels now active, this one included.
    if (manager) {
        // The first match wins: with menuPetCare and menuPlay both active, the PetCare camera is
        // taken.
        if (Showing(manager->menuPetCare) || Showing(manager->menuCharacterSelect) || Showing(manager->menuPetHealth) ||
            Showing(manager->menuDecorations)) {
            MenuLinks::ShowCamera(MenuLinks::Camera::PetCare);
        } else if (Showing(manager->menuResurrection) || Showing(manager->menuPlay) || Showing(manager->menuPause)) {
            // The pause screen stands over the frozen run, which stays in view behind it.
            MenuLinks::ShowCamera(MenuLinks::Camera::Main);
        } else {
            MenuLinks::ShowCamera(MenuLinks::Camera::Lite);
        }
    }
    if (GameObject* panel2 = Panel2.Get()) panel2->SetActive(true);
    ResetTopBar();
    if (manager) {
        if (GameObject* es = manager->EventSystem.Get()) es->SetActive(true);
    }
}

void IMenu::OnUpdate(float) {}

void IMenu::ResetTopBar() {
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) {
        bar->SetShouldShow(stateOfTopBar);
        bar->SetMenu(this);
    }
    ShowBannerIfShould();
}

void IMenu::Hide() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
    if (GameObject* panel2 = Panel2.Get()) panel2->SetActive(false);
}

void IMenu::OnBackButtonPressed() {
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->PopMenu(true);
    MenuLinks::Play(MenuLinks::Sound::MenuBack);
}

bool IMenu::IsPanelShowing() const {
    const GameObject* panel = Panel.Get();
    return panel && panel->activeSelf();
}

void IMenu::ShowBannerIfShould() {
    AdsUtility* ads = AdsUtility::Instance.Get();
    // The position is handed over even when this menu shows no advert, because the notification
    // banner reads its own copy when it slides.
    if (ads) ads->isBannerTop = displayBannerTop;
    if (InGameNotification* banner = InGameNotification::instance.Get()) banner->isTop = displayBannerTop;
    if (showBanner) {
        // Past the first session deaths do not matter. Within it, a configured value of 2 holds
        // the banner back at 0 and 1 deaths and lets it through at 2.
        bool firstSessionReady =
            !TempData::firstOpen || TempData::numOfDeaths >= RemoteConfigData::FirstSessionDeathsBeforeBannerLoad();
        // KillSwitchBanner has to be true for the banner to appear; false holds it back.
        if (ads && !SaveData::PurchasedIAP() && TempData::NotPlayPassOrPcUser() && RemoteConfigData::KillSwitchBanner() &&
            firstSessionReady) {
            ads->ShowBanner();
        }
    } else if (ads && KVAdMobManager::Banner::IsBannerShowing) {
        ads->HideBanner();
    }
}

const std::string& IMenu::MenuName() const { return gameObject().GetName(); }
