/*
 * Starts particles and sound independently: a missing particle system or sound service leaves the
 * other working.
 */
#include "frontend/RewardEffect.h"

#include "engine/ParticleSystem.h"
#include "frontend/GameAudioController.h"

void RewardEffect::Play() {
    if (particles) particles->Play();
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PlaySound(audioClip, 0.0f);
}
