#pragma once
#include <string>

#include "engine/AnimatorController.h"

// On a state with substates: chooses a random substate on entry, or leaves the state (its flag
// cleared) when a substate is already chosen.
class NewAnimationStateController : public AnimatorStateHook {
public:
    std::string stateToChange = "currentState";
    int stateHash = 0;
    int substateInt = 0;  // the number of substates

    NewAnimationStateController(std::string state, int substates);
    void OnStateEnter(Animator& animator, int stateHash) override;
};
