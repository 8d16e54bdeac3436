#pragma once
#include "engine/Component.h"
#include "runner/HXObstacleDefinition.h"

// An obstacle model's own death animation and sound choices; the defaults are set on the model and
// the obstacle built on it overrides the choices from its definition.
class ObstacleOverride : public Component {
public:
    using AnimationType = HXObstacleDefinition::AnimationType;
    using HitSound = HXObstacleDefinition::HitSound;
    using IdleSound = HXObstacleDefinition::IdleSound;
    using ActivationSound = HXObstacleDefinition::ActivationSound;

    AnimationType animationToPlay = AnimationType::Default;
    AnimationType DefaultAnimationToPlay = AnimationType::Default;
    HitSound hitSoundToPlay = HitSound::DEFAULT;
    HitSound DefaultHitSoundToPlay = HitSound::DEFAULT;
    IdleSound idleSoundToPlay = IdleSound::DEFAULT;
    IdleSound DefaultIdleSoundToPlay = IdleSound::DEFAULT;
    ActivationSound activationSoundToPlay = ActivationSound::Default;
    ActivationSound defaultActivationSoundToPlay = ActivationSound::Default;

    void ResetAnimationToDefault() { animationToPlay = DefaultAnimationToPlay; }
    void ResetHitSoundToDefault() { hitSoundToPlay = DefaultHitSoundToPlay; }
    void ResetIdleSoundToDefault() { idleSoundToPlay = DefaultIdleSoundToPlay; }
    void ResetActivationToDefault() { activationSoundToPlay = defaultActivationSoundToPlay; }
};
