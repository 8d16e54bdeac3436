#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

enum class PrimitiveShape { Empty, Box, Sphere, Capsule, Cylinder };

// What an object looks like: a primitive of a size (local units, full extents) around a local centre,
// in one colour. Drawn by the desktop front end; headless it is data only.
class MeshShape : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size = Vector3::one();
    Vector3 center = Vector3::zero();
    Color color = Color::white();
};
