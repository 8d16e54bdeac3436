#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "minigames/FruitMinigameShotType.h"

class SliceableObject;

// Hands out the fruit game's flying objects by kind. Instances are made once and reused: an inactive
// one is free. None is destroyed while the scene lives. Main thread.
class PooledSliceableManager : public Component {
public:
    static inline Ref<PooledSliceableManager> Instance;

    PooledSliceableManager() { Instance = this; }
    ~PooledSliceableManager() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    std::map<FruitMinigameShotType, std::vector<Ref<SliceableObject>>> pooledSliceableList;
    // One template per kind with an object: the eight fruit and the bomb.
    std::map<FruitMinigameShotType, Prefab> baseObjects;

    // One instance of each of the nine kinds.
    void Initialise();
    // A free instance of the kind, or a new one; none for a kind without a template.
    SliceableObject* GetObject(FruitMinigameShotType kind);
    SliceableObject* CreateObject(FruitMinigameShotType kind);
    std::size_t InstanceCount() const;
};
