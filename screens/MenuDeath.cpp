/*
 * Drives the screen that follows a run: it lays out the panels, picks a pet to offer, counts up
 * the score and coins, and leads on to other screens. Show starts ShowSequence, which chooses the
 * offer, loads the pet model, sets buttons by tutorial progress and then awaits SlideIn, which
 * awaits RunTally on the first show of a run. The leave buttons claim the shared canNavigate flag
 * through NavigationCheck and then run AnimatedHide, which opens the next screen last. Coin
 * doubling is a separate path: DoubleUpScore asks for an advert and the LoadingIndicator signals
 * answer it. Run figures come from TempData and lasting progress from SaveData.
 */
#include "screens/MenuDeath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/KVDebug.h"
#include "core/KVUtility.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Image.h"
#include "engine/NumberText.h"
#include "events/ChallengeManager.h"
#include "events/DailyTaskManager.h"
#include "events/DailyTaskPanel2.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "petcare/PetTitleCharacterManager.h"
#include "screens/MenuStoreNew.h"
#include "screens/RunScreenParts.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "services/LoadingIndicator.h"
#include "services/Rate1.h"
#include "services/RewardedAdsBuy.h"
#include "services/RunPointsBuyPets.h"

using RunScreenParts::IsActive;
using RunScreenParts::SetActive;
using RunScreenParts::SetInteractable;
using RunScreenParts::SetText;

namespace {

// Advert-offer index to pet.
constexpr int OfferPets[] = {13, 8, 11, 14, 12, 10};

void Onboarding(const char* stage, int step) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent(stage, step);
}

// Both parts must be complete; with either one outstanding, ShowSequence takes its tutorial branch
// and ChooseOffer adds no run points.
bool TutorialsDone() { return SaveData::CompletedPinataTutorial() && SaveData::CompletedPowerupTutorial(); }

}  // namespace

MenuDeath::~MenuDeath() {
    // A model load may still be under way when the screen goes, so its request is let go here.
    petRequest.Disown();
    if (connected)
        if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) {
            ads->RewardedAdComplete.Disconnect(adConnection);
            ads->RewardedAdFailed.Disconnect(failConnection);
        }
}

// Works on the first call only. Connecting again would run every handler twice for one press or
// one advert result.
void MenuDeath::SetUp() {
    if (connected) return;
    connected = true;
    // Each handler captures this Ref and tests it before calling, because a button or advert
    // signal can outlive the screen.
    Ref<MenuDeath> self(this);
    auto wire = [](const Ref<Button>& button, auto action) {
        if (Button* b = button.Get()) b->onClick.Connect(action);
    };
    wire(doubleScoreButton, [self] {
        if (self) self->DoubleUpScore();
    });
    wire(playButton, [self] {
        if (self) self->HomeButtonOnClick();
    });
    wire(addCharactersButton, [self] {
        if (self) self->CharactersButtonOnClick();
    });
    wire(shopButton, [self] {
        if (self) self->ShopButtonOnClick();
    });
    wire(pinataButton, [self] {
        if (self) self->PinataButtonOnClick();
    });
    if (GameObject* holder = petHolder.Get()) petHolderYOffset = holder->GetTransform().localPosition + Vector3{0.0f, 300.0f, 0.0f};
    if (LoadingIndicator* ads = LoadingIndicator::instance.Get()) {
        adConnection = ads->RewardedAdComplete.Connect([self](RewardedVideoType type) {
            if (self) self->VideoWatchedDoubleScore(type);
        });
        failConnection = ads->RewardedAdFailed.Connect([self](RewardedVideoType type) {
            if (self) self->NoVideoDoubleScore(type);
        });
    }
}

// The base class Show is not called here: ShowSequence calls it as its first step.
void MenuDeath::Show() {
    SetActive(cameraRendererHolder, true);
    StartRoutine(ShowSequence());
}

void MenuDeath::Hide() {
    SetActive(cameraRendererHolder, false);
    IMenu::Hide();
}

// Tests and claims the navigation flag in one go, so of two quick presses only the first starts a
// hide. The flag stays false after a successful claim; in this screen SlideIn is what raises it
// again.
bool MenuDeath::NavigationCheck() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (!menus || !menus->canNavigate) return false;
    menus->canNavigate = false;
    return true;
}

// The sprite tag is added while the tally counts; a repeated show and the doubled total are
// written without it.
void MenuDeath::SetCoinsText(int coins, bool sprite) {
    SetText(coinsValue, "+" + NumberText::Format(static_cast<long long>(coins), "N0") + (sprite ? " <sprite=2>" : ""));
}

Routine MenuDeath::ShowSequence() {
    IMenu::Show();
    // Identifies the run on show. VideoWatchedDoubleScore copies it into doubledRun to mark that
    // run's coins as doubled.
    runId = SaveData::TotalRuns();
    tallyDone = false;
    doubleAsked = false;
    co_await NextFrame();
    SetActive(tutorialImg, false);
    NMenuManager* menus = NMenuManager::Manager.Get();
    // Leave buttons and the back button's way home are refused from here until SlideIn has
    // finished.
    if (menus) menus->canNavigate = false;
    // The rating prompt needs at least two high scores and comes once: the flag is saved before
    // the prompt opens, so closing the game on it does not bring it back. The main panel stays
    // hidden until the prompt has closed.
    if (SaveData::TotalHighscores() > 1 && !SaveData::AskedToRate()) {
        SaveData::SetAskedToRate(true);
        if (Rate1* prompt = ratePrompt.Get()) prompt->Show();
        SetActive(mainPanelParent, false);
        // Waits only for a prompt the scene has.
        while (IsActive(rate1)) co_await NextFrame();
    }
    SetActive(mainPanelParent, true);
    // Must run before runsToday is updated below, since it compares the two run counts to decide
    // whether to add points.
    ChooseOffer();
    SetActive(coinsValue, false);
    SetActive(highscoreImg, TempData::hitHighscore);
    TempData::scoreMultiplierTimeRemaining = 0.0f;
    TempData::InnerScoreMultiplier = 1;
    // The manager is fetched again because the waits above may have lasted many frames, and it
    // could have gone meanwhile.
    if ((menus = NMenuManager::Manager.Get())) menus->UpdateMultiplyerDisplay();
    const bool offers = TempData::NotPlayPassOrPcUser();
    SetActive(doubleScoreButton, offers && !CoinsDoubled());
    SetActive(coinsDoubledText, CoinsDoubled());
    // Recorded after ChooseOffer, so showing the screen again for the same run finds no newer run
    // and adds no more points.
    runsToday = SaveData::TotalRuns();
    if ((menus = NMenuManager::Manager.Get())) menus->canUseBackButton = true;
    CreateCharacterModels();
    // The mark needs a counter of 3 or more as well as the pinata menu's own agreement.
    SetActive(pinataExclamationMark, TempData::ctaPinataCounter > 2 && MenuPinata::ShowExclamationMark());
    const MenuStoreNew* shop = menus ? menus->menuStoreNew.Get() : nullptr;
    SetActive(shopExclamationMark, shop && shop->FreebieReady());
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogPageView(std::string(AnalyticsEvents::Pages::RunFinished));
    SetText(scoreValue, "0");
    SetText(coinsValue, "+0");
    SetText(multiplierText, "x" + NumberText::Format(static_cast<long long>(TempData::ScoreMultiplier()), "N0"));
    SetActive(challengeText, false);
    if (TutorialsDone()) {
        const ChallengeManager* challenges = ChallengeManager::instance.Get();
        if (RemoteConfigData::UseChallenges()) {
            SetActive(challengeText, true);
            if (TempData::hasCompletedChallenge) {
                SetText(challengeText, "<sprite=6> +200 <sprite=2>");
                // The 200 coins are paid once, guarded by this flag, while the text above is
                // written on every show of the completed challenge.
                if (!TempData::hasRecievedChallenge) {
                    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), 200));
                    TempData::hasRecievedChallenge = true;
                }
            } else if (challenges) {
                const ChallengeManager::Challenge& c = challenges->currentChallenge;
                // With progress 40 and goal 100, a Distance challenge reads "40/100m" between its
                // two sprites; other types leave out the "m". The last sprite number is the
                // challenge type's enum value.
                SetText(challengeText, "<sprite=7> " + std::to_string(c.progress) + "/" + std::to_string(c.goal) +
                                           (c.type == ChallengeType::Distance ? "m" : "") + " <sprite=" +
                                           std::to_string(static_cast<int>(c.type)) + ">");
            }
        }
        // The tutorial branch below turns off the play and pinata buttons, so they have to be made
        // pressable again once the tutorials are done.
        for (const Ref<Button>* b : {&playButton, &pinataButton, &shopButton}) SetInteractable(*b, true);
        for (const Ref<Button>* b : {&playButton, &addCharactersButton, &shopButton, &pinataButton}) SetActive(*b, true);
        SetActive(multiplierText, true);
        SetActive(doubleScoreButton, offers && !CoinsDoubled());
    } else {
        SetActive(dailyWordWindow, false);
        SetActive(dailyTask, false);
        SetActive(playButton, true);
        // The home button is visible but dead during the tutorial, so the player follows the
        // guided button instead.
        SetInteractable(playButton, false);
        for (const Ref<Button>* b : {&addCharactersButton, &shopButton, &doubleScoreButton, &pinataButton}) SetActive(*b, false);
        SetActive(petXPWindow, false);
        SetActive(multiplierText, true);
        // The pinata part is done and the powerup part remains. The shop button stays hidden for
        // now; RunTally brings it in together with its hint and mask.
        if (SaveData::CompletedPinataTutorial()) {
            SetActive(pinataMask, false);
            SetActive(powerupMask, false);
            SetInteractable(pinataButton, false);
            Onboarding("OpenedMagnetDeath", 24);
        } else if (SaveData::Pinatas() < 1) {
            // Nothing leads on to the pinata tutorial from here: the home button lets the player out
            // instead of locking the screen.
            SetInteractable(playButton, true);
        } else {
            // Both masks start off here because RunTally raises the pinata one only after the
            // counting.
            SetActive(pinataMask, false);
            SetActive(powerupMask, false);
            Onboarding("OpenedPinataDeath", 9);
        }
    }
    SetActive(pinataAnimationTut, false);
    co_await SlideIn();
}

// Slides the panels and pet in, then counts or fills in the totals. Navigation returns only after
// that, so the player cannot leave in the middle of the tally.
Routine MenuDeath::SlideIn() {
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->canNavigate = false;
    auto slide = [this](GameObject* go, Vector3 offset) {
        if (go)
            KVUtility::TweenPositionEaseInOutWithOffset(go, TweenPositionTime, go->GetTransform().localPosition, offset,
                                                        TweenPositionTime, false, {});
    };
    slide(mainPanelParent.Get(), mainPanelYOffset);
    slide(buttonPanel.Get(), buttonPanelYOffset);
    slide(petHolder.Get(), petHolderYOffset);
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->AnimatedShow(0.75f, 0.0f);
    if (!TempData::hasSeenDeathScreenThisRun) {
        co_await RunTally();
    } else {
        SetText(scoreValue, NumberText::Format(static_cast<long long>(std::llround(TempData::scoreThisRun)), "N0"));
        // If the coins were already doubled, the doubled figure is shown again: 150 collected
        // reads as 300.
        SetCoinsText(CoinsDoubled() ? TempData::coinsCollectedOnRun * 2 : TempData::coinsCollectedOnRun, false);
        SetActive(scoreValue, true);
        SetActive(coinsValue, true);
        tallyDone = true;
    }
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->canNavigate = true;
}

// Counts the score up, then the coins, then starts whichever tutorial hint is due. A score of zero
// skips the first loop and leaves the "0" that ShowSequence wrote.
Routine MenuDeath::RunTally() {
    co_await Seconds(waitForTweenTime.seconds);
    co_await Seconds(1.0f);
    GameAudioController::StopScoreTally();
    GameAudioController::PlayScoreTally();
    const long long target = static_cast<long long>(TempData::scoreThisRun);  // truncated
    long long shown = 0;
    // One step a frame, at the frame's end.
    co_await EndOfFrame();
    while (shown < target) {
        // Each frame adds a share of the whole score, so large and small scores take a similar
        // time. A score of 5000 at 0.025 seconds a frame steps by 187 and arrives on the 27th
        // frame. The minimum of 1 keeps the loop moving when the share truncates to zero.
        shown += std::max<long long>(1, static_cast<long long>(TempData::scoreThisRun * TempData::deltaTime * 1.5f));
        // Catches an overshoot and also closes the last single point: with a target of 10,
        // reaching 9 jumps straight to 10.
        if (shown > target - 2) shown = target;
        SetText(scoreValue, NumberText::Format(shown, "N0"));
        co_await EndOfFrame();
    }
    GameAudioController::StopScoreTally();
    // Read once and kept, so the animation here and the hint after the coins follow the same
    // decision.
    const bool pinataTutorial = SaveData::CompletedPinataTutorialHalf() && !SaveData::CompletedPinataTutorial();
    if (pinataTutorial) {
        SetActive(pinataAnimationTut, true);
        co_await Seconds(pinataAnimationSeconds);
        // The pinata button was hidden by ShowSequence and appears only when the animation has
        // played out.
        SetActive(pinataButton, true);
        SetActive(pinataAnimationTut, false);
    }
    const int coins = TempData::coinsCollectedOnRun;
    int shownCoins = 0;
    SetActive(coinsValue, true);
    GameAudioController::PlayScoreTally();
    while (shownCoins < coins) {
        // Same share per step as the score, but each step lasts two frames, so coins count at
        // about half the pace. For 100 coins at 0.025 seconds a frame the step is 3, giving 34
        // steps. For 10 coins the share truncates to 0, and without the minimum of 1 the loop
        // would never end.
        shownCoins += std::max(1, static_cast<int>(TempData::deltaTime * 1.5f * static_cast<float>(coins)));
        shownCoins = std::min(shownCoins, coins);
        SetCoinsText(shownCoins, true);
        co_await EndOfFrame();
        co_await EndOfFrame();
    }
    // With no coins the loop never runs, so the text is written here to gain its sprite.
    if (coins == 0) SetCoinsText(0, true);
    GameAudioController::StopScoreTally();
    if (pinataTutorial) {
        // Started rather than awaited: the tally ends and navigation returns while the hint is
        // still fading in.
        StartRoutine(Hint(0));
        SetActive(pinataMask, true);
    } else if (SaveData::CompletedPinataTutorial() && !SaveData::CompletedPowerupTutorial()) {
        StartRoutine(Hint(1));
        SetActive(powerupMask, true);
        SetActive(pinataMask, false);
        SetActive(shopButton, true);
    }
    // Set at the very end, so only a finished tally makes later shows skip straight to the totals.
    TempData::hasSeenDeathScreenThisRun = true;
    tallyDone = true;
}

// Index 0 is the pinata hint and 1 the shop hint. It waits for the loading cover to clear, so the
// fade is not spent behind it.
Routine MenuDeath::Hint(int image) {
    while (RunScreenParts::LoadingCoverShowing()) co_await NextFrame();
    co_await Seconds(0.5f);
    // Only the hint asked for shows: the other points at another button.
    for (const Ref<Image>& hint : tutorialImgArray)
        if (Image* p = hint.Get()) p->color.a = 0.0f;
    // The clamp keeps the index within the two hints; a value of 5 would pick the second.
    Ref<Image> picture = tutorialImgArray[static_cast<std::size_t>(std::clamp(image, 0, 1))];
    SetActive(tutorialImg, true);
    co_await RunScreenParts::RaiseAlpha(picture, 0.8f, 1.0f);
}

void MenuDeath::DoubleUpScore() {
    if (CoinsDoubled() || doubleAsked) return;
    // Set before the request is made, because a completion that arrived during Show would
    // otherwise be ignored by VideoWatchedDoubleScore.
    doubleAsked = true;
    LoadingIndicator::Show(RewardedVideoType::DoubleCoins, RewardedAdsBuy::Type::PetBuyAd);
    LoadingIndicator* ads = LoadingIndicator::instance.Get();
    // If no request for double coins is open afterwards, the flag is dropped so that the button
    // can be pressed again.
    if (!ads || ads->OpenRequest() == 0 || ads->RequestType() != RewardedVideoType::DoubleCoins) doubleAsked = false;
}

void MenuDeath::VideoWatchedDoubleScore(RewardedVideoType type) {
    // Only a completion this screen asked for pays, and only once a run.
    if (type != RewardedVideoType::DoubleCoins || !doubleAsked) return;
    doubleAsked = false;
    if (CoinsDoubled()) return;
    doubledRun = runId;
    const int coins = TempData::coinsCollectedOnRun;
    // Doubling means adding the run's coins a second time: for 150 collected, the balance gains
    // 150 and the text shows 300.
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), coins));
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("DoubleCoins", "Count", std::to_string(coins));
    SetCoinsText(SaturatingInt::Add(coins, coins), false);
    SetActive(doubleScoreButton, false);
    SetActive(coinsDoubledText, true);
}

// Failures of other video types leave the flag alone, since this screen's own request may still be
// open.
void MenuDeath::NoVideoDoubleScore(RewardedVideoType type) {
    // Closed early, not loaded or never answered: the button asks again.
    if (type == RewardedVideoType::DoubleCoins) doubleAsked = false;
}

// An open popup takes the press first. Otherwise back acts as the home button, but only once the
// powerup tutorial is complete, so it cannot be used to step out of the guided part.
void MenuDeath::OnBackButtonPressed() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuPopupManager* popup = menus ? menus->menuPopUpManager.Get() : nullptr;
    if (popup && popup->IsPanelShowing()) {
        popup->OnBackButtonPressed();
        return;
    }
    if (SaveData::CompletedPowerupTutorial()) HomeButtonOnClick();
}

// Maps an offer index to a pet id, so 2 gives pet 11. Anything outside 0 to 5 is logged and
// returns -1, which ChooseOffer treats as no offer.
int MenuDeath::GetCharacterId(int offerIndex) {
    if (offerIndex < 0 || offerIndex >= static_cast<int>(std::size(OfferPets))) {
        KVDebug::Log("IAP Pet Not Currently Selected");
        return -1;
    }
    return OfferPets[offerIndex];
}

// Decides what fills the offer area, in order: a pet bought with run points, then a pet earned by
// watching adverts, then the daily word and tasks.
void MenuDeath::ChooseOffer() {
    const std::vector<int>& pairs = RemoteConfigData::IapPopupAdsToWatch();
    // The list is read in pairs, so an odd last entry is dropped: 7 entries give 6 usable
    // positions.
    const int slots = static_cast<int>(pairs.size() / 2) * 2;
    // A reference to shared state: moving the slot here changes the current offer for everything
    // else that reads it.
    int& slot = RewardedAdsBuy::CurrentIapPopup;
    // Every third call moves on by one pair, from 4 to 6 for instance, and a slot of 10 or more
    // wraps to 0.
    if (++currentSelectedSkin >= 3) {
        currentSelectedSkin = 0;
        slot = slot >= 10 ? 0 : slot + 2;
    }
    // Reads the offer index at a pair's first position. The access is unchecked, so callers test
    // the slot against the bounds first. The loop after it passes over owned pets and may leave
    // the slot at the end of the list, which the later range check turns into no offer.
    auto offerPet = [&pairs](int at) { return GetCharacterId(pairs[static_cast<std::size_t>(at)]); };
    while (slot >= 0 && slot < slots && offerPet(slot) >= 0 && SaveData::IsPetUnlocked(offerPet(slot))) slot += 2;
    // Play Pass and PC players get neither pet window, only the daily panels.
    if (!TempData::NotPlayPassOrPcUser()) {
        SetActive(petWindowBuy, false);
        SetActive(petXPWindow, false);
        UpdateLowerPanel();
        return;
    }
    // Grants 20 points for a run this screen has not yet counted; ShowSequence updates runsToday
    // afterwards.
    if (TutorialsDone() && SaveData::TotalRuns() > runsToday)
        SaveData::SetCurrentRunPoints(SaturatingInt::Add(SaveData::CurrentRunPoints(), 20));
    SetActive(petWindowBuy, false);
    // The walk keeps its own index and goes over the table once: an all-owned table ends it.
    const auto& table = RemoteConfigData::GetPetDeathData();
    for (int at = std::max(0, SaveData::CurrentPointsPetIndex()); at < static_cast<int>(table.size()); ++at) {
        const auto& [pet, points] = table[static_cast<std::size_t>(at)];
        if (SaveData::IsPetUnlocked(static_cast<int>(pet))) {
            // Saves the position past an owned pet, so the next walk starts beyond it instead of
            // testing it again.
            SaveData::SetCurrentPointsPetIndex(at + 1);
            continue;
        }
        SetText(petXPText, std::to_string(SaveData::CurrentRunPoints()) + "/" + std::to_string(points));
        if (RunPointsBuyPets* panel = runPointsBuyPets.Get()) panel->SetUpPanel(pet, points);
        ShowOfferedPet(static_cast<int>(pet));
        SetActive(dailyTask, false);
        SetActive(dailyWordWindow, false);
        // Turned off and on again so that the window is freshly activated even if it was already
        // showing.
        SetActive(petXPWindow, false);
        SetActive(petXPWindow, true);
        return;
    }
    // Reached when every remaining pet in the points table is owned, which leaves the advert offer
    // as the next choice.
    SetActive(petXPWindow, false);
    if (slot < 0 || slot >= slots || offerPet(slot) < 0) {
        SetActive(petWindowBuy, false);
        UpdateLowerPanel();
        return;
    }
    // The check above has ruled out -1, so the id can index the name array.
    const int pet = offerPet(slot);
    SetActive(petWindowBuy, SaveData::CompletedPowerupTutorial());
    if (RewardedAdsBuy* adverts = rewardedAdsBuy.Get()) adverts->SetAdsNeeded(std::to_string(pet), 0);
    SetText(petNameText, "Get " + std::string(GameConstants::CharacterNames::petNameArray[static_cast<std::size_t>(pet)]) +
                             " Free!");
    ShowOfferedPet(pet);
    SetActive(dailyTask, false);
    SetActive(dailyWordWindow, false);
}

void MenuDeath::ShowOfferedPet(int pet) {
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (MenuPopupManager* popup = menus ? menus->menuPopUpManager.Get() : nullptr) popup->CreateCharacterModels(pet);
}

// Once the daily word is collected, both daily panels stay hidden. Otherwise the word reset is
// checked before the tabs are refreshed, so the tabs are drawn from the state after any reset.
void MenuDeath::UpdateLowerPanel() {
    if (SaveData::CollectedDailyWord()) {
        SetActive(dailyTask, false);
        SetActive(dailyWordWindow, false);
        return;
    }
    SetActive(dailyWordWindow, true);
    if (DailyTaskManager* words = DailyTaskManager::Manager.Get()) words->CheckForWordReset();
    if (DailyTaskPanel2* panel = dailyTaskPanel.Get()) panel->UpdateTabs();
    SetActive(dailyTask, true);
}

// Gives back the shown model and forgets any pending load. The pool is handed the path the model
// was loaded from, so petObject and previousPath must always change together. Without a pool the
// model is destroyed.
void MenuDeath::PreviousPetObjectCheck() {
    petRequest.Disown();
    if (GameObject* shown = petObject.Get()) {
        if (PoolingManager* pool = PoolingManager::instance.Get()) {
            pool->DestroyAsset(shown, previousPath);
        } else {
            GameObject::Destroy(shown);
        }
    }
    petObject.Reset();
    previousPath.clear();
}

// Parenting comes first, so the local values that follow are relative to the holder. All three are
// written each time because a pooled model can carry a pose from earlier use.
void MenuDeath::PlaceModel(GameObject& model) {
    Transform& t = model.GetTransform();
    if (GameObject* holder = petHolder.Get()) t.SetParent(&holder->GetTransform(), false);
    t.localPosition = Vector3::zero();
    t.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    t.localScale = {120.0f, 120.0f, 120.0f};
}

void MenuDeath::CreateCharacterModels() {
    // Releases the model on show and disowns a load still on its way, so two quick calls leave one model.
    PreviousPetObjectCheck();
    if (!characterManager) return;
    std::optional<VornCharacterAssetData> entry =
        characterManager->GetCharacter(static_cast<Characters>(SaveData::CurrentCharacter()), PetTitleCharacterManager::TitleSlot);
    if (!entry) return;
    Ref<MenuDeath> self(this);
    // Copied into the callback, as the local entry is gone once this method returns and the load
    // may finish later.
    const std::string path = entry->path;
    petRequest = entry->Load([self, path](GameObject& model) {
        MenuDeath* screen = self.Get();
        if (!screen) {
            // The screen went away during the load, so the model has no owner and goes back to the
            // pool.
            PoolingManager::Recycle(&model);
            return;
        }
        screen->petObject = &model;
        screen->previousPath = path;
        screen->PlaceModel(model);
    });
}

// Slides everything out, waits, releases the pet, ends the game and only then calls finish.
// Opening the next screen earlier would put it up while this one is still moving and the run not
// yet ended.
Routine MenuDeath::AnimatedHide(std::function<void()> finish) {
    GameAudioController::PlayMenuBack();
    auto slide = [this](GameObject* go, Vector3 offset) {
        if (go)
            KVUtility::TweenPositionEaseInOutWithOffset(go, TweenPositionTime, go->GetTransform().localPosition, offset, 0.0f,
                                                        true, {});
    };
    slide(mainPanelParent.Get(), mainPanelYOffset);
    slide(buttonPanel.Get(), buttonPanelYOffset);
    slide(petHolder.Get(), petHolderYOffset);
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->AnimatedHide(TweenPositionTime, 0.0f);
    co_await Seconds(waitForTweenTime.seconds);
    // Released after the wait so that the pet stays visible while its holder slides away.
    PreviousPetObjectCheck();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->EndGame(false);
    SetActive(worldSpacePanel, false);
    // An empty std::function throws when called, hence the test.
    if (finish) finish();
}

// The claim comes first, so a refused press makes no sound and starts no routine.
void MenuDeath::HomeButtonOnClick() {
    if (!NavigationCheck()) return;
    GameAudioController::PlayMenuBongoTry();
    StartRoutine(AnimatedHide([] {
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->ClearToMainMenu();
    }));
}

void MenuDeath::CharactersButtonOnClick() {
    if (!NavigationCheck()) return;
    StartRoutine(AnimatedHide([] {
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayCharSelectPrototype();
    }));
}

void MenuDeath::ShopButtonOnClick() {
    if (!NavigationCheck()) return;
    // During the powerup tutorial this press is the guided one: the hint goes away and step 25
    // follows the 24 logged when the screen opened.
    if (!SaveData::CompletedPowerupTutorial()) {
        SetActive(tutorialImg, false);
        Onboarding("MagnetButton", 25);
    }
    StartRoutine(AnimatedHide([] {
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayPurchaseMenu(PurchaseType::None);
    }));
}

void MenuDeath::PinataButtonOnClick() {
    if (!NavigationCheck()) return;
    // The guided press of the pinata tutorial, logged as step 10 after the 9 from ShowSequence.
    if (!SaveData::CompletedPinataTutorial()) {
        SetActive(tutorialImg, false);
        Onboarding("PinataButton", 10);
    }
    StartRoutine(AnimatedHide([] {
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayPinataMenu();
    }));
}

// Builds a one-line text summary of the run beside the saved records. The score is rounded down,
// so 1234.9 reads as 1234.
std::string MenuDeath::Tally() const {
    return "distance " + std::to_string(TempData::distanceThisRun) + ", score " +
           std::to_string(static_cast<long long>(std::floor(TempData::scoreThisRun))) + ", coins " +
           std::to_string(TempData::coinsCollectedOnRun) + ", furthest " + std::to_string(SaveData::FurthestDistance()) +
           ", most coins " + std::to_string(SaveData::MostCoins()) + (TempData::hitHighscore ? ", new best score" : "");
}
