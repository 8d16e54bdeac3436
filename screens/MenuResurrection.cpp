/*
 * Runs the revive offer from its display to its one outcome, either a revive or the end of the
 * run. Show picks the price and the button, then ShowAnimation starts Countdown, which declines
 * the offer when time runs out. A button press, an advert answer and the timeout all test the
 * showing flag, and whichever comes first clears it, so later ones do nothing. The paused and
 * advertPending flags hold the countdown without stopping its routine. Per-run counts in TempData
 * set the next offer's price and its free revives.
 */
#include "screens/MenuResurrection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Characters.h"
#include "core/KVUtility.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/NumberText.h"
#include "engine/Slider.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "runner/GamePlayer.h"
#include "screens/RunScreenParts.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "platform/KVAdMobManager.h"
#include "services/LoadingIndicator.h"

using RunScreenParts::IsActive;
using RunScreenParts::SetActive;
using RunScreenParts::SetText;

namespace {

// The analytics event is skipped when there is no Firebase instance. The tutorial revive does not
// pass through here, because it is logged as an onboarding event instead.
void LogRevive(const char* method) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("Revive", "Method", method);
}

}  // namespace

const char* ReviveChoiceName(MenuResurrection::Choice choice) {
    switch (choice) {
        case MenuResurrection::Choice::Gems: return "gems";
        case MenuResurrection::Choice::Free: return "free";
        case MenuResurrection::Choice::Pass: return "pass";
        default: return "none";
    }
}

MenuResurrection::~MenuResurrection() {
    // Without SetUp there are no connection ids to give back. The advert signals belong to
    // LoadingIndicator, so the listeners are taken off here, unless that object has already gone.
    if (!connected) return;
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) {
        ads->RewardedAdComplete.Disconnect(completeConnection);
        ads->RewardedAdFailed.Disconnect(failConnection);
    }
}

void MenuResurrection::SetUp() {
    // A second call would connect the handlers twice, and one press would then run the revive
    // twice.
    if (connected) return;
    connected = true;
    Ref<MenuResurrection> self(this);
    auto revive = [self] {
        if (self) self->ButtonSaveMeOnClick();
    };
    for (const Ref<Button>* b : {&ButtonSaveMeGems, &ButtonSaveMeFree, &ButtonSaveMePlayPass})
        if (Button* button = b->Get()) button->onClick.Connect(revive);
    if (Button* b = ButtonWatchVid.Get()) b->onClick.Connect([self] {
        if (self) self->WatchVidPressed();
    });
    if (Button* b = SpeedUp.Get()) b->onClick.Connect([self] {
        if (self) self->SpeedPressed();
    });
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) {
        completeConnection = ads->RewardedAdComplete.Connect([self](RewardedVideoType type) {
            if (self) self->VideoWatchedResurrection(type);
        });
        failConnection = ads->RewardedAdFailed.Connect([self](RewardedVideoType type) {
            if (self) self->NoVideoAvailableResurrection(type);
        });
    }
}

// Example: a pet between Donkey and Lion gives 1, the Lion itself gives 2, and the pass adds 1
// once the revive tutorial is done. A Lion owner with the pass therefore has 3 in a run.
int MenuResurrection::FreeRevivesAllowed() {
    const int pet = SaveData::CurrentCharacter();
    int allowed = 0;
    if (pet >= static_cast<int>(Characters::Donkey) && pet <= static_cast<int>(Characters::Lion)) allowed = 1;
    if (pet == static_cast<int>(Characters::Lion)) allowed += 1;
    if (TempData::HasPlayPassOrSub && SaveData::CompletedResTutorial()) allowed += 1;
    return allowed;
}

// Three paid revives give 1 << 3, a price of 8 gems. The lower clamp matters too: shifting by a
// negative count is undefined, so a negative count is priced as 0 and costs 1.
int MenuResurrection::PriceFor(int paidRevives) { return 1 << std::clamp(paidRevives, 0, 30); }

void MenuResurrection::Show() {
    IMenu::Show();
    RunScreenParts::SetInteractable(ButtonWatchVid, true);
    GameAudioController::PlaySaveMeCountdown();
    GameAudioController::StopHeadStart();
    GameAudioController::StopMagnet();
    GameAudioController::StopShield();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogPageView(std::string(AnalyticsEvents::Pages::Resurrection));
    resurrectionCost = PriceFor(TempData::boughtResurrectionsThisRun);
    SetText(gemsCostTextFront, NumberText::Format(static_cast<long long>(resurrectionCost), "N0"));
    showing = true;
    paused = false;
    advertPending = false;
    // Before the pinata tutorial is done no offer is made and the run ends at once. The showing
    // flag has to be set above, because BackButtonOnClick refuses when no offer is live.
    if (!SaveData::CompletedPinataTutorial()) {
        BackButtonOnClick();
        return;
    }
    showRoutine = StartRoutine(ShowAnimation());
    for (const Ref<Button>* b : {&ButtonSaveMeGems, &ButtonWatchVid, &ButtonSaveMeFree, &ButtonSaveMePlayPass}) SetActive(*b, false);
    SetActive(gemsCostTextFront, false);
    SetActive(tutorialMask, false);
    SetActive(tutorialTap, false);
    SetActive(timer, true);
    if (TempData::freeResurrectionsThisRun < FreeRevivesAllowed()) {
        resurrectionCost = 0;
        // The pass button stands for the first free revive of the run, and later free ones use the
        // plain free button. With 3 allowed, the offers show pass, free, free, and then the gem
        // price.
        if (TempData::HasPlayPassOrSub && TempData::freeResurrectionsThisRun == 0) {
            SetActive(ButtonSaveMePlayPass, true);
        } else {
            SetActive(ButtonSaveMeFree, true);
        }
    } else if (!SaveData::CompletedResTutorial()) {
        // The tutorial revive is free and untimed: the timer is hidden, and ShowAnimation starts
        // no countdown while the tutorial is open.
        SetActive(timer, false);
        resurrectionCost = 0;
        SetActive(ButtonSaveMeFree, true);
        hintRoutine = StartRoutine(TutorialHint());
    } else {
        SetActive(ButtonSaveMeGems, true);
        SetActive(gemsCostTextFront, true);
        SetActive(ButtonWatchVid, TempData::NotPlayPassOrPcUser() && KVAdMobManager::Rewarded::IsReady);
    }
}

MenuResurrection::Choice MenuResurrection::ShownChoice() const {
    // Buttons may stay active after the offer has been answered, so the flag is tested before
    // them.
    if (!showing) return Choice::None;
    if (IsActive(ButtonSaveMePlayPass)) return Choice::Pass;
    if (IsActive(ButtonSaveMeFree)) return Choice::Free;
    if (IsActive(ButtonSaveMeGems)) return Choice::Gems;
    return Choice::None;
}

void MenuResurrection::SetCountdownText(int seconds) {
    // Countdown calls this on each running frame, so the label is rewritten only when the whole
    // second changes. ShowAnimation resets the stored value to -1 to force the first write.
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    SetText(timeRemainingText, std::to_string(seconds));
}

Routine MenuResurrection::ShowAnimation() {
    animating = true;
    if (Slider* fill = timerFill.Get()) fill->SetValueWithoutNotify(1.0f);
    shownSeconds = -1;
    SetCountdownText(3);
    if (GameObject* scale = ScaleParent.Get()) {
        scale->GetTransform().localScale = {0.25f, 0.25f, 0.25f};
        KVUtility::TweenScaleEaseInOut(scale, 0.3f, Vector3::one(), 0.0f);
    }
    // Waits as long as the scale tween takes. BackButtonOnClick refuses during this time because
    // animating is set.
    co_await Seconds(0.3f);
    showRoutine = 0;
    if (SaveData::CompletedResTutorial()) countdownRoutine = StartRoutine(Countdown());
    animating = false;
}

Routine MenuResurrection::Countdown() {
    RunScreenParts::SetInteractable(ButtonWatchVid, true);
    timeInCountdown = 0.0f;
    while (timeInCountdown < TimeAllowed) {
        // Held while a gem purchase was tried and while an asked advert has not answered.
        if (!paused && !advertPending) {
            timeInCountdown += TempData::deltaTime;
            // Rounds to the nearest second: 0.4 s in, 2.6 shows as 3, and 0.6 s in, 2.4 shows as
            // 2.
            SetCountdownText(static_cast<int>(std::lround(TimeAllowed - timeInCountdown)));
            float fill = 1.0f - timeInCountdown / TimeAllowed;
            if (fill <= 0.0f) fill = 0.0001f;
            // Under a tenth of the bar, which is the last 0.3 s of 3, the advert button stops
            // responding, so an advert can't be asked for as the offer closes.
            if (fill < 0.1f) RunScreenParts::SetInteractable(ButtonWatchVid, false);
            if (Slider* bar = timerFill.Get()) bar->SetValueWithoutNotify(fill);
        }
        co_await EndOfFrame();
    }
    SetCountdownText(0);
    // Cleared before declining, because BackButtonOnClick stops every routine whose handle is set
    // and would otherwise stop this one while it is running.
    countdownRoutine = 0;
    if (showing) BackButtonOnClick();
}

Routine MenuResurrection::TutorialHint() {
    while (RunScreenParts::LoadingCoverShowing()) co_await NextFrame();
    co_await Seconds(1.5f);
    SetActive(tutorialTap, true);
    co_await Seconds(0.5f);
    Image* mask = tutorialMask.Get();
    if (!mask) co_return;
    // Made fully transparent before it is activated, so that the fade starts from nothing instead
    // of a sudden dark screen.
    mask->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    mask->gameObject().SetActive(true);
    co_await RunScreenParts::RaiseAlpha(tutorialMask, 0.8f, 1.0f);
}

void MenuResurrection::ButtonSaveMeOnClick() {
    if (!showing) return;
    paused = true;
    // The cost also selects the kind of revive. Above 0 the gems must be paid first, and a refused
    // purchase returns with the offer still live. At 0 it is a counted free revive or, before the
    // tutorial is done, the tutorial revive, which uses up no free one.
    if (resurrectionCost > 0) {
        if (!SaveData::AttemptToPurchase(resurrectionCost, "Resurrect", PurchaseType::Gems, true)) return;
        LogRevive("Gems");
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
            firebase->LogSpendVirtualCurrency("Resurrect", resurrectionCost, "Gems");
        TempData::boughtResurrectionsThisRun = SaturatingInt::Add(TempData::boughtResurrectionsThisRun, 1);
    } else if (SaveData::CompletedResTutorial()) {
        LogRevive("Free");
        TempData::freeResurrectionsThisRun += 1;
    } else {
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent("FreeRevive", 22);
        SaveData::SetCompletedResTutorial(true);
    }
    showing = false;
    paused = false;
    StopTimedRoutines();
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->OnMenuResurrect();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->PopMenu(true);
}

void MenuResurrection::SaveMe() {
    if (ShownChoice() != Choice::None) ButtonSaveMeOnClick();
}

void MenuResurrection::WatchVidPressed() {
    if (!showing || advertPending) return;
    GameAudioController::StopSaveMeCountdown();
    LoadingIndicator* ads = LoadingIndicator::instance.Get();
    // The request number is compared before and after Show. A new, non-zero number of the
    // Resurrection type means that this press opened a request. Anything else releases the
    // countdown again.
    const int before = ads ? ads->OpenRequest() : 0;
    // Set first: a request that gives up at once answers inside Show.
    advertPending = true;
    LoadingIndicator::Show(RewardedVideoType::Resurrection, RewardedAdsBuy::Type::PetBuyAd);
    const int request = ads ? ads->OpenRequest() : 0;
    if (advertPending && (request == 0 || request == before || ads->RequestType() != RewardedVideoType::Resurrection))
        advertPending = false;  // not asked (another request open, or no advert layer): nothing will answer
}

void MenuResurrection::VideoWatchedResurrection(RewardedVideoType type) {
    // Clearing the pending flag makes a repeated answer harmless, since the second one stops here.
    if (type != RewardedVideoType::Resurrection || !advertPending) return;
    advertPending = false;
    // An answer after the offer ended changes nothing: the run is over, and the next run's price stays.
    if (!showing) return;
    LogRevive("Video");
    // A watched advert counts as a paid revive, so it also doubles the next gem price, for example
    // from 1 to 2.
    TempData::boughtResurrectionsThisRun = SaturatingInt::Add(TempData::boughtResurrectionsThisRun, 1);
    videoRoutine = StartRoutine(ReviveAfterVideo());
}

void MenuResurrection::NoVideoAvailableResurrection(RewardedVideoType type) {
    if (type == RewardedVideoType::Resurrection) advertPending = false;
}

Routine MenuResurrection::ReviveAfterVideo() {
    co_await EndOfFrame();
    videoRoutine = 0;
    // The offer may have been answered during the wait for the end of the frame, so the flag is
    // tested again.
    if (!showing) co_return;
    showing = false;
    // As a paid revive does: the countdown left running would share its timer with the next offer's.
    StopTimedRoutines();
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->OnMenuResurrect();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->ResumeGame();
}

void MenuResurrection::StopTimedRoutines() {
    for (RoutineHandle* handle : {&showRoutine, &countdownRoutine, &hintRoutine, &videoRoutine}) {
        if (*handle != 0) StopRoutine(*handle);
        *handle = 0;
    }
}

void MenuResurrection::SpeedPressed() {
    if (SaveData::CompletedResTutorial()) BackButtonOnClick();
}

void MenuResurrection::BackButtonOnClick() {
    // An answered offer ends nothing more: the run is counted once.
    if (animating || !showing) return;
    GameAudioController::StopSaveMeCountdown();
    StopTimedRoutines();
    // Cleared before the menu is popped and the player is sent on, so a call back into this method
    // from either finds no live offer.
    showing = false;
    advertPending = false;
    GameAudioController::PlayMenuBack();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->PopMenu(false);
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->SendToDeathMenu();
}
