#pragma once
#include "engine/GameObject.h"

// The revive offer; its panel selects the run camera and blocks the focus-loss pause.
class MenuResurrection {
public:
    Ref<GameObject> Panel;
};
