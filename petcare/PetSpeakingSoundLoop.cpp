/*
 * Advances a timer while the state runs, with barkCount serving both as the tally of sounds played
 * and as the index of the next time.
 */
#include "petcare/PetSpeakingSoundLoop.h"

#include "core/TempData.h"
#include "frontend/GameAudioController.h"

void PetSpeakingSoundLoop::OnStateEnter(Animator&, int) {
    timer = 0.0f;
    barkCount = 0;
}

void PetSpeakingSoundLoop::OnStateUpdate(Animator&, int) {
    timer += TempData::deltaTime;
    // The bound is tested first, so SoundAt is not read at index 3.
    if (barkCount >= static_cast<int>(SoundAt.size()) || timer < SoundAt[static_cast<std::size_t>(barkCount)]) return;
    ++barkCount;
    GameAudioController::PlayPetCareSound(sound);
}
