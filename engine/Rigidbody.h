#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// A cosmetic rigid body: gravity, velocity, impulses and an explosion push, integrated on the scaled
// frame time in Update. It does not collide; it only moves its transform. Main thread.
class Rigidbody : public Component {
public:
    static constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

    Vector3 velocity = Vector3::zero();
    float mass = 1.0f;
    bool useGravity = true;
    // A kinematic body keeps still and ignores forces.
    bool isKinematic = false;

    // A change of momentum (mass times velocity) applied at once.
    void AddImpulse(Vector3 impulse);
    // A force applied over one physics step (Time::fixedDeltaTime).
    void AddForce(Vector3 force);
    // A push away from `position` that falls off linearly to nothing at `radius`. The centre is taken
    // `upwardsModifier` below `position`, which lifts the push. A body outside the radius is untouched.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier);

    // One integration step of `seconds`; Update calls it with the frame time.
    void Step(float seconds);

protected:
    void Update() override;
};
