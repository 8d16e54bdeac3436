#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

// A Plane is flat in its local x-z plane (size.x by size.z, facing +y); its size.y is ignored.
enum class PrimitiveShape { Empty, Box, Sphere, Capsule, Cylinder, Plane };

// What an object looks like: a primitive of a size (local units, full extents) around a local centre,
// in one colour. Drawn by the desktop front end; headless it is data only.
class MeshShape : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size = Vector3::one();
    Vector3 center = Vector3::zero();
    Color color = Color::white();
};
