#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class GameObject;

// The rhythm engine's object pool: notes and effects are taken from it and given back instead of
// being made and destroyed. One stack of inactive copies per template (by the template's address),
// kept under the pool manager's object; the pool never shrinks. A copy made by the pool carries a
// PooledCopy record, so taking and returning a copy allocates nothing once the stack has grown.
// The instance lives with the scene it was made in. Main thread only.
class PoolManager : public Component {
public:
    // The live pool manager, else a new object "Pool Manager" in the active scene.
    static PoolManager* Instance();
    static bool HasInstance() { return static_cast<bool>(instance); }

    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                   GameObject* parent = nullptr);
    // A live copy made by the pool goes back to its stack. Anything else is not pooled: with force it
    // is destroyed; without, the error is logged and it is left alone (a copy returned twice).
    static void Destroy(GameObject* object, bool force = false);
    // A live copy made by the pool.
    static bool HasObject(const GameObject* object);
    // The pooled (inactive) copies of the template; returns how many.
    static std::size_t GetObjectsFromPool(const Prefab& prefab, std::vector<GameObject*>& out);

    std::size_t LiveCount() const { return liveCopies; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameObject* InstantiateInternal(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent);
    GameObject* ObjectFromPool(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent);
    void Return(GameObject& object);

    std::map<const Prefab*, std::vector<Ref<GameObject>>> pool;
    std::size_t liveCopies = 0;
    static inline Ref<PoolManager> instance;
};
