/*
 * Keeps sliceable objects by kind so they can be reused. Initialise makes one of each listed kind;
 * GetObject looks for an inactive one and copies the base object if all are in use.
 */
#include "minigames/PooledSliceableManager.h"

#include "engine/GameObject.h"
#include "minigames/SliceableObject.h"

void PooledSliceableManager::Initialise() {
    using T = FruitMinigameShotType;
    for (T kind : {T::Apple, T::Lemon, T::Mango, T::Perssimon, T::Pear, T::Orange, T::Pomelo, T::Strawberry, T::Bomb})
        CreateObject(kind);
}

SliceableObject* PooledSliceableManager::GetObject(FruitMinigameShotType kind) {
    if (auto it = pooledSliceableList.find(kind); it != pooledSliceableList.end())
        for (const Ref<SliceableObject>& item : it->second)
            if (SliceableObject* object = item.Get(); object && !object->gameObject().activeSelf()) return object;
    return CreateObject(kind);
}

SliceableObject* PooledSliceableManager::CreateObject(FruitMinigameShotType kind) {
    auto base = baseObjects.find(kind);
    // A kind with no base object yields null, which GetObject passes on.
    if (base == baseObjects.end()) return nullptr;
    GameObject* copy = GameObject::Instantiate(base->second, &gameObject());
    copy->SetActive(false);
    SliceableObject* object = copy->GetComponent<SliceableObject>();
    if (object) pooledSliceableList[kind].push_back(object);
    return object;
}

std::size_t PooledSliceableManager::InstanceCount() const {
    std::size_t count = 0;
    for (const auto& [kind, list] : pooledSliceableList) count += list.size();
    return count;
}
