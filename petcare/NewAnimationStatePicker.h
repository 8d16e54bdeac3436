#pragma once
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/TestResets.h"
#include "petcare/PetCareAnimationState.h"

// On the house pet's choosing state: picks the next state from availableStates at random, unless the
// house asked for a state of its own ("changeToNewState"), and clears the substate once per entry.
class NewAnimationStatePicker : public AnimatorStateHook {
public:
    PetCareAnimationState stateToSwitchTo = PetCareAnimationState::Idle;
    bool doOnce = true;
    // The states the picker may choose; the house adds and removes states as the pet's mood changes.
    static inline std::vector<PetCareAnimationState> availableStates{PetCareAnimationState::Idle,
                                                                     PetCareAnimationState::Need};

    static bool IsAvailable(PetCareAnimationState state);
    // The flag that stands for the state; empty for OldAnim or a value outside the states.
    static const char* FlagOf(PetCareAnimationState state);
    static void ResetForTests();

    void OnStateEnter(Animator& animator, int stateHash) override;
    void OnStateUpdate(Animator& animator, int stateHash) override;
};
HOPLARK_TEST_RESET(Game, NewAnimationStatePicker, &NewAnimationStatePicker::ResetForTests);
