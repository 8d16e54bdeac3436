#pragma once
#include <array>

#include "engine/AnimatorController.h"
#include "frontend/PetCareSound.h"

// Three barks (or meows) per entry of its state, at 0.5, 1 and 2 seconds in; at most one a frame.
class PetSpeakingSoundLoop : public AnimatorStateHook {
public:
    static constexpr std::array<float, 3> SoundAt{0.5f, 1.0f, 2.0f};
    float timer = 0.0f;
    int barkCount = 0;
    PetCareSound sound = PetCareSound::Bark;

    explicit PetSpeakingSoundLoop(PetCareSound spoken) : sound(spoken) {}
    void OnStateEnter(Animator& animator, int stateHash) override;
    void OnStateUpdate(Animator& animator, int stateHash) override;
};
