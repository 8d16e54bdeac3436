#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

class Collider;

// A particle effect on an object. Headless nothing is drawn; the effect keeps its time so that
// "the burst is over after its duration" holds. Time advances in Update by the scaled frame delta.
//
// Collisions: with collides set, a playing effect tests its emission cone once per frame (apex at the
// object, along its forward axis, coneAngle degrees either side, coneLength units long) against the
// enabled colliders of collisionMask, and raises OnParticleCollision for each object the cone meets, in
// the physics world's order. Tests and scripts may raise a hit directly with InjectCollision.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;  // seconds of one cycle
    bool loop = false;
    bool collides = false;
    float coneAngle = 15.0f;
    float coneLength = 2.0f;
    std::int32_t collisionMask = -1;
    Signal<GameObject&> OnParticleCollision;

    // Starts the effect from its beginning.
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // Emits count particles at once, playing or not; headless only the count is kept.
    void Emit(int count) { emitted += count > 0 ? count : 0; }
    long long EmittedCount() const { return emitted; }
    float time() const { return elapsed; }

    // Whether the emission cone meets the collider now (its bounds' centre or nearest point in reach).
    bool ConeMeets(const Collider& collider) const;
    void InjectCollision(GameObject& other) { OnParticleCollision.Raise(other); }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void TestCollisions();
    bool playing = false;
    float elapsed = 0.0f;
    long long emitted = 0;
    std::vector<Collider*> overlaps;  // reused every frame
};
