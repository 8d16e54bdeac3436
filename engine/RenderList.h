#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/MeshShape.h"
#include "engine/Vector3.h"

class Camera;
class GameObject;

// One primitive to draw: the unit shape (a box, sphere, capsule or cylinder of extent 1 around the
// origin, a plane of 1 x 1 in x-z) mapped by `world` (object transform × centre × size).
struct RenderItem {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4x4 world;
    Color color;
    int layer = 0;
    const GameObject* object = nullptr;  // the shape's object: valid until the next Engine::Step
};

// What the scene looks like this frame, for the desktop front end: every active and enabled MeshShape
// of the loaded scenes (keep-across-loads scene last), depth first, that the camera draws (all layers
// without a camera). Main thread, after Engine::Step.
class RenderList {
public:
    // Clears `out` and fills it; keeps its capacity so a steady frame reuses it.
    static void Collect(const Camera* camera, std::vector<RenderItem>& out);
    // Drawing order: opaque items first in their collected order, then the see-through ones (alpha
    // below 1) farthest from the eye first, so each blends over what lies behind it. Returns the index
    // of the first see-through item (items.size() when there is none).
    static std::size_t SortForDrawing(std::vector<RenderItem>& items, Vector3 eye);
};
