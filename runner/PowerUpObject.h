#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "runner/PoolingManager.h"
#include "runner/PowerUpType.h"

// A live pickup on a course cell. Only its release is here; the power-up code gives it its
// behaviour. Main thread.
class PowerUpObject {
public:
    PowerUpObject(GameObject* model, PowerUpType type) : model(model), type(type) {}

    Ref<GameObject> model;
    PowerUpType type;

    // Returns the model to the asset pool (deactivated, reused by the next request).
    void Release() {
        PoolingManager::Recycle(model.Get(), false);
        model.Reset();
    }
};
