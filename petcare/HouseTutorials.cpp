/*
 * Picks the onboarding step the house shows from the saved tutorial flags and runs it.
 * TutorialCheck is the way in: it opens the full house once petting is done, and otherwise clears
 * the screen and leaves the Go button, the ball and bowl lesson or the petting lesson. The two
 * lessons are routines that poll the house once a frame, with a mask whose hole follows the thing
 * to touch. Their handles, kept in the house's tutorials, mark a lesson as running, so a second
 * start does nothing until the lesson ends or Forget stops it.
 */
#include "petcare/HouseTutorials.h"

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "runner/SwipeInputButton.h"
#include "events/EventData.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PettingDetector.h"
#include "screens/MenuStoreNew.h"
#include "services/FirebaseManager.h"
#include "platform/IAnalyticsService.h"

namespace {
// Changes only whether the button answers; showing or hiding it is a separate call. An empty
// reference or an object without a Button is passed over.
void SetUsable(const Ref<GameObject>& go, bool usable) {
    if (!go) return;
    if (Button* button = go->GetComponent<Button>()) button->interactable = usable;
}

// Without a Firebase instance the step goes unreported and the tutorial carries on.
void Stage(const char* stage, int step) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogOnboardingEvent(stage, step);
}

// btnBall refers to a Button while its neighbours refer to objects, so its object is wrapped here
// for the calls that take one. No button gives an empty reference.
Ref<GameObject> Ball(const MenuPetCare& house) {
    return house.btnBall ? Ref<GameObject>(&house.btnBall->gameObject()) : Ref<GameObject>();
}

// Checked before a slot is cast to an index: -1 would otherwise become a huge unsigned number.
bool ValidSlot(int slot) { return slot >= 0 && slot < HouseTutorials::MaskCount; }

// The touch area over the pet reports petting.
bool Petting(const MenuPetCare& house) {
    const PettingDetector* detector = house.btnPet ? house.btnPet->GetComponent<PettingDetector>() : nullptr;
    return detector && detector->currentlyPetting;
}

// Asks for the running activity, not the touch: Petting can be true before this is, and
// PetTutorial waits for the two in that order.
bool StrokeRunning(const MenuPetCare& house) {
    return house.ActiveAction && house.ActiveAction->ActionType() == PetCareActionType::Stroke;
}

bool GiftBoxButtonWanted() { return TempData::NotPlayPassOrPcUser() && !RemoteConfigData::SceneGiftBox(); }
}  // namespace

// The parent is shown even when the slot has no image; only the fade needs one.
void HouseTutorials::FadeTutorialMask(int slot) {
    if (!ValidSlot(slot)) return;
    Image* mask = tutorialMasks[static_cast<std::size_t>(slot)].Get();
    Refs::SetActive(tutorialMaskParents[static_cast<std::size_t>(slot)], true);
    if (!mask) return;
    // A mask shown again fades in from clear; the earlier fade must not write over it.
    Tweens::Stop(&mask->gameObject());
    Color colour = mask->color;
    colour.a = 0.0f;
    mask->color = colour;
    TweenArgs args;
    args.time = MaskFadeSeconds;
    // The fade outlives this call, so it holds a reference and looks the image up at each step
    // instead of keeping a bare pointer.
    Ref<Image> target = mask;
    Tweens::Value(&mask->gameObject(), 0.0f, MaskAlpha, std::move(args), [target](float alpha) {
        if (Image* image = target.Get()) image->color.a = alpha;
    });
}

void HouseTutorials::PlaceMaskOver(int slot, const GameObject* target) {
    if (!ValidSlot(slot) || !target) return;
    GameObject* parent = tutorialMaskParents[static_cast<std::size_t>(slot)].Get();
    const RectTransform* over = target->GetComponent<RectTransform>();
    const RectTransform* screen = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // The hole is the mask parent's first child, an order the scene has to keep.
    RectTransform* hole = parent && parent->ChildCount() > 0 ? parent->GetChild(0)->GetComponent<RectTransform>() : nullptr;
    if (!over || !screen || !hole) return;
    // The rectangle's own size: a target scaled up to catch more touches keeps a hole its own size.
    const Vector2 size = over->size();
    // The offset from the parent's centre to the target's: a target centred at (300, 200) under a
    // parent centred at (540, 960) puts the hole at (-240, -760).
    hole->SetAnchoredPosition(over->worldRect().center() - screen->worldRect().center());
    // The margin counts on both sides: a 200 by 100 target gets a 260 by 160 hole.
    hole->sizeDelta = Vector2{size.x + 2.0f * HoleMargin, size.y + 2.0f * HoleMargin};
}

void HouseTutorials::HideMask(int slot) {
    if (ValidSlot(slot)) Refs::SetActive(tutorialMaskParents[static_cast<std::size_t>(slot)], false);
}

// The petting flag is tested first and outranks the others. Short of it, the Go mask is the
// fallback both before the run and pinata flags are set and again after ball and bowl, until the
// power-up tutorial is done.
void HouseTutorials::TutorialCheck(MenuPetCare& house) {
    Refs::SetActive(house.btnPlay, true);
    if (house.pettingTutorialCamera) house.pettingTutorialCamera->gameObject().SetActive(false);
    if (SaveData::CompletedPettingTutorial()) {
        FinishedTutorials(house);
        return;
    }
    ClearScreenTutorial(house);
    if (SaveData::CompletedTutorial() && SaveData::CompletedPinataTutorialHalf() && SaveData::CompletedPinataTutorial()) {
        if (!SaveData::CompletedPetCareTutorial()) {
            PetCareTutorialStart(house);
            return;
        }
        if (SaveData::CompletedPowerupTutorial()) {
            PettingTutorialStart(house);
            return;
        }
    }
    TutorialGoMask(house);
}

// Clears to a bare screen that each step then adds to. The Go button is left out of the hidden
// list, so a step that doesn't want it hides it itself.
void HouseTutorials::ClearScreenTutorial(MenuPetCare& house) {
    SetUsable(house.btnPinata, true);
    SetUsable(house.btnPlay, true);
    SetUsable(house.btnSettings, false);
    for (const Ref<GameObject>* go :
         {&house.btnSettings, &house.btnMissions, &house.btnPet, &house.btnShop, &house.btnGiftBox, &house.btnPinata,
          &house.btnFoodBowl, &house.btnPoop, &house.interactables, &house.seasonalEvents,
          &house.highScoreWindow, &house.gallowinTrophiesHolder, &house.btnGiftBoxPlayPass, &house.btnDecoration})
        Refs::SetActive(*go, false);
    Refs::SetActive(Ball(house), false);
    for (int slot = 0; slot < MaskCount; ++slot) HideMask(slot);
}

void HouseTutorials::TutorialGoMask(MenuPetCare& house) {
    Refs::SetActive(house.btnPlay, true);
    SetUsable(house.btnPlay, true);
    FadeTutorialMask(GoMask);
}

void HouseTutorials::PetCareTutorialStart(MenuPetCare& house) {
    Refs::SetActive(house.btnPinata, false);
    Refs::SetActive(house.btnPlay, false);
    Refs::SetActive(house.thoughtBubble, false);
    Refs::SetActive(house.interactables, true);
    if (!cachedTutorialBall) cachedTutorialBall = house.StartRoutine(BallAndBowl(&house));
}

void HouseTutorials::PettingTutorialStart(MenuPetCare& house) {
    Refs::SetActive(house.btnPlay, true);
    SetUsable(house.btnPlay, false);
    Refs::SetActive(house.btnPet, true);
    if (house.pettingTutorialCamera) house.pettingTutorialCamera->gameObject().SetActive(true);
    if (!cachedPettingTutorial) cachedPettingTutorial = house.StartRoutine(PetTutorial(&house));
}

// Zeroing the handles is what lets the start methods run again. A lesson whose flag was not yet
// set then begins from its first step.
void HouseTutorials::Forget(MenuPetCare& house) {
    if (cachedTutorialBall) house.StopRoutine(cachedTutorialBall);
    if (cachedPettingTutorial) house.StopRoutine(cachedPettingTutorial);
    cachedTutorialBall = 0;
    cachedPettingTutorial = 0;
}

// The house can go away during any wait, so it is tested after each one before use; steps lives
// inside the house and is only valid while the house is.
Routine HouseTutorials::BallAndBowl(Ref<MenuPetCare> house) {
    Stage("PetCareTutorialStarted", 18);
    co_await EndOfFrame();
    if (!house) co_return;
    HouseTutorials& steps = house->tutorials;
    Refs::SetActive(Ball(*house), true);
    steps.PlaceMaskOver(BallMask, Ball(*house).Get());
    steps.FadeTutorialMask(BallMask);
    // Counted starts: an action that starts and ends within one frame still moves the step on.
    // The hole follows its target while the view settles.
    int started = house->actionsStarted;
    while (house && house->actionsStarted == started) {
        steps.PlaceMaskOver(BallMask, Ball(*house).Get());
        co_await NextFrame();
    }
    if (!house) co_return;
    Stage("PetCareBall", 19);
    Refs::SetActive(Ball(*house), false);
    steps.HideMask(BallMask);
    while (house && house->IsDoingPetCareAction()) co_await NextFrame();
    if (!house) co_return;
    Refs::SetActive(house->roomHitBoxes[static_cast<std::size_t>(PetCareRoom::LivingRoom)], true);
    Refs::SetActive(house->btnFoodBowl, true);
    steps.PlaceMaskOver(FoodMask, house->btnFoodBowl.Get());
    steps.FadeTutorialMask(FoodMask);
    // Read afresh after the ball action has ended: if the ball took the count from 4 to 5, the
    // bowl step waits for it to leave 5.
    started = house->actionsStarted;
    while (house && house->actionsStarted == started) {
        steps.PlaceMaskOver(FoodMask, house->btnFoodBowl.Get());
        co_await NextFrame();
    }
    if (!house) co_return;
    Stage("PetCareFood", 20);
    Refs::SetActive(house->btnFoodBowl, false);
    steps.HideMask(FoodMask);
    while (house && house->IsDoingPetCareAction()) co_await NextFrame();
    if (!house) co_return;
    Refs::SetActive(house->btnPlay, true);
    SetUsable(house->btnPlay, true);
    // Set only once both actions are over, so leaving the house earlier brings the lesson back
    // from the ball.
    SaveData::SetCompletedPetCareTutorial(true);
    steps.FadeTutorialMask(GoMask);
    steps.cachedTutorialBall = 0;
}

// Waits for a touch that pets, then for the Stroke action, then for its end, and only then puts
// the hand, mask and touch area back and resets the menu.
Routine HouseTutorials::PetTutorial(Ref<MenuPetCare> house) {
    Stage("PettingTutorialStarted", 28);
    if (!house) co_return;
    HouseTutorials& steps = house->tutorials;
    Refs::SetActive(house->btnPlay, false);
    steps.PlaceMaskOver(PettingMask, house->btnPet.Get());
    // Enlarges the touch area for the lesson; set back to 1 at the end. The hole ignores this
    // scale because PlaceMaskOver takes the unscaled size.
    if (GameObject* pet = house->btnPet.Get()) pet->GetTransform().localScale = Vector3{3.0f, 2.0f, 1.0f};
    steps.FadeTutorialMask(PettingMask);
    if (GameObject* hand = steps.pettingTutorialHand.Get()) {
        TweenArgs sweep;
        sweep.time = 1.0f;
        sweep.loopType = LoopType::PingPong;
        sweep.easeType = Ease::EaseInOutQuad;
        Ref<RectTransform> rect = hand->GetComponent<RectTransform>();
        // Sweeps across the lower half of the hole over the pet, clear of its face.
        const GameObject* parent = steps.tutorialMaskParents[PettingMask].Get();
        Ref<RectTransform> hole = parent && parent->ChildCount() > 0 ? parent->GetChild(0)->GetComponent<RectTransform>() : nullptr;
        // The value runs from 0 to 260 and back; less half of that, the hand moves from -130 to
        // 130 around the middle. A hole 400 high puts the middle 100 below its centre. Without a
        // hole the middle is (130, 0), so the hand covers 0 to 260.
        Tweens::Value(hand, 0.0f, HandSweep, std::move(sweep), [rect, hole](float x) {
            const Vector2 middle =
                hole ? hole->anchoredPosition() - Vector2{0.0f, hole->sizeDelta.y / 4.0f} : Vector2{HandSweep / 2.0f, 0.0f};
            if (RectTransform* r = rect.Get()) r->SetAnchoredPosition(middle + Vector2{x - HandSweep / 2.0f, 0.0f});
        });
    }
    // Only a real stroke moves the step on: a tap on the pet zooms in and shows the hint, but
    // starts no activity.
    while (house && !Petting(*house)) {
        steps.PlaceMaskOver(PettingMask, house->btnPet.Get());
        co_await NextFrame();
    }
    if (!house) co_return;
    steps.HideMask(PettingMask);
    while (house && !StrokeRunning(*house)) co_await NextFrame();
    if (!house) co_return;
    // Set as the stroke starts, not when it ends: a player who leaves during it gets the full
    // house next time.
    SaveData::SetCompletedPettingTutorial(true);
    while (house && house->IsDoingPetCareAction()) co_await NextFrame();
    if (!house) co_return;
    if (GameObject* hand = steps.pettingTutorialHand.Get()) {
        Tweens::Stop(hand);
        if (RectTransform* r = hand->GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The fade lasts two seconds and may still be running, so it is stopped before the alpha is
    // cleared, or it would write over the zero.
    if (Image* mask = steps.tutorialMasks[PettingMask].Get()) {
        Tweens::Stop(&mask->gameObject());
        mask->color.a = 0.0f;
    }
    if (GameObject* pet = house->btnPet.Get()) pet->GetTransform().localScale = Vector3{1.0f, 1.0f, 1.0f};
    co_await NextFrame();
    if (!house) co_return;
    // Zeroed before the menu reset, so whatever the reset sets off sees no petting lesson running.
    steps.cachedPettingTutorial = 0;
    steps.PostTutorialMenuReset(*house);
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent(AnalyticsStandardNames::EventTutorialComplete, std::vector<AnalyticsParameter>{});
    Stage("PetCareEnded", 29);
}

// Lifts the locks the lesson put on: Go was made unusable by PettingTutorialStart and settings by
// ClearScreenTutorial. The need is cleared before ResetUI runs.
void HouseTutorials::PostTutorialMenuReset(MenuPetCare& house) {
    house.ListenForSwipes();
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->onMenuChange.Raise();
    Refs::SetActive(house.interactables, true);
    SetUsable(house.btnPlay, true);
    SetUsable(house.btnSettings, true);
    house.currentNeed = PetCareActionType::None;
    Refs::SetActive(house.gallowinTrophiesHolder, true);
    house.SetUpDailyReward();
    house.ResetUI();
}

// Sets visibility both ways from the present room and state, so it can run again after a room
// change.
void HouseTutorials::FinishedTutorials(MenuPetCare& house) {
    for (const Ref<GameObject>* go :
         {&house.btnPlay, &house.btnShop, &house.btnPinata, &house.btnSettings, &house.btnMissions}) {
        Refs::SetActive(*go, true);
        SetUsable(*go, true);
    }
    SetUsable(house.btnFoodBowl, true);
    SetUsable(house.btnPoop, true);
    house.ShowRoomTouchAreas(true);
    const bool giftBox = GiftBoxButtonWanted();
    Refs::SetActive(house.btnGiftBox, giftBox);
    SetUsable(house.btnGiftBox, giftBox);
    for (const Ref<GameObject>* go : {&house.interactables, &house.highScoreWindow, &house.gallowinTrophiesHolder})
        Refs::SetActive(*go, true);
    Refs::SetActive(house.btnPet, house.CurrentRoom != PetCareRoom::ComingSoon);
    const EventData* events = EventData::Instance.Get();
    Refs::SetActive(house.seasonalEvents, events && events->EventActiveOrSpend());
    // Hidden only in the room whose number equals maxPetCareRoom: with 4, room 3 shows the button
    // and room 4 doesn't.
    Refs::SetActive(house.btnDecoration, static_cast<int>(house.CurrentRoom) != TempData::maxPetCareRoom);
    // Both conditions must hold: a counter of 2 keeps the mark hidden, 3 lets it show.
    Refs::SetActive(house.pinataExclamationMark, MenuPinata::ShowExclamationMark() && TempData::ctaPinataCounter > 2);
    Refs::SetActive(house.shopExclamationMark, house.ShopFreebieReady());
    // A mask may still be up from an earlier step, such as the Go mask that ends the ball and bowl
    // lesson.
    for (int slot = 0; slot < MaskCount; ++slot) HideMask(slot);
    house.SetNeed();
    house.CheckPoopTimer();
}
