/*
 * Flips the parent of the animated object rather than the object itself, and keeps the rolling
 * sound going from a timer that each entry restarts.
 */
#include "petcare/PetRollAnimationRadomiser.h"

#include "core/TempData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "frontend/GameAudioController.h"

void PetRollAnimationRadomiser::OnStateEnter(Animator& animator, int) {
    if (GameObject* parent = animator.gameObject().GetParent())
        parent->GetTransform().localScale = Vector3{Random::LookRange(0, 2) == 0 ? -1.0f : 1.0f, 1.0f, 1.0f};
    GameAudioController::PlayPetCareSound(PetCareSound::RollingSound);
    timer = 0.0f;
}

void PetRollAnimationRadomiser::OnStateUpdate(Animator&, int) {
    timer += TempData::deltaTime;
    if (timer <= RepeatAfter) return;
    // The overshoot is dropped: a frame that ends at 1.63 seconds plays the sound, and the next
    // one waits more than 1.6 seconds from there.
    timer = 0.0f;
    GameAudioController::PlayPetCareSound(PetCareSound::RollingSound);
}

void PetRollAnimationRadomiser::OnStateExit(Animator& animator, int) {
    if (GameObject* parent = animator.gameObject().GetParent()) parent->GetTransform().localScale = Vector3{1, 1, 1};
}
