#pragma once
#include "engine/Collider.h"

// A sphere collider: radius in local units around the centre.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    // Radius scaled by the largest axis of the lossy scale.
    ColliderShape WorldShape() const override;
    Vector3 LocalSize() const override { return {radius, 0.0f, 0.0f}; }
};
