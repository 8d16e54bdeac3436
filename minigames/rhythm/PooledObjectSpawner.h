#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

struct Prefab;
class Transform;

// Takes pooled copies of a template for scene-wired effects: at the spawn point's position and
// rotation when set, else at the parent's position with the template's rotation, under the parent.
// With m_ScheduledDestroy above 0 each copy goes back to the pool after that many seconds (game time).
class PooledObjectSpawner : public Component {
public:
    const Prefab* m_Prefab = nullptr;
    float m_ScheduledDestroy = -1.0f;
    Transform* m_Parent = nullptr;
    Transform* m_SpawnPosition = nullptr;

    GameObject* Spawn();

private:
    Routine ReturnLater(Ref<GameObject> copy, float seconds);
};
