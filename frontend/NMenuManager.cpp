/*
 * Keeps the open screens in MenuStack and turns navigation into changes of that stack, with Show
 * and Hide calls on the menus concerned. Most Display methods prepare some state and end in
 * PushMenu; it and PopMenu go through ShowMenu, which also makes music and audio filter follow the
 * shown menu. Update drives the rest frame by frame: the idle advert timer, the back key, the top
 * menu's own update and the frame-rate sampling that picks the render quality. TempData carries
 * the pause, advert and timer state that these parts share.
 */
#include "frontend/NMenuManager.h"

#include "runner/CsDashmere.h"

#include <algorithm>
#include <cctype>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "events/MenuMissions.h"
#include "events/MenuSeasonalEvent.h"
#include "frontend/IMenu.h"
#include "frontend/InGameNotification.h"
#include "frontend/MenuLinks.h"
#include "frontend/MenuPopupManager.h"
#include "minigames/MenuMinigamePopUps.h"
#include "minigames/MenuPhotobooth.h"
#include "minigames/MenuPinata.h"
#include "minigames/MenuPinataMinigame.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "screens/PortalTransitionOverlay.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDeath.h"
#include "screens/MenuDecorations.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"
#include "screens/MenuOptions.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"
#include "screens/MenuStoreNew.h"
#include "services/AdsUtility.h"
#include "services/AmazonSwitcheroo.h"
#include "platform/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVMsgBox.h"
#include "services/Rate1.h"

namespace {
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal reads b for the full length of a. The casts are
    // needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
// A cleared stack holds no box screen: no entry stands for a saved box any more (the boxes stay saved).
void ForgetSavedBoxEntries(NMenuManager& menus) {
    if (menus.menuGiftBox) menus.menuGiftBox->savedBoxesOnStack = 0;
    if (menus.menuMegaGiftBox) menus.menuMegaGiftBox->savedBoxesOnStack = 0;
}
}  // namespace

NMenuManager::NMenuManager() {
    Manager = this;
    tempMenuList.reserve(4);
}

NMenuManager::~NMenuManager() {
    if (Manager.Get() == this) Manager.Reset();
}

// The result can also be null for a stack with entries, when the last reference no longer yields a
// menu, so callers test it.
IMenu* NMenuManager::Top() const { return MenuStack.empty() ? nullptr : MenuStack.back().Get(); }

// Removes entries without hiding the menu.
void NMenuManager::RemoveFromStack(IMenu* menu) {
    std::erase_if(MenuStack, [menu](const Ref<IMenu>& m) { return m.Get() == menu; });
}

// Puts the menu on top, moving it there if it is already deeper in the stack: pushing A onto A, B,
// C gives B, C, A. The sound comes before the checks, so it plays even for a null menu or one
// already on top.
void NMenuManager::PushMenu(IMenu* menu, bool hidePrevious) {
    MenuLinks::Play(MenuLinks::Sound::MenuForward);
    if (!menu) return;
    if (!MenuStack.empty()) {
        // A menu already on top is neither shown again nor announced through onMenuChange.
        if (Top() == menu) return;
        bool deeper = std::any_of(MenuStack.begin(), MenuStack.end(), [menu](const Ref<IMenu>& m) { return m.Get() == menu; });
        if (deeper) {
            // Lift the menu out; those above it keep their order.
            tempMenuList.clear();
            // Takes the entries off from the top, so for A, B, C and menu A the list holds C, B;
            // walking it backwards below restores B, C.
            while (!MenuStack.empty() && MenuStack.back().Get() != menu) {
                tempMenuList.push_back(MenuStack.back());
                MenuStack.pop_back();
            }
            if (!MenuStack.empty()) MenuStack.pop_back();
            for (auto it = tempMenuList.rbegin(); it != tempMenuList.rend(); ++it) {
                // Entries whose menu is gone are dropped on the way back.
                if (it->Get()) MenuStack.push_back(*it);
            }
            tempMenuList.clear();
        }
        if (hidePrevious) {
            // Top is read after the lifting, so this hides the screen that was current before the
            // push.
            if (IMenu* previous = Top()) previous->Hide();
        }
    }
    // Goes on the stack before it is shown, so Show and the onMenuChange listeners already find it
    // as Top.
    MenuStack.push_back(menu);
    ShowMenu(menu);
    onMenuChange.Raise();
}

// With showNext false nothing is shown afterwards and the caller provides the next screen, as
// OnDeathMenuShow does. With showNext true, popping the last entry leads to the house screen.
void NMenuManager::PopMenu(bool showNext) {
    if (!MenuStack.empty()) {
        Ref<IMenu> top = MenuStack.back();
        // Removed before Hide runs, so code called from Hide sees the stack without this menu.
        MenuStack.pop_back();
        if (IMenu* m = top.Get()) m->Hide();
    }
    if (showNext) {
        if (!MenuStack.empty()) {
            if (IMenu* next = Top()) ShowMenu(next);
        } else {
            ClearToMainMenu();
        }
    }
    onMenuChange.Raise();
}

void NMenuManager::ShowMenu(IMenu* menu) {
    if (!menu) return;
    menu->Show();
    // The audio fields are read after Show, so values that Show itself sets take effect.
    MenuLinks::SetMusicLowPass(menu->RequiresAudioFilter);
    // An open interstitial keeps the music paused even for a menu that wants it.
    if (!menu->ShouldPlayMusic || KVAdMobManager::Interstitial::IsOpen) {
        MenuLinks::PauseMusic();
    } else {
        MenuLinks::ResumeMusic();
    }
    onMenuChange.Raise();
}

// Goes back to a given menu while dropping just the top entry: A, B, C with menu A becomes B, A.
// The old top only has its panel switched off, without its Hide, and the menu's Show is called
// directly, so the music and filter stay as they were.
void NMenuManager::PopMenuOnly(IMenu* menu) {
    if (!MenuStack.empty() && menu) {
        if (IMenu* top = Top()) {
            if (GameObject* panel = top->Panel.Get()) panel->SetActive(false);
        }
        MenuStack.pop_back();
        menu->ResetTopBar();
        menu->Show();
        RemoveFromStack(menu);
        MenuStack.push_back(menu);
    }
    onMenuChange.Raise();
}

// Entries are dropped without a Hide. As the stack is empty by then, PushMenu has no previous
// screen to hide either.
void NMenuManager::ClearToMainMenu() {
    MenuStack.clear();
    ForgetSavedBoxEntries(*this);
    PushMenu(menuPetCare.Get(), true);
}

// Leaves the house as the sole entry without showing it or raising onMenuChange. A stack of one
// entry, or one with the house on top, stays untouched.
void NMenuManager::SetStackToMainMenu() {
    if (MenuStack.size() > 1 && Top() != menuPetCare.Get()) {
        if (IMenu* top = Top()) top->Hide();
        MenuStack.clear();
        ForgetSavedBoxEntries(*this);
        if (menuPetCare) MenuStack.push_back(menuPetCare.Get());
    }
}

// Appends without a duplicate check, Show or signal, so it suits a stack that does not hold the
// house yet.
void NMenuManager::PushMainMenu() {
    if (menuPetCare) MenuStack.push_back(menuPetCare.Get());
}

// Bypasses PushMenu: no sound, no hiding of the previous screen, no onMenuChange. With show false
// the entry just waits in the stack until a PopMenu uncovers it and shows it.
void NMenuManager::PushGiftBoxMenu(bool show) {
    if (!menuGiftBox) return;
    MenuStack.push_back(menuGiftBox.Get());
    if (show) menuGiftBox->Show();
}

void NMenuManager::PushMegaGiftBoxMenu(bool show) {
    if (!menuMegaGiftBox) return;
    MenuStack.push_back(menuMegaGiftBox.Get());
    if (show) menuMegaGiftBox->Show();
}

// Leaves settings opened from the pause or revive screen in one go: with play, pause, settings the
// first pop uncovers pause and the second returns to play.
void NMenuManager::ResumeGame(bool) {
    PopMenu(true);
    IMenu* top = Top();
    if (top && (top == menuPause.Get() || top == menuResurrection.Get())) PopMenu(true);
}

void NMenuManager::DisplayPauseMenu() { PushMenu(menuPause.Get(), true); }
void NMenuManager::DisplaySettingsMenu() { PushMenu(menuSettings.Get(), true); }
void NMenuManager::DisplayGiftBoxMenu() { PushMenu(menuGiftBox.Get(), true); }
void NMenuManager::DisplayMegaGiftBoxMenu() { PushMenu(menuMegaGiftBox.Get(), true); }
void NMenuManager::DisplayPinataMenu() { PushMenu(menuPinata.Get(), true); }
void NMenuManager::DisplayPinataMinigame() { PushMenu(menuPinataMinigame.Get(), true); }
void NMenuManager::DisplayCharSelectPrototype() { PushMenu(menuCharacterSelect.Get(), true); }
void NMenuManager::DisplayMissionsMenu() { PushMenu(menuMissions.Get(), true); }
void NMenuManager::OpenResurrectionMenu() { PushMenu(menuResurrection.Get(), true); }

void NMenuManager::DisplayPlayMenu() {
    // Cleared before the push, so the play menu's Show already finds the game unpaused.
    TempData::isPaused = false;
    PushMenu(menuPlay.Get(), true);
    if (TempData::currentSubTheme == enCellSubTheme::CupContest && menuPlay) StartRoutine(menuPlay->GallowinIntro());
}

void NMenuManager::DisplaySeasonalEvent() {
    // A showing pop-up gets its back operation first, and the event screen is pushed onto whatever
    // stack that leaves.
    if (MenuPopupManager* popup = menuPopUpManager.Get(); popup && popup->IsPanelShowing()) popup->OnBackButtonPressed();
    PushMenu(menuSeasonalEvent.Get(), true);
}

void NMenuManager::DisplayPurchaseMenu(PurchaseType section) {
    // Set before the push, because the store's Show runs inside PushMenu.
    MenuStoreNew::itemToScrollTo = section;
    if (MenuPopupManager* popup = menuPopUpManager.Get(); popup && popup->IsPanelShowing()) popup->OnBackButtonPressed();
    MenuStoreNew* store = menuStoreNew.Get();
    if (store && store->IsPanelShowing()) {
        // The open store only needs to scroll; with the store on top, PushMenu would return
        // without doing anything.
        StartRoutine(store->ScrollToItem());
    } else {
        PushMenu(store, true);
    }
}

// The pop-ups are pushed with hidePrevious false, so the screen below stays visible.
void NMenuManager::DisplayMinigamePopUp() { PushMenu(menuMinigamePopUps.Get(), false); }

void NMenuManager::DisplayGiftBoxPopUp() {
    // The type must be set before the push, which shows the pop-up immediately. The other pop-up
    // methods prepare their content first for the same reason.
    if (menuPopUpManager) menuPopUpManager->currentPopUpType = PopupType::Giftbox;
    PushMenu(menuPopUpManager.Get(), false);
}

void NMenuManager::DisplayPetClaimPopUp() {
    if (menuPopUpManager) menuPopUpManager->SetClaimMenu();
    PushMenu(menuPopUpManager.Get(), false);
}

void NMenuManager::DisplayCleanPetPopUp() {
    if (menuPopUpManager) menuPopUpManager->SetCleanMenu();
    PushMenu(menuPopUpManager.Get(), false);
}

void NMenuManager::DisplayEoLCyclePopUp() {
    MenuPopupManager* popup = menuPopUpManager.Get();
    // A refusal leaves the stack and the pop-up's state unchanged.
    if (!popup || !popup->CanShowEolPopUp()) return;
    popup->isEolPopUp = true;
    PushMenu(popup, false);
}

void NMenuManager::DisplayNotEnoughCurrencyMenu(int amountNeeded, PurchaseType currency) {
    // Without purchases to offer, a plain message box replaces the pop-up and the stack does not
    // change. Any currency other than coins gets the gems text, with the amount filled in as
    // primaryArgument.
    if (TempData::showNoIAPs) {
        std::string_view key = currency == PurchaseType::Coins ? GameConstants::LocalizationKeys::needCoins
                                                               : GameConstants::LocalizationKeys::needGems;
        KVMsgBox::Show(Localization::Get("DefaultEmptyReference"),
                       Localization::Format(key, {{"primaryArgument", std::to_string(amountNeeded)}}));
        return;
    }
    MenuPopupManager* popup = menuPopUpManager.Get();
    if (!popup) return;
    popup->SetCantAffordPopup(amountNeeded, currency);
    // PushMenu ignores a menu that is already on top, so pushing here would leave the old window
    // standing. The forward sound is played by hand because PushMenu is skipped.
    if (Top() == popup && popup->IsPanelShowing()) {
        // A purchase failed inside the pop-up: show the not-enough window in its place.
        MenuLinks::Play(MenuLinks::Sound::MenuForward);
        popup->ShowCurrentWindowInPlace();
        return;
    }
    PushMenu(popup, false);
}

void NMenuManager::DisplayAdsNotLoaded() {
    KVMsgBox::Show(Localization::Get("SinglewordAd"), Localization::Get("PopUpCreatingAds"));
}

int NMenuManager::PointsNeededForCurrentPet() {
    const auto& table = RemoteConfigData::GetPetDeathData();
    int index = SaveData::CurrentPointsPetIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return -1;
    return table[static_cast<std::size_t>(index)].second;
}

// The end screen is pushed first so that the pop-up lies above it. With fewer than three runs in
// total no pop-up follows.
void NMenuManager::DisplayLevelEndMenu() {
    PushMenu(menuDeath.Get(), true);
    if (SaveData::TotalRuns() < 3) return;
    int needed = PointsNeededForCurrentPet();
    // With no points pet left there is nothing to be close to.
    bool farFromPet = needed < 0 || SaveData::CurrentRunPoints() + 20 < needed;
    // The pop-up is held back when the next pet is within 20 points: with 100 needed, 79 points
    // still count as far (99 is below 100), 80 do not. When NotPlayPassOrPcUser is false, the
    // distance does not matter.
    if (farFromPet || !TempData::NotPlayPassOrPcUser()) DisplayEoLCyclePopUp();
}

void NMenuManager::OnDeathMenuShow() {
    // Popped without showing the next entry, so no screen underneath appears before the end
    // screen.
    PopMenu(false);
    DisplayLevelEndMenu();
}

void NMenuManager::ShowPortalTransisition() {
    if (portalOverlay) portalOverlay->Show();
}

void NMenuManager::HidePortalTransistion() {
    if (portalOverlay) portalOverlay->Hide();
}

// This and the following forwards do nothing while there is no play menu.
void NMenuManager::UpdateCoinDisplay() {
    if (menuPlay) menuPlay->UpdateCoinDisplay();
}
void NMenuManager::UpdateMultiplyerDisplay() {
    if (menuPlay) menuPlay->UpdateMultiplier();
}
void NMenuManager::SendPinataNotification() {
    if (menuPlay) menuPlay->ShowPinataCollectedNotification();
}
void NMenuManager::OnDeathOccurred() {
    if (menuPlay) menuPlay->HidePauseButton();
}
void NMenuManager::OnHideStartingConsumables() {
    if (menuPlay) menuPlay->ShowPause();
}
void NMenuManager::OnHideStartingChallenge() {
    if (menuPlay) menuPlay->TransitionChallenge();
}
void NMenuManager::SetPlayResumeCountdown() {
    // The countdown routine belongs to the play menu and is started only while its object is
    // active in the scene.
    if (MenuPlay* play = menuPlay.Get(); play && play->gameObject().activeInHierarchy()) {
        play->StartRoutine(play->WaitForPauseResume());
    }
}

void NMenuManager::SendNotification(const std::string& titleKey, const std::string& messageKey, NotificationImage image,
                                    const std::string& rewardText) {
    // Without a banner the notification is dropped, not queued.
    if (InGameNotification* banner = InGameNotification::instance.Get()) {
        banner->ShowNotification(titleKey, messageKey, image, rewardText);
    }
}

void NMenuManager::SendLetterNotification() {
    if (InGameNotification* banner = InGameNotification::instance.Get()) banner->DisplayLetterNotification();
}

void NMenuManager::PlayGame() {
    // The transition routine runs on the manager, not on the house menu.
    if (menuPetCare) StartRoutine(menuPetCare->HouseTransitionToGame());
}

// Only takes the run's top menu off and marks the house; it shows no screen itself. The game state
// changes last, so the steps before it still see the old one.
void NMenuManager::EndGame(bool) {
    MenuLinks::EndRun();
    if (CsDashmere* run = gRun.Get()) run->EndGame();
    PopMenu(false);
    if (menuPetCare) menuPetCare->SetEndFromRun();
    TempData::gameState = GameState::MainMenu;
}

// Matches the name without regard to case and uses its position in the list as the level number.
// An unknown name changes nothing.
void NMenuManager::ChangeQualitySettings(const std::string& levelName) {
    const auto& names = Device::QualityLevelNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!EqualsIgnoringCase(names[i], levelName)) continue;
        if (static_cast<int>(i) == Device::QualityLevel()) {
            KVDebug::Log("Quality Setting already set to " + levelName + "!");
        } else {
            KVDebug::Log("Quality level = " + Device::QualityLevelName() + ". Setting to " + names[i]);
            Device::SetQualityLevel(static_cast<int>(i), true);
        }
        return;
    }
}

// Arms the frame-rate checks. A device that already starts at "good" gets that level's scale and
// step here and skips the upward check, so its one measurement can only lower the quality.
void NMenuManager::SetUpQuality() {
    shouldCheckFPSToHigh = true;
    shouldCheckFPSToLow = true;
    if (Device::QualityLevelName() == "good") {
        Device::SetRenderScale(0.6f);
        MenuLinks::SetNormalisedStep(1.0f / 60.0f);
        shouldCheckFPSToHigh = false;
    }
}

// Works in phases: wait preCheckWait seconds, count frames for refreshTime seconds, then judge
// once. With the defaults that is 7 s and 15 s; 900 frames in 15 s give 60 frames per second.
// After the verdict it stays idle unless a branch arms it again.
void NMenuManager::QualityStep(float dt) {
    if (!shouldCheckFPSToLow) return;
    if (preCheckTime < preCheckWait) {
        preCheckTime += dt;
        return;
    }
    if (timeCounter < refreshTime) {
        ++frameCounter;
        timeCounter += dt;
        return;
    }
    // timeCounter has reached refreshTime here, so with the default the divisor is at least 15.
    lastFramerate = static_cast<float>(frameCounter) / timeCounter;
    frameCounter = 0;
    timeCounter = 0.0f;
    // Cleared before the verdict; a branch that wants another measurement sets it again and zeroes
    // preCheckTime, without which the settling wait would be skipped.
    shouldCheckFPSToLow = false;
    KVDebug::Log("FPS = " + std::to_string(lastFramerate));
    if (shouldCheckFPSToHigh) {
        shouldCheckFPSToHigh = false;
        if (lastFramerate > HighFramerate) {
            preCheckTime = 0.0f;
            // Besides starting the second measurement, this keeps the very-high branch below from
            // firing in the same pass on the rate measured before the change.
            shouldCheckFPSToLow = true;
            shouldCheckFPSToVeryHigh = true;
            ChangeQualitySettings("good");
            Device::SetRenderScale(0.6f);
            MenuLinks::SetNormalisedStep(1.0f / 60.0f);
        }
    }
    if (lastFramerate < LowFramerate) {
        // Lowers in steps: a scale above 0.6 first returns to 0.6; at or below that the level
        // drops to "poor" with a 30 frame target and a step of the same length. Neither step
        // measures again.
        if (Device::RenderScale() > 0.6f) {
            KVDebug::Log("Quality Setting set To good");
            Device::SetRenderScale(0.6f);
        } else {
            ChangeQualitySettings("poor");
            Time::SetTargetFrameRate(30);
            Device::SetRenderScale(0.4f);
            MenuLinks::SetNormalisedStep(1.0f / 30.0f);
        }
    } else if (shouldCheckFPSToVeryHigh && lastFramerate > HighFramerate && !shouldCheckFPSToLow) {
        // Reached when the second measurement, taken at "good", is above 58 as well. One more
        // measurement follows, which can only lower the scale again.
        KVDebug::Log("Quality Setting set To Very High");
        shouldCheckFPSToVeryHigh = false;
        shouldCheckFPSToLow = true;
        preCheckTime = 0.0f;
        Device::SetRenderScale(0.8f);
    }
}

void NMenuManager::OnApplicationFocus(bool focused) {
    MenuPlay* play = menuPlay.Get();
    // The open boost window blocks the focus rule both ways: losing focus does not pause, and
    // regaining it does not clear the pause flag.
    bool boostWindowOpen = play && play->buyBoostWindow && play->buyBoostWindow->activeInHierarchy();
    if (!focused) {
        bool reviveShowing = menuResurrection && menuResurrection->IsPanelShowing();
        if (TempData::gameState == GameState::Playing && !TempData::isPaused && !reviveShowing && !boostWindowOpen &&
            !TempData::adShowing) {
            // Set before the push, so the pause menu's Show already sees the paused state.
            TempData::isPaused = true;
            PushMenu(menuPause.Get(), true);
        }
    } else if (!boostWindowOpen && !TempData::adShowing) {
        // An advert's close gives focus back before it clears adShowing: the pause flag stays as the
        // advert found it, as the focus loss left it.
        TempData::isPaused = false;
    }
}

Routine NMenuManager::TweenAlpha(GameObject*, float, float, float seconds, std::function<void()> onComplete) {
    float elapsed = 0.0f;
    while (TempData::gameState == GameState::Playing || TempData::gameState == GameState::Pause) {
        // Paused frames keep the loop waiting without adding time. With seconds at 0, onComplete
        // is called in the first pass, before any frame is awaited.
        if (TempData::gameState != GameState::Pause) elapsed += TempData::deltaTime;
        if (elapsed >= seconds) {
            if (onComplete) onComplete();
            co_return;
        }
        co_await EndOfFrame();
    }
}

// Waits briefly for an advert to be ready, asks for it and ends once it has closed, so a caller
// awaiting it resumes after the advert.
Routine NMenuManager::ShowInterstitial() {
    if (!RemoteConfigData::InterstitialsEnabled()) co_return;
    if (AmazonSwitcheroo::amazonSwitch != AmazonSwitchType::AMAZON_FREE) {
        float waited = 0.0f;
        while (true) {
            // Being offline ends the wait at once, provided the advert manager exists; otherwise
            // the wait lasts until an advert is ready or slightly over one second has passed.
            if (Device::Reachability() == InternetReachability::NotReachable && KVAdMobManager::IsCreated()) break;
            if (KVAdMobManager::Interstitial::IsReady) break;
            waited += TempData::deltaTime;
            co_await NextFrame();
            if (waited > 1.0f) break;
        }
    }
    // The request is made even if the wait ended without a ready advert.
    if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->ShowInterstitial();
    // Leaves one frame for the open flags to be set before the loop tests them.
    co_await NextFrame();
    while (KVAdMobManager::Interstitial::IsOpen || TempData::adShowing) co_await NextFrame();
}

void NMenuManager::Start() {
    SetUpQuality();
    TempData::LoadSavedData();
    // A pinata stopped before all its cards were granted gives the rest now.
    MenuPinataMinigame::FinishOpenedPinata();
    // The handler captures this, so OnDestroy has to disconnect it before the manager goes away.
    focusConnection = Device::FocusChanged().Connect([this](bool focused) { OnApplicationFocus(focused); });
    focusConnected = true;
}

void NMenuManager::OnDestroy() {
    // The separate flag covers a manager destroyed before its Start, when focusConnection holds no
    // real connection.
    if (focusConnected) Device::FocusChanged().Disconnect(focusConnection);
    focusConnected = false;
}

void NMenuManager::Update() {
    // Nothing below runs during loading, so slow loading frames do not enter the frame-rate
    // measurement either.
    if (GameLoadingScreen::IsPanelActive()) return;
    bool onIdleScreen = (menuPetCare && menuPetCare->IsPanelShowing()) ||
                        (menuCharacterSelect && menuCharacterSelect->IsPanelShowing());
    if (onIdleScreen && !TempData::adShowing && !KVConsentManagement::ConsentFormShowing) {
        TempData::timeSinceIdleInterstitisal += TempData::deltaTime;
        // Any key restarts the idle count, after this frame's time was added.
        if (Input::anyKey()) TempData::timeSinceIdleInterstitisal = 0.0f;
        int idleLimit = RemoteConfigData::IdleInterstitialTimer();
        // A limit of 0 or less switches the idle advert off. The timer is zeroed before the
        // routine starts, so the next frame does not start a second one.
        if (idleLimit >= 1 && TempData::timeSinceIdleInterstitisal >= static_cast<float>(idleLimit)) {
            TempData::timeSinceIdleInterstitisal = 0.0f;
            TempData::timeSinceLastInterstitisal = 0.0f;
            StartRoutine(ShowInterstitial());
        }
    }
    bool backPressed = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P);
    // The back key is ignored while navigation is locked by canUseBackButton or while the consent
    // form or the rating prompt is up.
    if (backPressed && canUseBackButton && !KVConsentManagement::ConsentFormShowing && !Rate1::IsActive() &&
        !MenuStack.empty()) {
        if (IMenu* top = Top()) top->OnBackButtonPressed();
    }
    // Top is read again because the back operation may have changed the stack; the update goes to
    // the menu that is current now.
    if (IMenu* top = Top()) top->OnUpdate(TempData::deltaTime);
    QualityStep(TempData::deltaTime);
}
