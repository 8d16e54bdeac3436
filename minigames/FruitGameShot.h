#pragma once
#include <string>
#include <vector>

#include "minigames/FruitMinigameShotType.h"

// One launch of a pattern.
struct ShotData {
    float delay = 0.0f;    // seconds until the pattern's next launch; the last record's is unused
    float xOffset = 0.0f;  // world units added to the launch column and the apex point's x
    float yOffset = 0.0f;  // world units added to the start, apex and end heights
    FruitMinigameShotType objectsToShoot = FruitMinigameShotType::AnyFruit;
};

// One authored shot pattern: its launches in order.
struct FruitGameShot {
    std::string name;
    std::vector<ShotData> shotData;
    // The launch column and apex height are drawn once for the whole pattern.
    bool closeTogether = false;
};
