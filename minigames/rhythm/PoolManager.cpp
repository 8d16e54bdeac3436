/*
 * Hands out copies of templates and takes them back for reuse. A request first looks for an
 * inactive copy on the template's stack and makes a new one when there is none; a return
 * deactivates the copy and pushes it back. The PooledCopy record ties a copy to its stack, and its
 * live flag tells whether it is out, which keeps one copy from being stacked twice. The static
 * calls go through the one registered instance.
 */
#include "minigames/rhythm/PoolManager.h"

#include <cstdint>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "minigames/rhythm/PooledCopy.h"

PoolManager* PoolManager::Instance() {
    if (PoolManager* live = instance.Get()) return live;
    return GameObject::Create("Pool Manager")->AddComponent<PoolManager>();
}

// The first manager to wake registers itself; a later one leaves it in place.
void PoolManager::Awake() {
    if (!instance) instance = this;
}

// A manager that never became the instance must not clear the registration of the one that did.
void PoolManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

GameObject* PoolManager::Instantiate(const Prefab& prefab, GameObject* parent) {
    if (parent)
        return Instance()->InstantiateInternal(prefab, parent->GetTransform().GetPosition(), Quaternion::identity(), parent);
    return Instance()->InstantiateInternal(prefab, Vector3::zero(), Quaternion::identity(), nullptr);
}

GameObject* PoolManager::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent) {
    return Instance()->InstantiateInternal(prefab, position, rotation, parent);
}

GameObject* PoolManager::InstantiateInternal(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                             GameObject* parent) {
    if (GameObject* reused = ObjectFromPool(prefab, position, rotation, parent)) return reused;
    GameObject* copy = GameObject::Instantiate(prefab, parent);
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    auto* record = copy->AddComponent<PooledCopy>();
    // The template's address is the key of the stack this copy will return to, so the template
    // must stay at that address while copies are in use.
    record->source = &prefab;
    record->live = true;
    ++liveCopies;
    return copy;
}

GameObject* PoolManager::ObjectFromPool(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                        GameObject* parent) {
    auto found = pool.find(&prefab);
    if (found == pool.end()) return nullptr;
    std::vector<Ref<GameObject>>& stack = found->second;
    // Takes from the back, so the copy returned last is reused first.
    while (!stack.empty()) {
        GameObject* copy = stack.back().Get();
        stack.pop_back();
        if (!copy) continue;  // destroyed while pooled
        copy->SetParent(parent, false);
        copy->GetTransform().SetPosition(position);
        copy->GetTransform().SetRotation(rotation);
        // Activated after it is placed, so the copy does not become active at its old position.
        copy->SetActive(true);
        copy->GetComponent<PooledCopy>()->live = true;
        ++liveCopies;
        return copy;
    }
    return nullptr;
}

void PoolManager::Destroy(GameObject* object, bool force) {
    if (!object) return;
    PooledCopy* record = object->GetComponent<PooledCopy>();
    // A copy already in the pool has live false and falls through to the force or error branch
    // instead of being pushed again.
    if (record && record->live && instance) {
        instance->Return(*object);
        return;
    }
    if (force) {
        GameObject::Destroy(object);
        return;
    }
    std::ostringstream id;
    id << reinterpret_cast<std::uintptr_t>(object);
    Log::Error("Can't find the object " + object->GetName() + " with instance ID " + id.str());
}

void PoolManager::Return(GameObject& object) {
    PooledCopy* record = object.GetComponent<PooledCopy>();
    record->live = false;
    --liveCopies;
    object.SetActive(false);
    object.SetParent(&gameObject(), false);
    // The first return of a template's copy creates its stack here.
    pool[record->source].push_back(&object);
}

bool PoolManager::HasObject(const GameObject* object) {
    const PooledCopy* record = object ? object->GetComponent<PooledCopy>() : nullptr;
    return record && record->live;
}

std::size_t PoolManager::GetObjectsFromPool(const Prefab& prefab, std::vector<GameObject*>& out) {
    // Cleared before the early returns, so a result of 0 comes with an empty list. The copies
    // listed stay in the pool.
    out.clear();
    PoolManager* live = instance.Get();
    if (!live) return 0;
    auto found = live->pool.find(&prefab);
    if (found == live->pool.end()) return 0;
    for (const Ref<GameObject>& copy : found->second)
        if (GameObject* object = copy.Get()) out.push_back(object);
    return out.size();
}
