#pragma once
#include "engine/Color.h"
#include "engine/Material.h"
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
    // An optional shader and texture over the colour (the editor's models, the house's decorated
    // surfaces); owned elsewhere. Its "_Color", when set, tints the colour as drawn.
    Material* material = nullptr;
    static constexpr const char* ColorProperty = "_Color";

    // Triangles of the shape as the desktop front end builds it: a box 12, a plane 2, and the
    // round shapes from 20 sides (sphere 17 rings, capsule 13, cylinder a disc, a wall and a disc).
    static constexpr int TriangleCount(PrimitiveShape primitive) {
        switch (primitive) {
            case PrimitiveShape::Empty: return 0;
            case PrimitiveShape::Box: return 12;
            case PrimitiveShape::Sphere: return 17 * 20 * 2;
            case PrimitiveShape::Capsule: return 13 * 20 * 2;
            case PrimitiveShape::Cylinder: return 3 * 20 * 2;
            case PrimitiveShape::Plane: return 2;
        }
        return 0;
    }
    int TriangleCount() const { return TriangleCount(shape); }
};
