#pragma once
#include "engine/Component.h"

// The test-play pet controller; exists only in the test-play scene. Main thread.
class REGamePlayer : public Component {
public:
    static inline Ref<REGamePlayer> Manager;

    REGamePlayer() { Manager = this; }
    ~REGamePlayer() override {
        if (Manager.Get() == this) Manager.Reset();
    }

    // Upward speed of the jump, units per second.
    float jumpVelocity = 0.0f;
    bool isSliding = false;

    // Raises the jump velocity to at least modifier x 3.96 and clears the slide; a plain jump counts
    // jump missions.
    void ApplyJumpForce(bool doubleJump, float jumpModifier);
};
