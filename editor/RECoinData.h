#pragma once
#include "engine/Vector3.h"

// A single coin placed on a tile in the editor; it lasts only while the editor runs and is
// neither written to nor read from the level files.
class RECoinData {
public:
    Vector3 Position{0.0f, 0.5f, 0.0f};
};
