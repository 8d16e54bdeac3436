#include "runner/PoolingManager.h"

#include "engine/GameObject.h"

void PoolingManager::Awake() { instance = this; }

void PoolingManager::Nuke() {
    if (PoolingManager* pool = instance.Get()) pool->NukeAll();
}

void PoolingManager::NukeAll() {
    for (GameObject* child : gameObject().GetChildren()) GameObject::Destroy(child);
}
