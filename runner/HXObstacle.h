#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "runner/PoolingManager.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "runner/HXObstacleDefinition.h"

class stCell;

// A live obstacle on a course cell: its pooled model and its definition. Only what the cells
// forward to it is here; the hazards code gives these their behaviour. Main thread.
class HXObstacle {
public:
    HXObstacle(GameObject* model, const HXObstacleDefinition& definition, std::weak_ptr<stCell> cell)
        : model(model), definition(definition), cell(std::move(cell)) {}

    Ref<GameObject> model;
    HXObstacleDefinition definition;
    std::weak_ptr<stCell> cell;

    void OnUpdate() {}
    // The obstacle's transform when it occupies the position; null otherwise.
    Transform* CheckIfCollides(Vector3 /*position*/, bool /*checkDefaultLayerOnly*/) { return nullptr; }
    void StopIdleSounds() {}
    void StopMovement() {}
    void MuteOrUnMute(bool /*mute*/) {}
    void PauseOrPlay(bool /*paused*/) {}
    // Returns the model to the asset pool (deactivated, reused by the next request).
    void Release() {
        PoolingManager::Recycle(model.Get(), false);
        model.Reset();
    }
};
