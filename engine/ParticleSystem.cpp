/*
 * Keeps an effect's clock and, while it plays, finds the colliders its emission cone meets. Update
 * tests collisions before it advances time, so the frame in which the effect ends is still tested.
 * A sphere query around the apex gathers candidates, and ConeMeets narrows them down.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void ParticleSystem::Play() {
    playing = true;
    elapsed = 0.0f;
}

void ParticleSystem::Stop() {
    playing = false;
    elapsed = 0.0f;
}

bool ParticleSystem::ConeMeets(const Collider& collider) const {
    const Vector3 apex = transform().GetPosition();
    const Vector3 axis = transform().Forward();
    const Bounds box = collider.bounds();
    // The bounds' point nearest the cone's axis line stands for the collider.
    const Vector3 toCentre = box.center - apex;
    const float along = Vector3::Dot(toCentre, axis);
    const Vector3 onAxis = apex + axis * along;
    const Vector3 lo = box.center - box.extents, hi = box.center + box.extents;
    const Vector3 nearest{std::fmax(lo.x, std::fmin(onAxis.x, hi.x)), std::fmax(lo.y, std::fmin(onAxis.y, hi.y)),
                          std::fmax(lo.z, std::fmin(onAxis.z, hi.z))};
    const Vector3 offset = nearest - apex;
    const float distance = offset.Magnitude();
    if (distance > coneLength) return false;
    // A point at the apex has no direction, and dividing by its distance would fail.
    if (distance <= 1e-5f) return true;
    const float cosine = Vector3::Dot(offset, axis) / distance;
    // The cosine falls as the angle grows, so a larger one lies inside: 15 degrees gives a limit
    // of about 0.966.
    return cosine >= std::cos(coneAngle * Mathf::Deg2Rad);
}

void ParticleSystem::TestCollisions() {
    Physics::OverlapSphere(transform().GetPosition(), coneLength, overlaps, collisionMask, TriggerQuery::Include);
    for (Collider* collider : overlaps) {
        // A listener may switch colliders off; those met later in the same frame are skipped.
        if (!collider || !collider->IsActiveAndEnabled() || !ConeMeets(*collider)) continue;
        OnParticleCollision.Raise(collider->gameObject());
        // A listener may have stopped the effect.
        if (!playing) break;
    }
}

void ParticleSystem::Update() {
    if (!playing) return;
    if (collides) TestCollisions();
    elapsed += Time::deltaTime();
    if (elapsed < duration) return;
    if (loop && duration > 0.0f) {
        // Keeps the overshoot: with a duration of 1, an elapsed 1.25 becomes 0.25.
        elapsed = std::fmod(elapsed, duration);
    } else {
        Stop();
    }
}
