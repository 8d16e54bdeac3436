#pragma once

// The states of the house pet's animator.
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
