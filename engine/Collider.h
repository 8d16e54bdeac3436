#pragma once
#include <cstdint>

#include "engine/Bounds.h"
#include "engine/ColliderShape.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

class PhysicsWorld;

// Shape data for physics: a local centre and the trigger flag; the layer and tag are the game
// object's. Registered with the engine's physics world while active and enabled.
class Collider : public Component {
public:
    Vector3 center = Vector3::zero();
    bool isTrigger = false;

    int layer() const { return gameObject().layer; }
    // The shape in world units, from the present transform.
    virtual ColliderShape WorldShape() const = 0;
    // The collider's own size numbers, which with the centre and the transform make the world shape.
    virtual Vector3 LocalSize() const = 0;
    // World-space axis-aligned box around the shape, from the present transform.
    Bounds bounds() const { return WorldShape().AxisBounds(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr;
    std::uint32_t worldSlot = 0;
};
