#pragma once

// The states of the house pet's animator; each stands for one animator flag.
enum class PetCareAnimationState {
    PickingNextState = 0,
    Idle = 1,
    IdleTired = 2,
    IdleAsleep = 3,
    Return = 4,
    Need = 5,
    Interact = 6,
    OldAnim = 7,
};

inline constexpr int PetCareAnimationStateCount = 8;
