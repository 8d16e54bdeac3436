/*
 * Forwards service requests to the audio, menu, pop-up, offer, pinata and event objects that exist
 * at the moment of the call. Most methods look their target up afresh and, when it is absent, do
 * nothing or answer false or an empty optional, so callers need no check that a scene is loaded.
 * The one piece of state kept between calls is the fashion-pack offer: ShowFashionPackOffer stores
 * it and FashionPackOfferShowing then asks that same object.
 */
#include "screens/GameServicesHost.h"

#include "events/EventData.h"
#include "frontend/GameAudioController.h"
#include "frontend/IMenu.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDeath.h"
#include "screens/MenuIAPOffer.h"
#include "services/RewardedAdsBuy.h"

namespace {
NMenuManager* Menus() { return NMenuManager::Manager.Get(); }
// Null when either the menu manager or its pop-up manager is absent, so a non-null result also
// proves that Menus() is non-null.
MenuPopupManager* PopUps() {
    NMenuManager* menus = Menus();
    return menus ? menus->menuPopUpManager.Get() : nullptr;
}
MenuDeath* RunEnd() {
    NMenuManager* menus = Menus();
    return menus ? menus->menuDeath.Get() : nullptr;
}
}  // namespace

void GameServicesHost::PauseMusic() {
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseMusic();
}
void GameServicesHost::ResumeMusic() {
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->ResumeMusic();
}
void GameServicesHost::PlayPurchaseSound() { GameAudioController::PlayBuyIAP(); }

bool GameServicesHost::TopScreenWantsBanner() {
    NMenuManager* menus = Menus();
    const IMenu* top = menus ? menus->Top() : nullptr;
    return top && top->showBanner;
}
void GameServicesHost::ShowTopScreenBanner() {
    NMenuManager* menus = Menus();
    if (IMenu* top = menus ? menus->Top() : nullptr) top->ShowBannerIfShould();
}

// False means nothing was opened, because there is no offer or it has no panel; a caller that
// waits for the offer to close should start waiting only on true.
bool GameServicesHost::ShowFashionPackOffer() {
    MenuIAPOffer* offer = MenuIAPOffer::instance.Get();
    if (!offer || !offer->panel) return false;
    shownOffer = offer;
    offer->Show();
    return true;
}
// A rebuilt "Main" ends the wait: the old offer has gone and the new one starts hidden.
bool GameServicesHost::FashionPackOfferShowing() { return shownOffer && shownOffer->IsShowing(); }
void GameServicesHost::CloseFashionPackOffer() {
    // Goes to the current instance, not to shownOffer, so it also closes an offer that was opened
    // by another route.
    if (MenuIAPOffer* offer = MenuIAPOffer::instance.Get(); offer && offer->IsShowing()) offer->Hide();
}

void GameServicesHost::AllowNavigation() {
    if (NMenuManager* menus = Menus()) menus->canNavigate = true;
}
void GameServicesHost::ShowAdvertNotLoaded() {
    if (NMenuManager* menus = Menus()) menus->DisplayAdsNotLoaded();
}

bool GameServicesHost::ShowBoughtPetInCarousel(int petId) {
    NMenuManager* menus = Menus();
    MenuCharacterSelect* carousel = menus ? menus->menuCharacterSelect.Get() : nullptr;
    if (!carousel) return false;
    // The rewarded-advert purchase panel is switched off before the details are redrawn for the
    // bought pet; a carousel without that panel is still refreshed.
    if (carousel->rewardedAdsBuy && carousel->rewardedAdsBuy->panel) carousel->rewardedAdsBuy->panel->SetActive(false);
    carousel->UpdatePetDetails(petId);
    return true;
}
bool GameServicesHost::PetPopUpOpenWithoutCarousel() {
    NMenuManager* menus = Menus();
    const MenuCharacterSelect* carousel = menus ? menus->menuCharacterSelect.Get() : nullptr;
    const MenuPopupManager* popups = PopUps();
    // A missing carousel counts as not showing, so the answer then depends on the pop-up panel
    // alone. Both panels are tested with activeInHierarchy, so one under an inactive parent does
    // not count as open.
    const bool carouselShowing = carousel && carousel->Panel && carousel->Panel->activeInHierarchy();
    return !carouselShowing && popups && popups->Panel && popups->Panel->activeInHierarchy();
}
bool GameServicesHost::CarouselTakesPresses() {
    const MenuCharacterSelect* carousel = MenuCharacterSelect::Manager.Get();
    return carousel && carousel->IsPanelShowing() && carousel->canScrollCharacters;
}
void GameServicesHost::RefreshCarouselPet(int petId) {
    if (MenuCharacterSelect* carousel = MenuCharacterSelect::Manager.Get()) carousel->UpdatePetDetails(petId);
}
bool GameServicesHost::RunEndShowing() {
    const MenuDeath* death = RunEnd();
    return death && death->IsPanelShowing();
}
void GameServicesHost::RunEndPetChanged() {
    if (MenuDeath* death = RunEnd()) death->CreateCharacterModels();
}
void GameServicesHost::ClosePopUps() {
    if (MenuPopupManager* popups = PopUps(); popups && popups->IsPanelShowing()) popups->OnBackButtonPressed();
}
void GameServicesHost::OfferPetClaim(Characters pet) {
    MenuPopupManager* popups = PopUps();
    if (!popups) return;
    // The pop-up manager gets the pet's model before the claim window is displayed.
    popups->CreateCharacterModels(static_cast<int>(pet));
    Menus()->DisplayPetClaimPopUp();
}

bool GameServicesHost::RegularPinataOpenable() {
    NMenuManager* menus = Menus();
    const MenuPinata* vault = menus ? menus->menuPinata.Get() : nullptr;
    return vault && vault->canOpenRegularPinata;
}
// An empty optional means there is no event data at all, which differs from a calendar with no
// entries. The entries are copied into the calendar in the order the event data gives them.
std::optional<ServicesHost::EventCalendar> GameServicesHost::LiveEventCalendar() {
    EventData* events = EventData::Instance.Get();
    if (!events) return std::nullopt;
    EventCalendar calendar;
    for (const EventData::EventEntry& entry : events->CalendarEntries())
        calendar.entries.push_back({entry.event, entry.start, entry.end, entry.specificTimed});
    calendar.current = events->currentEvent;
    calendar.titleKey = events->GetEventTitle();
    return calendar;
}
