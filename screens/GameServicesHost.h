#pragma once
#include "engine/Object.h"
#include "services/ServicesHost.h"

class MenuIAPOffer;

// The services' host in the game: the audio controller, the menu manager and its screens (the top
// menu's banner, the not-loaded message, the pet claim), the pet carousel, the run-end screen, the
// pop-up windows, the fashion-pack offer, the pinata vault and the live events. Main thread.
class GameServicesHost : public ServicesHost {
public:
    void PauseMusic() override;
    void ResumeMusic() override;
    void PlayPurchaseSound() override;
    bool TopScreenWantsBanner() override;
    void ShowTopScreenBanner() override;
    bool ShowFashionPackOffer() override;
    bool FashionPackOfferShowing() override;
    void CloseFashionPackOffer() override;
    void AllowNavigation() override;
    void ShowAdvertNotLoaded() override;
    bool ShowBoughtPetInCarousel(int petId) override;
    bool PetPopUpOpenWithoutCarousel() override;
    bool CarouselTakesPresses() override;
    void RefreshCarouselPet(int petId) override;
    bool RunEndShowing() override;
    void RunEndPetChanged() override;
    void ClosePopUps() override;
    void OfferPetClaim(Characters pet) override;
    bool RegularPinataOpenable() override;
    std::optional<EventCalendar> LiveEventCalendar() override;

private:
    // The offer ShowFashionPackOffer opened; empty once it has gone with its scene.
    Ref<MenuIAPOffer> shownOffer;
};
