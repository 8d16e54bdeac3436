/*
 * Runs the screen where letting go of a first-aid item opens its treatment panel, and where the
 * end of a treatment refills the health bar. OnItemUp picks the treatment and StartMinigame shows
 * its panel; OnUpdate then offers help when input stops. A finish and the back button share one
 * way out: OnBackButtonPressed starts ShowInterstitial, which closes the panel, may show an advert
 * and hands over to ReturnFromMinigame. Two flags keep these steps apart: isMinigameActive while a
 * panel is being played, animating from its closing until the last heart is shown. SetUp has to
 * run first, because it connects the item handlers and records where the icons belong.
 */
#include "petcare/MenuPetHealth.h"

#include <algorithm>
#include <string>

#include "core/GameConstants.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/MiniGameMenu.h"
#include "frontend/NMenuManager.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetHealth.h"
#include "runner/SwipeInputButton.h"
#include "services/AdsUtility.h"
#include "services/AmazonSwitcheroo.h"
#include "services/FirebaseManager.h"
#include "platform/KVAdMobManager.h"

namespace {
// Without a Firebase instance the event is dropped, so callers need no check of their own.
void LogAnalytics(const std::string& name, const std::string& parameter, const std::string& value) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent(name, parameter, value);
}

using Anim = GameConstants::PetCareAnimations;

// Null when either the menu manager or its house menu is missing; each caller tests the result
// before use.
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

// A named clip on either kind of model, in the idle state.
void PlayPet(std::string_view name, bool crossFade, bool snap = false) {
    if (MenuPetCare* house = House()) house->UpdatePetAnimation(name, crossFade, true, PetCareAnimationState::Idle, snap);
}

// Guards every slot lookup made from an index or a treatment type, since both arrive as plain
// integers that could fall outside the arrays.
bool ValidIndex(int index) { return index >= 0 && index < MenuPetHealth::MinigameCount; }

// Red when empty, green when full.
Color ColourFor(float health) { return {1.0f - health, health, 0.0f, 1.0f}; }
}  // namespace

void MenuPetHealth::SetUp() {
    // A second pass would connect every handler again, so one touch would be handled twice, and
    // could record a dragged icon's position as its home.
    if (setUp) return;
    setUp = true;
    for (int i = 0; i < MinigameCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (RectTransform* icon = firstAidIcons[slot].Get()) originalIconPositions[slot] = icon->transform().localPosition;
        if (SwipeInputButton* button = firstAidButtons[slot].Get()) {
            // The index is captured by value, so each button keeps its own slot after the loop has
            // moved on. All three handlers ignore events for which SingleFingerCheck returns true.
            button->onPointerDown.Connect([this, i](const PointerEventData& e) {
                if (!SwipeInputButton::SingleFingerCheck(e)) OnItemDown(i);
            });
            button->onDrag.Connect([this, i](const PointerEventData& e, Vector2) {
                if (!SwipeInputButton::SingleFingerCheck(e)) OnItemDrag(i, FirstAidGeometry::CanvasPoint(e));
            });
            button->onPointerUp.Connect([this, i](const PointerEventData& e) {
                if (!SwipeInputButton::SingleFingerCheck(e)) OnItemUp(i);
            });
        } else {
            Log::Warning("MenuPetHealth: no first-aid item " + std::to_string(i) + "; it is skipped");
        }
        if (MiniGameMenu* panel = PetHealthMinigames[slot].Get()) panel->Initialise();
        else Log::Warning("MenuPetHealth: no treatment panel " + std::to_string(i) + "; it is skipped");
    }
}

// Returns null for None, for a value outside the slots and for an empty slot, so callers must test
// the result. None is an ordinary state and is not logged; the other two leave a warning.
MiniGameMenu* MenuPetHealth::PanelOf(PetHealthMinigameType type) const {
    const int i = static_cast<int>(type);
    if (!ValidIndex(i)) {
        if (type != PetHealthMinigameType::None) Log::Warning("MenuPetHealth: treatment " + std::to_string(i) + " is no treatment");
        return nullptr;
    }
    MiniGameMenu* panel = PetHealthMinigames[static_cast<std::size_t>(i)].Get();
    if (!panel) Log::Warning("MenuPetHealth: no treatment panel " + std::to_string(i));
    return panel;
}

// A missing bar reads as 0, which makes the fill red and starts the refill from empty.
float MenuPetHealth::Health() const { return healthBar ? healthBar->value() : 0.0f; }

void MenuPetHealth::SetFill(Color colour) {
    if (healthBarFill) healthBarFill->color = colour;
}

void MenuPetHealth::Show() {
    // The treatments read touches in canvas units; until the run controller has measured the canvas,
    // this screen's own full-screen panel gives its size.
    if (!(TempData::canvasWidth > 0.0f && TempData::canvasHeight > 0.0f)) {
        if (const RectTransform* rect = Panel ? Panel->GetComponent<RectTransform>() : nullptr) {
            const Vector2 size = rect->size();
            TempData::canvasWidth = size.x;
            TempData::canvasHeight = size.y;
            TempData::halfCanvasWidth = size.x / 2.0f;
            TempData::halfCanvasHeight = size.y / 2.0f;
        }
    }
    LogAnalytics("CabinetButtons", "Clicked", "MedicineCabinet");
    Refs::SetActive(instructionalHand, false);
    IMenu::Show();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayMedicineMenuMusic();
    for (auto& heart : heartPoofs) Refs::SetActive(heart, false);
    // Kept as the starting colour of the refill in ReturnFromMinigame. The clamp holds both
    // channels within 0 to 1: a health of 0.25 gives red 0.75 and green 0.25.
    originalHealthBarColour = ColourFor(std::clamp(Health(), 0.0f, 1.0f));
    SetFill(originalHealthBarColour);
}

void MenuPetHealth::OnItemDown(int index) {
    if (!ValidIndex(index)) return;
    // As the last sibling, the held icon is drawn over whatever shares its parent.
    if (RectTransform* icon = firstAidIcons[static_cast<std::size_t>(index)].Get()) icon->transform().SetAsLastSibling();
}

void MenuPetHealth::OnItemDrag(int index, Vector3 canvasPoint) {
    if (!ValidIndex(index)) return;
    if (RectTransform* icon = firstAidIcons[static_cast<std::size_t>(index)].Get())
        FirstAidGeometry::PlaceIn(&icon->gameObject(), Panel.Get(), canvasPoint);
}

void MenuPetHealth::OnItemUp(int index) {
    if (!ValidIndex(index)) return;
    const auto slot = static_cast<std::size_t>(index);
    // The icon goes home before any of the checks below, so it also returns when the start is
    // refused.
    if (RectTransform* icon = firstAidIcons[slot].Get()) icon->transform().localPosition = originalIconPositions[slot];
    const auto type = static_cast<PetHealthMinigameType>(index);
    // A refused start leaves the treatment being played (or None) as it was.
    if (isMinigameActive || animating) return;
    // When a need names one treatment, the other items are refused; None lets any item start.
    if (typeForNeed != PetHealthMinigameType::None && typeForNeed != type) return;
    if (!PanelOf(type)) return;
    // Set before the panel opens, because OnUpdate, FinishMinigame and Hide all find the running
    // panel through this type.
    currentMinigameType = type;
    if (GameObject* hand = instructionalHand.Get()) hand->GetTransform().SetAsLastSibling();
    isMinigameActive = true;
    StartMinigame(type);
}

void MenuPetHealth::StartMinigame(PetHealthMinigameType type) {
    // The hand's tween is stopped as well as the hand being hidden, so no movement from earlier
    // help carries over. Clearing idleTimer makes the wait for help count from this start.
    if (instructionalHand) Tweens::Stop(instructionalHand.Get());
    PlayPet(Anim::petIdleTiredAnim, true);
    LogAnalytics("CabinetMinigames", "Started", PetHealthMinigameName(type));
    Refs::SetActive(instructionalHand, false);
    isHelpActive = false;
    idleTimer = 0.0f;
    if (MiniGameMenu* panel = PanelOf(type)) panel->Show();
}

void MenuPetHealth::StopHelp() {
    if (GameObject* hand = instructionalHand.Get()) {
        Tweens::Stop(hand);
        hand->SetActive(false);
    }
    isHelpActive = false;
}

void MenuPetHealth::OnUpdate(float deltaTime) {
    // Outside a treatment both timers stand still, so here the time towards the next advert grows
    // only while a panel is being played.
    if (!isMinigameActive) return;
    idleTimer += deltaTime;
    TempData::timeSinceLastInterstitisal += deltaTime;
    if (Input::anyKey()) {
        idleTimer = 0.0f;
        StopHelp();
    }
    // isHelpActive keeps ShowHelp from being called again on every frame past the limit. Any input
    // clears it through StopHelp, and a full HelpAfter of quiet is needed before the hand comes
    // back.
    if (idleTimer > HelpAfter && !isHelpActive) {
        MiniGameMenu* panel = PanelOf(currentMinigameType);
        if (GameObject* hand = instructionalHand.Get(); hand && panel) {
            hand->SetActive(true);
            isHelpActive = true;
            panel->ShowHelp(hand);
        }
    }
}

void MenuPetHealth::OnBackButtonPressed() {
    // Ignored during the closing sequence, which would otherwise be started a second time or lose
    // its screen halfway.
    if (animating) return;
    if (isMinigameActive) {
        StartRoutine(ShowInterstitial(currentMinigameType));
    } else {
        IMenu::OnBackButtonPressed();
        if (PetHealth* cabinet = petHealth.Get()) cabinet->ResetCamera();
    }
    // Reached from both branches: once a treatment or the screen has been left, the next item is
    // no longer tied to the need.
    typeForNeed = PetHealthMinigameType::None;
}

void MenuPetHealth::FinishMinigame(const MiniGameMenu* from) {
    if (!isMinigameActive || animating || !from || from != PanelOf(currentMinigameType)) {
        Log::Info("MenuPetHealth: a finish from a treatment not being played is ignored");
        return;
    }
    // Must be set before the call below, since the shared way out tells a finished treatment from
    // an abandoned one only by this flag.
    didFinishMinigame = true;
    OnBackButtonPressed();
}

bool MenuPetHealth::InterstitialDue() {
    // The comparison is strict: with an interval of 60, exactly 60 seconds is not yet enough.
    return RemoteConfigData::InterstitialsEnabled() &&
           TempData::timeSinceLastInterstitisal > static_cast<float>(RemoteConfigData::TimeBetweenInterstitials());
}

Routine MenuPetHealth::ShowInterstitial(PetHealthMinigameType type) {
    idleTimer = 0.0f;
    StopHelp();
    if (MiniGameMenu* panel = PanelOf(type)) panel->Hide();
    // Both flags change before the first wait, so no frame passes in which OnItemUp could accept a
    // new treatment.
    isMinigameActive = false;
    animating = true;
    co_await Seconds(0.1f);
    if (InterstitialDue()) {
        if (AmazonSwitcheroo::amazonSwitch != AmazonSwitchType::AMAZON_FREE) {
            float waited = 0.0f;
            // Waits for an advert to become ready, but gives up after AdReadyWait seconds, or at
            // once when the device is offline and the advert manager exists.
            while (!KVAdMobManager::Interstitial::IsReady &&
                   !(Device::Reachability() == InternetReachability::NotReachable && KVAdMobManager::IsCreated()) &&
                   waited <= AdReadyWait) {
                waited += TempData::deltaTime;
                co_await NextFrame();
            }
        }
        TempData::timeSinceLastInterstitisal = 0.0f;
        if (AdsUtility* ads = AdsUtility::Instance.Get()) ads->ShowInterstitial();
        // One frame passes before the open flags are read, giving the advert time to raise them;
        // the treatment's return then waits until both are down.
        co_await NextFrame();
        while (KVAdMobManager::Interstitial::IsOpen || TempData::adShowing) co_await NextFrame();
    }
    co_await ReturnFromMinigame(type);
}

Routine MenuPetHealth::ReturnFromMinigame(PetHealthMinigameType type) {
    PlayPet(Anim::petIdleAnim, true);
    if (MenuPetCare* house = House()) house->QueueIdleAnimation(Anim::petIdleTiredAnim, false, false);
    // The flag is consumed here, so one finish pays once. It decides only the coin and the report;
    // the refill below runs either way.
    if (didFinishMinigame) {
        didFinishMinigame = false;
        ShowCoin();
        LogAnalytics("CabinetMinigames", "Finished", PetHealthMinigameName(type));
    } else {
        LogAnalytics("CabinetButtons", "Clicked", "CloseMinigame");
    }
    GameAudioController::PlayPetCareSound(PetCareSound::Win);
    const float start = std::clamp(Health(), 0.0f, 1.0f);
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    for (float t = 0.0f; t < RefillSeconds; t += TempData::deltaTime) {
        const float k = t / RefillSeconds;
        // Moves from the current value to full in a straight line: from 0.4, halfway through gives
        // 0.4 + 0.5 * 0.6 = 0.7.
        if (healthBar) healthBar->SetValue(start + k * (1.0f - start));
        SetFill(Color::Lerp(originalHealthBarColour, green, std::clamp(k, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    // The loop ends before k reaches 1, so the exact end value and colour are set here.
    if (healthBar) healthBar->SetValue(1.0f);
    SetFill(green);
    for (int i = 0; i < 2; ++i) {
        GameObject* heart = heartPoofs[static_cast<std::size_t>(i)].Get();
        // Switched off first so that a heart still showing from an earlier treatment visibly
        // appears again.
        if (heart) heart->SetActive(false);
        co_await Seconds(HeartDelay);
        if (heart) heart->SetActive(true);
        GameAudioController::PlayPetCareSound(i == 0 ? PetCareSound::Ding1 : PetCareSound::Ding2);
    }
    // Cleared last: until this point new items, the back button and finishes are all refused.
    animating = false;
}

void MenuPetHealth::ResetCoin() {
    RectTransform* coin = coinRect.Get();
    if (!coin) return;
    GameObject& go = coin->gameObject();
    // Running tweens are stopped before the values are written, or they would overwrite them on
    // their next step. A scale of zero then hides the coin until ShowCoin grows it.
    FirstAidGeometry::StopTweensBelow(&go);
    go.GetTransform().localScale = Vector3{0, 0, 0};
    go.GetTransform().localPosition = Vector3{0, 0, 0};
    if (GameObject* image = go.GetChild(0)) image->GetTransform().localScale = Vector3{0.35f, 0.35f, 0.35f};
}

void MenuPetHealth::ShowCoin() {
    ResetCoin();
    // Paid before the picture is looked up, so a scene without the coin still gives the reward,
    // and leaving during the animation costs nothing.
    SaveData::SetCoins(SaturatingInt::Add(SaveData::Coins(), FinishedCoins));
    coinsPaid += FinishedCoins;
    RectTransform* coin = coinRect.Get();
    if (!coin) return;
    GameObject* go = &coin->gameObject();
    TweenArgs grow;
    grow.time = 1.0f;
    grow.isLocal = true;
    grow.easeType = Ease::EaseOutBack;
    Tweens::ScaleTo(go, Vector3{1, 1, 1}, std::move(grow));
    if (GameObject* image = go->GetChild(0)) {
        TweenArgs shrink;
        shrink.time = 0.5f;
        shrink.delay = 2.0f;
        shrink.isLocal = true;
        shrink.easeType = Ease::EaseInBack;
        Tweens::ScaleTo(image, Vector3{0, 0, 0}, std::move(shrink));
    }
    // The steps follow each other by their delays: the coin grows until 1.0 s, its image shrinks
    // from 2.0 to 2.5 s, and the move runs from 2.5 to 3.5 s. ResetCoin then puts everything back
    // for the next payment.
    TweenArgs fly;
    fly.time = 1.0f;
    fly.delay = 2.5f;
    fly.isLocal = true;
    fly.onComplete = [this] { ResetCoin(); };
    const float w = static_cast<float>(Device::ScreenWidth());
    const float h = static_cast<float>(Device::ScreenHeight());
    // Half a screen left and up from the local origin: a 1000 by 2000 screen gives (-500, 1000).
    Tweens::MoveTo(go, Vector3{-w / 2.0f, h / 2.0f, 0.0f}, std::move(fly));
}

void MenuPetHealth::ReduceFillBar() {
    // Lowers the value only; the fill keeps its colour until the next Show or refill.
    if (healthBar) healthBar->SetValue(healthBar->value() - SlowTickLoss);
}

void MenuPetHealth::Hide() {
    GameAudioController::PlayMenuBack();
    ResetCoin();
    // Leaving the screen mid-treatment (the stack cleared under it) leaves the treatment unpaid.
    if (isMinigameActive) {
        if (MiniGameMenu* panel = PanelOf(currentMinigameType)) panel->Hide();
        isMinigameActive = false;
        // Left true, it would pay for the next treatment even if that one were closed early.
        didFinishMinigame = false;
    }
    StopHelp();
    if (MenuPetCare* house = House()) {
        house->SetPetObjectParent();
        // The tired idle queued on return leaves lastAnimation at "Idle"; forget it, or this request
        // would count as a repeat and the house would keep the tired idle.
        house->lastAnimation.clear();
        PlayPet(Anim::petIdleAnim, true);
        const PetHealth* cabinet = petHealth.Get();
        // Without a cabinet the tired idle is set to loop.
        house->ChangeAnimationLoopType(Anim::petIdleTiredAnim, cabinet ? cabinet->tiredIdleLoop : WrapMode::Loop);
    }
    IMenu::Hide();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlayAmbientStreet();
}
