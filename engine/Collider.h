#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

// Shape data for physics: a local centre and the trigger flag; the layer is the game object's.
// Plain data until the physics step uses it.
class Collider : public Component {
public:
    Vector3 center = Vector3::zero();
    bool isTrigger = false;

    int layer() const { return gameObject().layer; }
};
