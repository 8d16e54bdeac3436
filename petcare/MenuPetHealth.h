#pragma once
#include "engine/GameObject.h"

// The first-aid cabinet; its panel is one of those that select the house camera.
class MenuPetHealth {
public:
    Ref<GameObject> Panel;
};
