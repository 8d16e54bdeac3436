#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Bounds.h"
#include "engine/ColliderShape.h"
#include "engine/Object.h"
#include "engine/RayHit.h"

class Collider;
class Component;
class GameObject;
class TriggerListener;

// Whether a query sees trigger colliders.
enum class TriggerQuery { Include, Ignore };

// The colliders of one engine and the queries over them. Owned by Engine; headless and deterministic
// (ties go to the collider registered first). Colliders register while active and enabled. Queries
// use the poses read at the last sync: the first query of each frame, the first query after a
// collider registered, the trigger pass and SyncTransforms each read every pose again. A uniform grid
// over the ground plane (x, z) finds candidates, so a query costs the cells it crosses, not the
// colliders of the world. Main thread only.
class PhysicsWorld {
public:
    // Cell edge of the grid in world units.
    explicit PhysicsWorld(float cellSize = 8.0f);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world; null without an engine.
    static PhysicsWorld* Current();

    // Reads every registered collider's pose now; for a query that must see a move made this frame.
    void SyncTransforms();

    // The nearest collider along the ray within maxDistance whose layer is in the mask. The direction
    // need not be unit length (zero misses). A collider the ray starts inside is not hit.
    bool Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance, std::int32_t layerMask,
                 TriggerQuery triggers);
    // Colliders whose shapes overlap the sphere or box, in registration order; results is replaced.
    std::size_t OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, std::int32_t layerMask,
                              TriggerQuery triggers);
    std::size_t OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<Collider*>& results,
                           std::int32_t layerMask, TriggerQuery triggers);
    // Whether any collider overlaps the sphere.
    bool CheckSphere(Vector3 center, float radius, std::int32_t layerMask, TriggerQuery triggers);

    // The trigger pass, run by the engine after the update phase each frame: syncs, finds every trigger
    // pair that overlaps, and calls OnTriggerEnter / OnTriggerExit (TriggerListener) on both sides.
    void StepTriggers();

    std::size_t ColliderCount() const { return liveCount; }

private:
    friend class Collider;

    struct Entry {
        Collider* collider = nullptr;  // null: free slot
        std::uint32_t serial = 0;      // registration order
        ColliderShape shape;
        Bounds bounds;
        // What the shape was made from: the transform's pose version and the collider's own numbers.
        std::uint64_t poseVersion = 0;
        Vector3 localCenter, localSize;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // grid cells covered, inclusive
        bool oversized = false;                // too many cells: tested by every query instead
        std::uint32_t stamp = 0;               // last query that visited it
    };
    struct Pair {
        std::uint64_t key;  // both serials, lower first
        Ref<Collider> a, b;
    };
    struct Candidate {
        std::uint32_t serial;
        Collider* collider;
    };

    void Add(Collider& collider);
    // Makes the entry's shape from its collider now; false when the collider and its transforms are as
    // they were when it was last made (the shape is then unchanged).
    bool Reshape(Entry& e, std::uint64_t pass);
    void Remove(Collider& collider);
    void EnsureSynced();
    void Place(std::uint32_t slot);
    void Unplace(std::uint32_t slot);
    void CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const;
    static std::int64_t Key(int x, int z);
    // The list of the grid cell, filed from a spare cell when the cell is new.
    std::vector<std::uint32_t>& CellList(std::int64_t key);
    bool Accepts(const Entry& e, std::int32_t layerMask, TriggerQuery triggers) const;
    // Calls visit(slot) once for each collider whose grid cells meet the box.
    template <typename Visit>
    void VisitBox(const Bounds& box, Visit&& visit);
    std::size_t Overlap(const ColliderShape& query, std::vector<Collider*>& results, std::int32_t layerMask,
                        TriggerQuery triggers);
    void Deliver(const Pair& pair, bool enter);
    void Notify(GameObject& target, const Ref<Collider>& other, bool enter);

    float cellSize;
    float inverseCellSize;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::uint32_t nextSerial = 1;
    using CellMap = std::unordered_map<std::int64_t, std::vector<std::uint32_t>>;
    CellMap cells;
    // Emptied cells, kept with their lists' storage for the cells the course reaches next.
    std::vector<CellMap::node_type> spareCells;
    std::vector<std::uint32_t> oversized;
    // Cells filed since the grid was last empty; it only grows while anything is filed.
    int gridX0 = 0, gridX1 = -1, gridZ0 = 0, gridZ1 = -1;
    std::uint32_t queryStamp = 0;
    int syncedFrame = -1;
    bool dirty = true;

    // Scratch kept between calls so a steady frame allocates nothing.
    std::vector<Candidate> candidates;
    std::vector<Collider*> checkScratch;
    std::vector<Pair> pairsNow, pairsBefore;
    struct Event {
        const Pair* pair;
        bool enter;
    };
    std::vector<Event> events;
    std::vector<TriggerListener*> listenersFound;
    std::vector<Ref<Component>> listeners;
};
