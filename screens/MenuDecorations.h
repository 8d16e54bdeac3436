#pragma once
#include "engine/GameObject.h"

// The room decorations screen; its panel selects the house camera.
class MenuDecorations {
public:
    Ref<GameObject> Panel;
};
