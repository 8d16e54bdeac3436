#pragma once
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "petcare/PetCareAction.h"

class Animation;
class Button;
class ParticleSystem;
class RewardEffect;

// The poo the pet leaves in the living room more than four minutes after the last cleaning; a tap
// sprays it away for 50 coins. The timer is one for all pets. Main thread.
class PetPoo : public PetCareAction {
public:
    static constexpr std::chrono::seconds PooEvery{240};
    static constexpr int CleaningCoins = 50;

    std::string makePoo = "Base Stack";
    bool pooPlaced = false;
    bool triggered = false;
    Animation* poopAnim = nullptr;
    Ref<GameObject> poopHolder;
    Ref<ParticleSystem> dustParticles;
    Ref<RewardEffect> sparkleParticles;
    Ref<Button> btnPoop;

    // Strictly more than PooEvery from the last cleaning to now; a cleaning stamped in the future
    // (the clock set back) waits until the clock has caught up.
    static bool PooDue(Clock::Instant lastCleaned, Clock::Instant now) { return now - lastCleaned > PooEvery; }
    // A spawn sequence is under way (from its start until the poo is placed).
    bool Spawning() const { return spawning; }

    Routine SpawnPoop();
    Routine WaitForPoopToClean();

    bool InverseShine() const override { return true; }
    PetCareActionType ActionType() const override { return PetCareActionType::Poop; }
    void OnSystemStart() override;
    void OnActionStarted() override;
    void SlowUpdate() override;
    // Only a placed poo, or one whose spawn is under way, can be tapped.
    bool CanDoAction() override;

private:
    bool spawning = false;
    bool listening = false;
};
