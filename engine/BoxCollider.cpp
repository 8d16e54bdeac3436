/*
 * Gives the box in world space; std::fabs keeps half-sizes positive under mirroring: size 2 at
 * scale -3 gives 3.
 */
#include "engine/BoxCollider.h"

#include <cmath>

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.GetLossyScale();
    Vector3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    return ColliderShape::Box(t.TransformPoint(center), t.GetRotation(), half);
}
