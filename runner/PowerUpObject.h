#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "runner/PowerUpType.h"

// A live pickup on a course cell: its pooled model and what it gives. Main thread.
class PowerUpObject {
public:
    PowerUpObject(GameObject* model, PowerUpType type) : model(model), type(type) {}

    Ref<GameObject> model;
    PowerUpType type;

    // A daily-word letter tells the word task it is gone, a treasure-hunt token lets another be
    // placed; the model returns to the asset pool (deactivated, reused by the next request).
    void Release();
};
