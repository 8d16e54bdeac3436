/*
 * Picks a position, rotation and parent, takes a copy from the pool there, and can start a routine
 * that gives it back after a delay.
 */
#include "minigames/rhythm/PooledObjectSpawner.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "minigames/rhythm/PoolManager.h"

GameObject* PooledObjectSpawner::Spawn() {
    if (!m_Prefab) return nullptr;
    GameObject* parent = m_Parent ? &m_Parent->gameObject() : nullptr;
    GameObject* copy = nullptr;
    if (m_SpawnPosition) {
        copy = PoolManager::Instantiate(*m_Prefab, m_SpawnPosition->GetPosition(), m_SpawnPosition->GetRotation(), parent);
    } else {
        const Vector3 at = m_Parent ? m_Parent->GetPosition() : Vector3{};
        copy = PoolManager::Instantiate(*m_Prefab, at, Quaternion::identity(), parent);
    }
    if (copy && m_ScheduledDestroy > 0.0f) StartRoutine(ReturnLater(copy, m_ScheduledDestroy));
    return copy;
}

Routine PooledObjectSpawner::ReturnLater(Ref<GameObject> copy, float seconds) {
    co_await Seconds(seconds);
    // The copy may have been destroyed or returned during the wait. Without the HasObject test,
    // Destroy would log an error for one already back in the pool.
    if (GameObject* live = copy.Get(); live && PoolManager::HasObject(live)) PoolManager::Destroy(live);
}
