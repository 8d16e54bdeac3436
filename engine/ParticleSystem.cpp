#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Time.h"

void ParticleSystem::Play() {
    playing = true;
    elapsed = 0.0f;
}

void ParticleSystem::Stop() {
    playing = false;
    elapsed = 0.0f;
}

void ParticleSystem::Update() {
    if (!playing) return;
    elapsed += Time::deltaTime();
    if (elapsed < duration) return;
    if (loop && duration > 0.0f) {
        elapsed = std::fmod(elapsed, duration);
    } else {
        Stop();
    }
}
