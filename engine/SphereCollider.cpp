/*
 * Turns the local sphere into a world one: under scale (1, -3, 2) a radius of 0.5 becomes 1.5.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.GetLossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderShape::Sphere(t.TransformPoint(center), std::fabs(radius) * scale);
}
