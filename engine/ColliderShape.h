#pragma once
#include "engine/Bounds.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

// A collider's shape in world units: an oriented box (centre, rotation, half-size along its own axes)
// or a sphere. The narrow phase of every physics query.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    Vector3 halfExtents = Vector3::zero();  // box
    float radius = 0.0f;                    // sphere

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderShape Sphere(Vector3 center, float radius);

    // The smallest axis-aligned box around the shape.
    Bounds AxisBounds() const;
    // Points on the surface are inside.
    bool Contains(Vector3 point) const;
    // The point of the shape nearest to the given one (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // The first surface point along a unit direction within maxDistance: distance and outward normal.
    // A ray that starts inside the shape does not hit it.
    bool Raycast(Vector3 origin, Vector3 unitDirection, float maxDistance, float& distance, Vector3& normal) const;
    // Shapes that only touch overlap.
    bool Overlaps(const ColliderShape& other) const;
};
