#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Characters.h"
#include "engine/Clock.h"
#include "services/SeasonalEvent.h"

// Everything the game's services (the store's grants, the advert flow and its spinner, the pets won by
// adverts or run points, the notifications) tell or ask the screens above them. The program installs
// the game's; until then, and in tools, the do-nothing default answers. Main thread.
class ServicesHost {
public:
    // One entry of the live-event calendar: when the event runs and whether it runs on fixed dates.
    struct CalendarEntry {
        SeasonalEvent event = SeasonalEvent::None;
        Clock::Instant start{};
        Clock::Instant end{};
        bool specificTimed = false;
    };
    // The live events as the notifications read them.
    struct EventCalendar {
        std::vector<CalendarEntry> entries;
        SeasonalEvent current = SeasonalEvent::None;
        // The localisation key of the current event's title.
        std::string titleKey;
    };

    virtual ~ServicesHost() = default;

    // A full-screen advert opened, or an interstitial request began: the music pauses.
    virtual void PauseMusic() {}
    // The advert closed or its request was ended: the music resumes.
    virtual void ResumeMusic() {}
    // A store product was granted: the purchase sound plays.
    virtual void PlayPurchaseSound() {}

    // The screen on top asks for the banner.
    virtual bool TopScreenWantsBanner() { return false; }
    // Consent to adverts was given again: the screen on top shows the banner if it asks for one.
    virtual void ShowTopScreenBanner() {}

    // An interstitial's turn goes to the fashion-pack offer: it opens. False when the scene has none.
    virtual bool ShowFashionPackOffer() { return false; }
    // The offer the last ShowFashionPackOffer opened still shows; false once closed or gone with its scene.
    virtual bool FashionPackOfferShowing() { return false; }
    // The fashion pack was granted: its offer closes if it shows.
    virtual void CloseFashionPackOffer() {}

    // The advert layer was set up for a rewarded request, or the request ended: the screens take
    // input again.
    virtual void AllowNavigation() {}
    // No rewarded advert could be shown: the not-loaded message opens.
    virtual void ShowAdvertNotLoaded() {}

    // A store pet was granted: the carousel hides its advert offer and shows the pet's details. False
    // when there is no carousel.
    virtual bool ShowBoughtPetInCarousel(int /*petId*/) { return false; }
    // The pop-up windows show while the carousel does not (the run-end pet pop-up is open).
    virtual bool PetPopUpOpenWithoutCarousel() { return false; }
    // The pet carousel shows and takes presses (it is not being swiped).
    virtual bool CarouselTakesPresses() { return false; }
    // A pet's advert offer changed: the carousel shows the pet's details.
    virtual void RefreshCarouselPet(int /*petId*/) {}
    // The run-end screen shows.
    virtual bool RunEndShowing() { return false; }
    // The current pet changed: the run-end screen rebuilds its pet models.
    virtual void RunEndPetChanged() {}
    // An offer was settled: the pop-up windows close as by the back key, if they show.
    virtual void ClosePopUps() {}
    // The run-points bar filled to the pet's need: the pop-up windows show the pet and the claim opens.
    virtual void OfferPetClaim(Characters /*pet*/) {}

    // The vault's regular pinata can be opened now.
    virtual bool RegularPinataOpenable() { return false; }
    // The live-event calendar; none when no event data is loaded.
    virtual std::optional<EventCalendar> LiveEventCalendar() { return std::nullopt; }

    // The installed host, or the do-nothing default.
    static ServicesHost& Current();
    // Installs a host; null goes back to the default.
    static void Install(std::shared_ptr<ServicesHost> host);
};
