#include "services/KVGameServicesManager.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

KVGameServicesAndroid& KVGameServicesManager::Instance() {
    if (KVGameServicesAndroid* existing = instance.Get()) return *existing;
    GameObject* object = GameObject::Create("KVGameServicesManager");
    SceneManager::DontDestroyOnLoad(object);
    KVGameServicesAndroid* service = object->AddComponent<KVGameServicesAndroid>();
    instance = service;
    return *service;
}
