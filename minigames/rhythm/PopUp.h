#pragma once
#include "engine/Vector3.h"

class GameObject;
struct Prefab;

// A one-off (not pooled) copy of a template at a position, unrotated.
class PopUp {
public:
    static GameObject* Pop(Vector3 position, const Prefab& prefab);
};
