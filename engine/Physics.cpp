/*
 * Forwards queries to the current engine's world, which is looked up anew on every call, so no
 * pointer outlives an engine here. When there is no world, the boolean queries return false, the
 * list queries return an empty list, and the sync does nothing.
 */
#include "engine/Physics.h"

bool Physics::Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance, std::int32_t layerMask,
                      TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world the call is skipped and hit keeps its old contents, so read it only after
    // true.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::size_t Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                   std::int32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // Callers reuse their vectors; clearing keeps colliders from an earlier query from passing
        // as results.
        results.clear();
        return 0;
    }
    return world->OverlapSphere(center, radius, results, layerMask, triggers);
}

std::size_t Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                std::vector<Collider*>& results, std::int32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        results.clear();
        return 0;
    }
    return world->OverlapBox(center, halfExtents, rotation, results, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, std::int32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->CheckSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}
