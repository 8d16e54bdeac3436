#pragma once
#include "engine/Collider.h"

// A sphere collider: radius in local units around the centre.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};
