#pragma once

// The pet animation driver's view of the pet.
enum class PetAnimationState {
    Running = 0,
    Jumping = 1,
    DoubleJumping = 2,
    Falling = 3,
    Sliding = 4,
    Death = 5,
    Stumble = 6,
    RampJump = 7,
    SuperBoost = 8,
};
