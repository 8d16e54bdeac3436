/*
 * Chooses the pet's next animator state and raises its flag. Entry either consumes a pending house
 * request or draws from the shared static availableStates, and the following updates set the
 * substate back to -1, the value NewAnimationStateController needs before it draws a new one.
 */
#include "petcare/NewAnimationStatePicker.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "engine/Animator.h"
#include "engine/Random.h"

namespace {
using Names = GameConstants::PetCareAnimations;
}

bool NewAnimationStatePicker::IsAvailable(PetCareAnimationState state) {
    return std::find(availableStates.begin(), availableStates.end(), state) != availableStates.end();
}

const char* NewAnimationStatePicker::FlagOf(PetCareAnimationState state) {
    switch (state) {
        case PetCareAnimationState::PickingNextState: return Names::choosingNextState.data();
        case PetCareAnimationState::Idle: return Names::inIdleState.data();
        case PetCareAnimationState::IdleTired: return Names::inTiredIdleState.data();
        case PetCareAnimationState::IdleAsleep: return Names::inAsleepIdleState.data();
        case PetCareAnimationState::Return: return Names::inWakeUpOnReturnState.data();
        case PetCareAnimationState::Need: return Names::inNeedState.data();
        case PetCareAnimationState::Interact: return Names::inInteractState.data();
        case PetCareAnimationState::OldAnim: return Names::inOldAnim.data();
    }
    return "";
}

void NewAnimationStatePicker::ResetForTests() {
    availableStates = {PetCareAnimationState::Idle, PetCareAnimationState::Need};
}

void NewAnimationStatePicker::OnStateEnter(Animator& animator, int) {
    doOnce = false;
    // The request is used up here and the state flags stay as they are, so the next entry draws at
    // random again.
    if (animator.GetBool(Names::changeToNewState)) {
        animator.SetBool(Names::changeToNewState, false);
        return;
    }
    for (int s = 0; s <= static_cast<int>(PetCareAnimationState::Interact); ++s)
        animator.SetBool(FlagOf(static_cast<PetCareAnimationState>(s)), false);
    // With nothing to draw from, all the flags cleared above stay down and stateToSwitchTo keeps
    // its last value.
    if (availableStates.empty()) return;
    const int pick = Random::LookRange(0, static_cast<int>(availableStates.size()));
    stateToSwitchTo = availableStates[static_cast<std::size_t>(pick)];
    if (stateToSwitchTo != PetCareAnimationState::OldAnim) animator.SetBool(FlagOf(stateToSwitchTo), true);
}

void NewAnimationStatePicker::OnStateUpdate(Animator& animator, int) {
    // doOnce stays false while the substate is negative, so one set later in the same stay is
    // still cleared, once.
    if (!doOnce && animator.GetInteger(Names::substate) >= 0) {
        animator.SetInteger(Names::substate, -1);
        doOnce = true;
    }
}
