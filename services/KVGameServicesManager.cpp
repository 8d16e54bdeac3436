#include "services/KVGameServicesManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

KVGameServicesAndroid& KVGameServicesManager::Instance() {
    if (KVGameServicesAndroid* existing = instance.Get()) return *existing;
    // Kept across scene loads; made there directly, so it also works before any scene is loaded.
    GameObject* object = SceneManager::PersistentScene()->CreateGameObject("KVGameServicesManager");
    KVGameServicesAndroid* service = object->AddComponent<KVGameServicesAndroid>();
    instance = service;
    return *service;
}
