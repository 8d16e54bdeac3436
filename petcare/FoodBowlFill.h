#pragma once
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "petcare/PetCareAction.h"

class Animation;
class Button;
class ParticleSystem;
class VirtualCamera;

// The living room's food bowl: its fullness falls with real (UTC) time from the last refill, a low
// bowl raises the Feed need, and a tap refills it and plays the eating scene. One bowl for all pets.
// Main thread.
class FoodBowlFill : public PetCareAction {
public:
    // Fullness at or below this raises the need and the exclamation mark.
    static constexpr float LowFood = 0.2f;
    static constexpr float RefillFullness = 0.5f;
    static constexpr float ClipFade = 0.2f;

    float fullness = 1.0f;
    Animation* bowlAnim = nullptr;
    std::string eatFood = "EatFood";
    std::string squash = "Squash";
    std::string fullWiggle = "FullWiggle";
    std::string food50 = "Food50%", food40 = "Food40%", food30 = "Food30%", food20 = "Food20%", food10 = "Food10%";
    RoutineHandle waitEatSequence = 0;
    Ref<GameObject> exclamationMark;
    std::vector<Ref<GameObject>> foodBits;
    Ref<GameObject> petHolder;
    Ref<ParticleSystem> psFoodRefil;
    std::vector<Ref<ParticleSystem>> psHeartPoofs;
    Ref<VirtualCamera> petEatingCamera;
    Ref<Button> btnFoodBowl;
    bool didComplete = true;
    bool isAnimating = false;

    // Fullness m minutes after a refill: 0.5 less 0.1 per 5 minutes, within 0 to 1 (a refill in the
    // future, the clock set back, reads up to 1).
    static float FullnessAt(Clock::Instant refill, Clock::Instant now);
    // The bowl's clip for a fullness.
    const std::string& FillClip(float value) const;

    void CalculatePercentageLossDuringDownTime();
    void SetFoodBowlAnimation();
    Routine WaitToEat();

    PetCareActionType ActionType() const override { return PetCareActionType::Feed; }
    void OnSystemStart() override;
    void OnCharacterChange(Characters pet) override;
    void OnActionStarted() override;
    void OnActionEnd() override;
    void SlowUpdate() override;
    bool DidComplete() override { return didComplete; }
    bool CanDoAction() override { return waitEatSequence == 0; }
    void ShineObject() override;
    void ResetShine() override;

private:
    void ShowMarkByRule();
    void LowFoodCheck();
    bool listening = false;
};
