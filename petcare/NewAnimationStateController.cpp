/*
 * Draws a random substate on state entry, or clears this state's flag if one is already set.
 */
#include "petcare/NewAnimationStateController.h"

#include "core/GameConstants.h"
#include "engine/Animator.h"
#include "engine/Random.h"

// The hash reads the member, since the parameter has already been moved from.
NewAnimationStateController::NewAnimationStateController(std::string state, int substates)
    : stateToChange(std::move(state)), stateHash(Animator::StringToHash(stateToChange)), substateInt(substates) {}

void NewAnimationStateController::OnStateEnter(Animator& animator, int) {
    using Names = GameConstants::PetCareAnimations;
    if (animator.GetInteger(Names::substate) >= 0) {
        animator.SetBool(stateHash, false);
        return;
    }
    if (substateInt > 0) animator.SetInteger(Names::substate, Random::LookRange(0, substateInt));
}
