#pragma once
#include <string>
#include <vector>

#include "services/ServicesHost.h"

// What a service told or asked the screens, one short line a call; the questions get the answers set
// here. Stands in for the game's screens: no menu exists.
class RecordingServicesHost : public ServicesHost {
public:
    std::vector<std::string> lines;
    bool carousel = false;       // a carousel exists to show a bought pet
    bool popUpOverRunEnd = false;  // the pop-up windows show without the carousel
    bool carouselTakesPresses = false;
    bool runEndShowing = false;

    void PlayPurchaseSound() override { lines.push_back("purchase sound"); }
    void CloseFashionPackOffer() override { lines.push_back("close offer"); }
    bool ShowBoughtPetInCarousel(int petId) override {
        lines.push_back("carousel shows bought pet " + std::to_string(petId));
        return carousel;
    }
    bool PetPopUpOpenWithoutCarousel() override {
        lines.push_back("pop-up open?");
        return popUpOverRunEnd;
    }
    bool CarouselTakesPresses() override {
        lines.push_back("carousel takes presses?");
        return carouselTakesPresses;
    }
    void RefreshCarouselPet(int petId) override { lines.push_back("carousel shows pet " + std::to_string(petId)); }
    bool RunEndShowing() override {
        lines.push_back("run end showing?");
        return runEndShowing;
    }
    void RunEndPetChanged() override { lines.push_back("run end pet changed"); }
    void ClosePopUps() override { lines.push_back("close pop-ups"); }
    void OfferPetClaim(Characters pet) override { lines.push_back("offer claim " + std::to_string(static_cast<int>(pet))); }
};
