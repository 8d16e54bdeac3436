/*
 * Derives the bowl's fullness from the saved refill time and shows it through the bowl's clip, the
 * exclamation mark and the house's feeding need. The slow update repeats this calculation, so no
 * running counter is kept. A tap asks the house for the Feed action, whose start launches
 * WaitToEat; that routine saves the refill and plays the scene step by step. Two separate markers
 * guard the scene: waitEatSequence blocks another feeding until the food is eaten, and isAnimating
 * holds off the slow update until the very end.
 */
#include "petcare/FoodBowlFill.h"

#include <chrono>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Tweens.h"
#include "engine/VirtualCamera.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
// Looked up again at each use, since the scene runs over many seconds; null when there is no
// manager or house, and callers then skip the step.
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

using Anims = GameConstants::PetCareAnimations;

// Cross-faded, by name on the old animation set, in the idle state.
void PetClip(std::string_view clip) {
    if (MenuPetCare* house = House()) house->UpdatePetAnimation(clip, true, true, PetCareAnimationState::Idle, false);
}
}  // namespace

// For example, 10 minutes gives 10 / -5 * 0.1 + 0.5 = 0.3, and from 25 minutes on the bowl is
// empty. A refill time 10 minutes ahead of now gives 0.7.
float FoodBowlFill::FullnessAt(Clock::Instant refill, Clock::Instant now) {
    const double minutes = std::chrono::duration<double>(now - refill).count() / 60.0;
    // Single precision after the division, as the bowl has always counted.
    const float value = static_cast<float>(minutes / -5.0) * 0.1f + 0.5f;
    if (!(value > 0.0f)) return 0.0f;  // also NaN
    return value < 1.0f ? value : 1.0f;
}

// The limits are exclusive and checked from the top: 7 minutes after a refill the value is 0.36,
// which picks food40. An empty bowl still gets food10, and values above 0.5 share food50.
const std::string& FoodBowlFill::FillClip(float value) const {
    if (value > 0.4f) return food50;
    if (value > 0.3f) return food40;
    if (value > 0.2f) return food30;
    if (value > 0.1f) return food20;
    return food10;
}

void FoodBowlFill::CalculatePercentageLossDuringDownTime() {
    // ResetShine also picks a bowl clip, but from the old fullness; callers therefore run
    // SetFoodBowlAnimation again once the new value is in.
    ResetShine();
    fullness = FullnessAt(SaveData::FoodBowlStartTime(), Clock::UtcNow());
    // An unchanged value is not written again, so an idle house leaves the save unchanged.
    if (SaveData::FoodBowlFullness() != fullness) SaveData::SetFoodBowlFullness(fullness);
}

void FoodBowlFill::SetFoodBowlAnimation() {
    if (!bowlAnim) return;
    // Set on each call because ShineObject leaves the mode on Loop; the fill clip has to hold its
    // last pose instead.
    bowlAnim->wrapMode = WrapMode::ClampForever;
    bowlAnim->CrossFade(FillClip(fullness), ClipFade);
}

void FoodBowlFill::ShowMarkByRule() {
    if (GameObject* mark = exclamationMark.Get())
        mark->SetActive(fullness <= LowFood && SaveData::CompletedPetCareTutorial());
}

// The need is raised whether or not the tutorial is done; only the mark waits for the tutorial.
// Both limits are reached about 15 minutes after a refill.
void FoodBowlFill::LowFoodCheck() {
    ShowMarkByRule();
    const bool low = fullness <= LowFood;
    if (GameObject* mark = exclamationMark.Get(); mark && low) {
        // This runs on each slow update while food is low, so the previous pulse is stopped before
        // a new one starts.
        Tweens::Stop(mark);
        TweenArgs pulse;
        pulse.time = 1.0f;
        pulse.loopType = LoopType::PingPong;
        pulse.easeType = Ease::EaseInOutQuad;
        Tweens::ScaleTo(mark, Vector3{0.1f, 0.1f, 0.1f}, std::move(pulse));
    }
    if (MenuPetCare* house = House()) house->needsFeeding = low;
}

void FoodBowlFill::OnSystemStart() {
    // The listening flag keeps a repeated start from connecting a second handler, which would
    // trigger the action twice per tap.
    if (Button* button = btnFoodBowl.Get(); button && !listening) {
        button->onClick.Connect([this, life = LifeToken()] {
            // The token is tested before any member is used, as the button can outlive this
            // object.
            if (!*life) return;
            if (MenuPetCare* house = House()) house->TriggerPetAction(ActionType());
        });
        listening = true;
    }
    CalculatePercentageLossDuringDownTime();
    SetFoodBowlAnimation();
    LowFoodCheck();
}

void FoodBowlFill::SlowUpdate() {
    // A recalculation during the scene would cross-fade to a fill clip and cut off the wiggle or
    // eating clip.
    if (isAnimating) return;
    CalculatePercentageLossDuringDownTime();
    SetFoodBowlAnimation();
    LowFoodCheck();
}

void FoodBowlFill::OnCharacterChange(Characters) {
    CalculatePercentageLossDuringDownTime();
    SetFoodBowlAnimation();
    // Unlike LowFoodCheck, this neither restarts the pulse nor touches needsFeeding.
    ShowMarkByRule();
}

void FoodBowlFill::ShineObject() {
    PetCareAction::ShineObject();
    if (!bowlAnim) return;
    bowlAnim->wrapMode = WrapMode::Loop;
    if (fullness <= RefillFullness) bowlAnim->CrossFade(squash, ClipFade);
}

void FoodBowlFill::ResetShine() {
    PetCareAction::ResetShine();
    SetFoodBowlAnimation();
}

void FoodBowlFill::OnActionStarted() {
    for (const auto& bit : foodBits)
        if (GameObject* go = bit.Get()) go->SetActive(true);
    MenuPetCare* house = House();
    if (waitEatSequence != 0) {
        // A second feeding while the bowl is still being eaten from: ends at once, uncounted.
        ShowMarkByRule();
        // Makes OnActionEnd skip its camera, UI and need changes, which belong to the feeding
        // still in progress.
        didComplete = false;
        if (house) house->DeActivateAction();
        return;
    }
    isAnimating = true;
    didComplete = true;
    if (ParticleSystem* refill = psFoodRefil.Get()) {
        refill->gameObject().SetActive(true);
        refill->Play();
    }
    GameAudioController::PlayPetCareSound(PetCareSound::CerealPour);
    waitEatSequence = StartRoutine(WaitToEat());
    if (VirtualCamera* camera = petEatingCamera.Get()) camera->SetPriority(11);
}

void FoodBowlFill::OnActionEnd() {
    if (didComplete) {
        MenuPetCare* house = House();
        if (house && SaveData::CompletedPetCareTutorial()) house->ResetUI();
        if (VirtualCamera* camera = petEatingCamera.Get()) camera->SetPriority(-1);
        if (house) house->needsFeeding = false;
    }
    PetCareAction::OnActionEnd();
}

// The scene lasts about 13.6 seconds, and each wait is matched to the tween or clip started before
// it. The refill is stored before the first wait, so it stands even if the scene is cut short.
Routine FoodBowlFill::WaitToEat() {
    Tweens::Stop(&gameObject());
    ResetShine();
    if (MenuPetCare* house = House()) house->ClearUI();
    fullness = RefillFullness;
    SaveData::SetFoodBowlFullness(fullness);
    SaveData::SetFoodBowlStartTime(Clock::UtcNow());
    co_await Seconds(0.1f);

    if (bowlAnim) {
        bowlAnim->wrapMode = WrapMode::ClampForever;
        bowlAnim->Play(fullWiggle);
    }
    if (GameObject* mark = exclamationMark.Get()) mark->SetActive(false);
    if (GameObject* holder = petHolder.Get()) {
        TweenArgs turn;
        turn.time = 0.5f;
        turn.isLocal = true;
        turn.easeType = Ease::EaseOutBack;
        Tweens::RotateTo(holder, Vector3{0, 202, 0}, std::move(turn));
    }
    co_await Seconds(0.5f);

    PetClip(Anims::petMovingAnim);
    if (GameObject* holder = petHolder.Get()) {
        TweenArgs walk;
        walk.time = 1.5f;
        walk.isLocal = true;
        Tweens::MoveTo(holder, Vector3{4.749f, 0, -3.85f}, std::move(walk));
    }
    // The walk takes 1.5 seconds; the remaining half second lets the pet stand before it eats.
    co_await Seconds(2.0f);

    PetClip(Anims::petFeedingLoop);
    co_await Seconds(0.5f);

    // Play must succeed before the state is adjusted. At speed 0.35 a one-second clip takes nearly
    // 3 seconds.
    if (bowlAnim && bowlAnim->Play(eatFood)) {
        if (AnimationState* eat = bowlAnim->GetState(eatFood)) {
            eat->speed = 0.35f;
            eat->wrapMode = WrapMode::ClampForever;
        }
    }
    GameAudioController::PlayPetCareSound(PetCareSound::Eating);
    co_await Seconds(2.0f);

    // The countdown starts again from here.
    fullness = RefillFullness;
    SaveData::SetFoodBowlFullness(fullness);
    SaveData::SetFoodBowlStartTime(Clock::UtcNow());
    // From here CanDoAction returns true again, while isAnimating stays set for the rest of the
    // scene.
    waitEatSequence = 0;
    co_await Seconds(3.5f);

    PetClip(Anims::petFeedingFinish);
    SetFoodBowlAnimation();
    co_await Seconds(1.0f);

    if (GameObject* holder = petHolder.Get()) {
        // A movement still running would overwrite the fixed end position set next.
        Tweens::Stop(holder);
        holder->GetTransform().localPosition = Vector3{5.01f, 0, -3.2f};
        holder->GetTransform().localRotation = Quaternion::Euler(0, 180, 0);
    }
    if (VirtualCamera* camera = petEatingCamera.Get()) camera->SetPriority(-1);
    PetClip(Anims::petIdleAnim);
    GameAudioController::PlayPetCareSound(PetCareSound::Win);
    for (const auto& bit : foodBits)
        if (GameObject* go = bit.Get()) go->SetActive(false);
    co_await Seconds(1.0f);

    constexpr PetCareSound dings[] = {PetCareSound::Ding1, PetCareSound::Ding2, PetCareSound::Ding3};
    for (std::size_t i = 0; i < 3; ++i) {
        ParticleSystem* hearts = i < psHeartPoofs.size() ? psHeartPoofs[i].Get() : nullptr;
        if (hearts) {
            hearts->gameObject().SetActive(true);
            hearts->Play();
        } else {
            // A missing burst costs only its particles: the ding and the pause still follow, so
            // the rhythm stays the same.
            Log::Warning("FoodBowlFill: no heart burst " + std::to_string(i) + "; skipped");
        }
        GameAudioController::PlayPetCareSound(dings[i]);
        co_await Seconds(0.5f);
    }
    co_await Seconds(1.5f);

    MenuPetCare* house = House();
    if (house) {
        house->ResetToDefaultAnimState();
        house->DeActivateAction();
    }
    // Cleared last, so the slow update resumes only after the house has left the action.
    isAnimating = false;
}
