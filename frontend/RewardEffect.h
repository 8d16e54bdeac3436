#pragma once
#include "engine/AudioClip.h"
#include "engine/Component.h"

class ParticleSystem;

// A particle effect with its sound.
class RewardEffect : public Component {
public:
    ParticleSystem* particles = nullptr;
    const AudioClip* audioClip = nullptr;

    // Starts the particles and plays the clip once through the sound service.
    void Play();
};
