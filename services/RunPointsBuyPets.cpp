/*
 * Fills a bar towards a pet's points price and offers the pet when the bar is full. SetUpPanel
 * chooses the pet and starts the fill, and SliderComplete shows the claim button and makes the
 * offer. OnAdComplete handles both adverts: one adds points and fills again, the other unlocks the
 * pet. The total stays in SaveData and the pet in lastSelectedChar, and the methods read them
 * afresh at each step.
 */
#include "services/RunPointsBuyPets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Slider.h"
#include "services/LoadingIndicator.h"
#include "services/ServicesHost.h"

using Refs::SetActive;

RunPointsBuyPets::~RunPointsBuyPets() {
    if (fill != 0) Tweens::Stop(fill);
    if (listener != 0)
        if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) ads->RewardedAdComplete.Disconnect(listener);
}

void RunPointsBuyPets::SetUp() {
    Ref<RunPointsBuyPets> self(this);
    // SetUp may run again; a second connection would add the bonus points twice for one advert.
    if (!listening) {
        listening = true;
        if (LoadingIndicator* ads = LoadingIndicator::instance.Get())
            listener = ads->RewardedAdComplete.Connect([self](RewardedVideoType purpose) {
                if (self) self->OnAdComplete(purpose);
            });
    }
    Button* more = btnAddPercentageAd.Get();
    // Compared with the button wired last, so a replaced button is wired and the same one is not
    // wired twice.
    if (more && wiredAdd != more) {
        wiredAdd = more;
        more->onClick.Connect([] { LoadingIndicator::Show(RewardedVideoType::EOLPetPoints); });
    }
    Button* claim = btnClaim.Get();
    if (claim && wiredClaim != claim) {
        wiredClaim = claim;
        claim->onClick.Connect([self] {
            if (self) self->ClaimPressed();
        });
    }
}

bool RunPointsBuyPets::ClaimPet() {
    const auto& table = RemoteConfigData::GetPetDeathData();
    const int index = SaveData::CurrentPointsPetIndex();
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return false;
    return SaveData::CurrentRunPoints() >= table[static_cast<std::size_t>(index)].second;
}

int RunPointsBuyPets::GetPointsNeededToUnlock(Characters pet) {
    for (const auto& [listed, points] : RemoteConfigData::GetPetDeathData())
        if (listed == pet) return points;
    return 0;
}

// 30 points of 120 give "25%".
std::string RunPointsBuyPets::PercentText(double points, int needed) {
    // The remote table allows a need of 0.
    const double percent = needed > 0 ? points / static_cast<double>(needed) * 100.0 : 0.0;
    return NumberText::Format(percent, "N0") + "%";
}

void RunPointsBuyPets::SetUpPanel(Characters pet, int pointsRequired) {
    lastSelectedChar = pet;
    SetActive(claimAdIcon, true);
    watchedToFinish = false;
    if (Slider* slider = sliderPercentage.Get()) {
        slider->maxValue = static_cast<float>(pointsRequired);
        slider->minValue = -static_cast<float>(pointsRequired / 10);
    }
    StartFill();
    if (Label* text = txtPercentage.Get()) text->text = PercentText(SaveData::CurrentRunPoints(), pointsRequired);
    SetActive(btnAddPercentageAd, SaveData::CurrentRunPoints() < pointsRequired);
    ShowClaim();
}

bool RunPointsBuyPets::Reached() { return SaveData::CurrentRunPoints() >= GetPointsNeededToUnlock(lastSelectedChar); }

void RunPointsBuyPets::ShowClaim() {
    // A sufficient total is not enough while the bar still moves; SliderComplete calls this again
    // at the end.
    SetActive(btnClaim, Reached() && !Filling());
}

void RunPointsBuyPets::StartFill() {
    // Two fills at once would both drive the slider.
    if (fill != 0) Tweens::Stop(fill);
    Slider* slider = sliderPercentage.Get();
    GameObject* owner = slider ? &slider->gameObject() : &gameObject();
    Ref<RunPointsBuyPets> self(this);
    TweenArgs args;
    args.time = FillSeconds;
    args.onComplete = [self] {
        if (self) self->SliderComplete();
    };
    // Starts from the value on show, so after a bonus the bar goes on from where it stood.
    const float from = slider ? slider->value() : 0.0f;
    fill = Tweens::Value(owner, from, static_cast<float>(SaveData::CurrentRunPoints()), std::move(args), [self](float v) {
        if (self) self->UpdateSlider(v);
    });
}

void RunPointsBuyPets::UpdateSlider(float v) {
    Slider* slider = sliderPercentage.Get();
    if (slider) {
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
        // With a maximum of 100, a value of 130 becomes 100, so the text stops at 100% too.
        v = std::clamp(v, 0.0f, std::max(0.0f, slider->maxValue));
        slider->SetValueWithoutNotify(v);
    }
    if (Label* text = txtPercentage.Get()) text->text = PercentText(v, GetPointsNeededToUnlock(lastSelectedChar));
}

void RunPointsBuyPets::SliderComplete() {
    // Cleared before ShowClaim, so the finished fill no longer holds the button back.
    fill = 0;
    UpdateSlider(sliderPercentage ? sliderPercentage->value() : 0.0f);
    ShowClaim();
    if (!Reached()) return;
    // After a watched advert ClaimPressed asks for no other, so the advert icon goes.
    if (watchedToFinish) SetActive(claimAdIcon, false);
    // Set with the offer and cleared by a claim, so an offer left unclaimed counts as rejected.
    wasRejected = true;
    ServicesHost::Current().OfferPetClaim(lastSelectedChar);
}

void RunPointsBuyPets::ClaimPressed() {
    // The button only shows on a full bar; a press that races the refill claims nothing.
    if (!Reached()) return;
    if (watchedToFinish) {
        OnAdComplete(RewardedVideoType::ClaimPetPoints);
        return;
    }
    LoadingIndicator::Show(RewardedVideoType::ClaimPetPoints);
}

void RunPointsBuyPets::OnAdComplete(RewardedVideoType purpose) {
    if (purpose == RewardedVideoType::EOLPetPoints) {
        const int needed = GetPointsNeededToUnlock(lastSelectedChar);
        // The bonus is a fifth of the price, rounded down: a price of 250 adds 50.
        SaveData::SetCurrentRunPoints(SaturatingInt::Add(SaveData::CurrentRunPoints(), needed / 5));
        StartFill();
        ShowClaim();
        if (Label* text = txtPercentage.Get()) text->text = PercentText(SaveData::CurrentRunPoints(), needed);
    } else if (purpose == RewardedVideoType::ClaimPetPoints) {
        wasRejected = false;
        SaveData::CheckPetToUnlock(lastSelectedChar, "HoplarkPoints");
        ServicesHost& host = ServicesHost::Current();
        if (host.RunEndShowing()) host.RunEndPetChanged();
        host.ClosePopUps();
    } else {
        // Other kinds leave here, before the lines below count the advert as watched.
        return;
    }
    watchedToFinish = true;
    SetActive(btnAddPercentageAd, false);
}
