/*
 * Pushes only change velocity; Step turns velocity into movement once per Update. Forces pass
 * through AddImpulse, so its check for kinematic or massless bodies covers them too.
 */
#include "engine/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void Rigidbody::AddImpulse(Vector3 impulse) {
    if (isKinematic || mass <= 0.0f) return;
    velocity = velocity + impulse * (1.0f / mass);
}

void Rigidbody::AddForce(Vector3 force) { AddImpulse(force * Time::fixedDeltaTime()); }

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier) {
    if (radius <= 0.0f) return;
    const Vector3 centre = position - Vector3{0.0f, upwardsModifier, 0.0f};
    const Vector3 away = transform().GetPosition() - centre;
    const float distance = away.Magnitude();
    if (distance > radius) return;
    // At the centre itself there is no direction to normalise, so the push goes up.
    const Vector3 direction = distance > 1e-5f ? away * (1.0f / distance) : Vector3::up();
    // With radius 4, a body at distance 1 gets 75% of the force.
    AddForce(direction * (force * (1.0f - distance / radius)));
}

void Rigidbody::Step(float seconds) {
    if (isKinematic || seconds <= 0.0f) return;
    // Velocity changes first, so the move already includes this step's gravity.
    if (useGravity) velocity = velocity + Gravity * seconds;
    Transform& t = transform();
    t.SetPosition(t.GetPosition() + velocity * seconds);
}

void Rigidbody::Update() { Step(Time::deltaTime()); }
