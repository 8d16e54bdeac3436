#pragma once
#include "engine/Collider.h"
#include "engine/Vector3.h"

// The first collider a ray meets: where, with which outward surface normal, and how far along the ray.
struct RayHit {
    Collider* collider = nullptr;
    Vector3 point = Vector3::zero();
    Vector3 normal = Vector3::zero();
    float distance = 0.0f;

    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};
