#pragma once
#include <vector>

#include "engine/Component.h"

class Animation;
class AnimationState;

// Makes the legacy clips of its object follow the game: frozen while the game is paused, at the run's
// update-time multiplier, and slowed with the tutorial. AnimationSpeedController drives every
// registered one; a component is registered from its Start until it is destroyed.
class AnimationSpeed : public Component {
public:
    struct InternalAnimationStates {
        bool animationPaused = false;
        AnimationState* state = nullptr;
        float prevSpeed = 0.0f;
    };

    ~AnimationSpeed() override;

    Animation* m_Animation = nullptr;
    std::vector<InternalAnimationStates> animationStates;

    // Freezes every clip not yet paused, keeping its speed while the tutorial runs at full speed.
    void PauseAnimations();
    // Gives every paused clip its kept speed back.
    void ResumeAnimations();
    // Keeps the run's update-time multiplier and applies it to every running, unpaused clip.
    void SlowMoAnimations();
    // The kept speed times the tutorial's speed.
    void UpdateTutorialSpeed();
    // The kept speed when there is one, else keeps the clip's speed.
    void UpdateNormalSpeed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unregister();
};
