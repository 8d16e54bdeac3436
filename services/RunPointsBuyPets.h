#pragma once
#include <cstdint>

#include "core/Characters.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TestResets.h"
#include "engine/Tweens.h"
#include "services/RewardedVideoType.h"

class Button;
class Label;
class Slider;

// The run-end panel that fills a bar of run points towards the next pet of the run-points table; an
// advert tops the points up by a fifth of the need, and a full bar lets the player claim the pet (with
// an advert, unless one of this panel's adverts was already watched). Main thread.
class RunPointsBuyPets : public Component {
public:
    // Seconds the bar takes to reach the saved points.
    static constexpr float FillSeconds = 2.0f;

    // The pet on offer.
    static inline Characters lastSelectedChar = Characters::Labrador;
    // The offer was shown and not claimed; read by the pop-up windows when they close.
    static inline bool wasRejected = true;

    Ref<Button> btnAddPercentageAd, btnClaim;
    Ref<Label> txtPercentage;
    Ref<Slider> sliderPercentage;
    Ref<GameObject> claimAdIcon;
    // An advert of this panel was watched: the claim needs no further advert.
    bool watchedToFinish = false;

    ~RunPointsBuyPets() override;
    // Listens for the adverts and wires the buttons not yet wired; when the scene is built, and again
    // once the claim button is placed on the claim pop-up.
    void SetUp();

    // The saved run points reach the points of the pet at the saved table position.
    static bool ClaimPet();
    // The points of the pet's first pair in the run-points table; 0 when it has none.
    static int GetPointsNeededToUnlock(Characters pet);
    // "{0:N0}%" of points over needed; 0 % for a need of 0 or less.
    static std::string PercentText(double points, int needed);

    // Offers the pet for that many points and runs the bar up to the saved points.
    void SetUpPanel(Characters pet, int pointsRequired);
    void UpdateSlider(float v);
    void SliderComplete();
    void OnAdComplete(RewardedVideoType purpose);
    void ClaimPressed();
    // The bar's tween is still running.
    bool Filling() const { return fill != 0 && Tweens::IsRunning(fill); }

private:
    // The saved points reach the offered pet's need.
    static bool Reached();
    // The claim button shows once the bar has filled to a reached need.
    void ShowClaim();
    void StartFill();
    TweenId fill = 0;
    std::uint64_t listener = 0;
    bool listening = false;
    const Button* wiredAdd = nullptr;
    const Button* wiredClaim = nullptr;
};
HOPLARK_TEST_RESET(Services, RunPointsBuyPets, [] {
    RunPointsBuyPets::wasRejected = true;
    RunPointsBuyPets::lastSelectedChar = Characters::Labrador;
});
