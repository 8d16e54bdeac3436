#pragma once
#include "engine/Collider.h"

// A box collider: full extents in local units around the centre.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    // Centre and rotation from the transform; half-size scaled by the lossy scale.
    ColliderShape WorldShape() const override;
    Vector3 LocalSize() const override { return size; }
};
