#pragma once
#include "engine/AnimatorController.h"

// On the roll: mirrors the pet's holder at random for each roll and plays the rolling sound every
// RepeatAfter seconds while it lasts; the holder is put straight again on exit.
class PetRollAnimationRadomiser : public AnimatorStateHook {
public:
    static constexpr float RepeatAfter = 1.6f;
    float timer = 0.0f;

    void OnStateEnter(Animator& animator, int stateHash) override;
    void OnStateUpdate(Animator& animator, int stateHash) override;
    void OnStateExit(Animator& animator, int stateHash) override;
};
