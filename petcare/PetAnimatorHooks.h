#pragma once

// The state hooks the pets' care models name in their animators ("hooks" of data/assets.json):
// NewAnimationStatePicker, NewAnimationStateController {stateToChange, substateInt},
// NewAnimSoundPlayer {sound}, PetRollAnimationRadomiser and PetSpeakingSoundLoop {sound}, a sound
// given as its PetCareSound number.
class PetAnimatorHooks {
public:
    // Before the first care model is built; again is harmless.
    static void Register();
};
