#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/PhysicsWorld.h"
#include "engine/Quaternion.h"
#include "engine/RayHit.h"
#include "engine/Vector3.h"

// Physics queries on the current engine's world (PhysicsWorld): every layer unless a mask is given
// (bit n set: layer n is seen), triggers seen unless TriggerQuery::Ignore. Without an engine every
// query misses. Main thread only.
class Physics {
public:
    static constexpr std::int32_t AllLayers = -1;

    static bool Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance = INFINITY,
                        std::int32_t layerMask = AllLayers, TriggerQuery triggers = TriggerQuery::Include);
    // results is replaced by the overlapping colliders, in registration order; returns their number.
    static std::size_t OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                     std::int32_t layerMask = AllLayers, TriggerQuery triggers = TriggerQuery::Include);
    static std::size_t OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                  std::vector<Collider*>& results, std::int32_t layerMask = AllLayers,
                                  TriggerQuery triggers = TriggerQuery::Include);
    static bool CheckSphere(Vector3 center, float radius, std::int32_t layerMask = AllLayers,
                            TriggerQuery triggers = TriggerQuery::Include);
    // Reads every collider's pose now (see PhysicsWorld).
    static void SyncTransforms();
};
