#pragma once
#include "engine/AnimatorController.h"
#include "frontend/PetCareSound.h"

// A sound that lasts as long as its state: played on entry, stopped on exit.
class NewAnimSoundPlayer : public AnimatorStateHook {
public:
    PetCareSound sound = PetCareSound::SnoringSound;

    explicit NewAnimSoundPlayer(PetCareSound played) : sound(played) {}
    void OnStateEnter(Animator& animator, int stateHash) override;
    void OnStateExit(Animator& animator, int stateHash) override;
};
