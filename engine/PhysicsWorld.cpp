/*
 * Keeps registered colliders in slots and files them in a sparse grid of x-z cells, so that a
 * query can pass over distant ones. A query syncs poses if needed, raises queryStamp, visits the
 * oversized list and the cells it covers, and stamps each slot so that a collider filed in several
 * cells is tested once. Ties and result lists go by serial, not by slot, because slots are reused.
 * StepTriggers finds trigger pairs by the same visit, compares them with the previous step's and
 * notifies listeners of exits and enters.
 */
#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TriggerListener.h"

namespace {
// Emptied grid cells kept for reuse; a bound on what a course left behind can hold.
constexpr std::size_t kMaxSpareCells = 1024;
// A collider covering more cells than this is tested by every query instead of filed in the grid.
constexpr long kMaxCellsPerCollider = 256;
constexpr float kCellLimit = 1 << 29;  // keeps cell indices and their sums inside int

int CellOf(float v, float inverseSize) {
    float c = v * inverseSize;
    if (!(c > -kCellLimit)) return -static_cast<int>(kCellLimit);  // also NaN
    if (c > kCellLimit) return static_cast<int>(kCellLimit);
    int i = static_cast<int>(c);  // towards zero; stepped down below for a floor
    return c < static_cast<float>(i) ? i - 1 : i;
}

// Exact comparison on purpose: the smallest movement counts as a change, and a NaN never equals
// itself, so it counts as one too.
bool SamePose(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z && a.radius == b.radius;
}

// Unlike ==, comparing bytes treats a NaN as equal to itself. T must have no padding, whose bytes
// could differ between equal values.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool LayerIn(std::int32_t mask, int layer) {
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
}

// Whether the ray meets the axis-aligned box within maxDistance (slab test; the cheap test before
// the shape's own).
bool RayMeetsBox(Vector3 o, Vector3 d, const Bounds& b, float maxDistance) {
    Vector3 lo = b.min(), hi = b.max();
    // Starting at 0 drops boxes behind the origin and lets a ray that starts inside pass. A ray
    // along +x from 0 meets a box spanning x 2 to 4 with t0 = 2 and t1 = 4.
    float t0 = 0.0f, t1 = maxDistance;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless its origin
        // lies between them; dividing by such a component would be useless.
        if (std::fabs(ds[a]) < 1e-12f) {
            if (os[a] < los[a] || os[a] > his[a]) return false;
            continue;
        }
        float inv = 1.0f / ds[a];
        float ta = (los[a] - os[a]) * inv, tb = (his[a] - os[a]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

// A size that is zero, negative or NaN falls back to 8. The inverse reads cellSize, so cellSize
// must stay declared before it in the class.
PhysicsWorld::PhysicsWorld(float size) : cellSize(size > 0.0f ? size : 8.0f), inverseCellSize(1.0f / cellSize) {}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetPhysicsWorld() : nullptr;
}

std::int64_t PhysicsWorld::Key(int x, int z) {
    // x fills the high half and z the low half. Going through uint32 keeps a negative z from
    // spreading its sign bits over x: x = 1, z = -1 gives 0x1FFFFFFFF.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

// Height is left out: a cell is a column of unlimited y, and the bounds tests later sort out
// colliders above or below.
void PhysicsWorld::CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const {
    Vector3 lo = b.min(), hi = b.max();
    x0 = CellOf(lo.x, inverseCellSize);
    z0 = CellOf(lo.z, inverseCellSize);
    x1 = CellOf(hi.x, inverseCellSize);
    z1 = CellOf(hi.z, inverseCellSize);
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world == this) return;
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& e = entries[slot];
    // A reused slot must not keep the stamp, pose or cell range of its former collider.
    e = Entry{};
    e.collider = &collider;
    // Serials keep rising while slots are recycled, so sorting by serial gives registration order.
    e.serial = nextSerial++;
    // The return value does not matter here: bounds and cell range are computed in any case,
    // because Place files the slot by them.
    Reshape(e, Transform::NewPosePass());
    e.bounds = e.shape.AxisBounds();
    CellRange(e.bounds, e.x0, e.z0, e.x1, e.z1);
    collider.world = this;
    collider.worldSlot = slot;
    ++liveCount;
    // The scratch lists hold a candidate or a trigger pair per collider before they grow, so they
    // grow in the frames that add colliders, not in the steady frames after them.
    if (candidates.capacity() < liveCount) {
        const std::size_t room = 2 * liveCount;
        candidates.reserve(room);
        checkScratch.reserve(room);
        pairsNow.reserve(room);
        pairsBefore.reserve(room);
        events.reserve(2 * room);
    }
    Place(slot);
    // Its pose is often set right after it is enabled: the next query reads it again.
    dirty = true;
}

// Takes the collider out of the grid and frees its slot. The pairs of the last trigger step are
// left alone: if both colliders still exist, the next StepTriggers no longer finds the pair and
// reports an exit.
void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world != this) return;
    std::uint32_t slot = collider.worldSlot;
    Unplace(slot);
    entries[slot].collider = nullptr;
    freeSlots.push_back(slot);
    --liveCount;
    collider.world = nullptr;
}

void PhysicsWorld::Place(std::uint32_t slot) {
    Entry& e = entries[slot];
    // Counted in long because the range may be huge. A span of 16 by 16 cells (256) is still
    // filed; 17 by 17 (289) goes to the oversized list.
    long count = (static_cast<long>(e.x1) - e.x0 + 1) * (static_cast<long>(e.z1) - e.z0 + 1);
    e.oversized = count > kMaxCellsPerCollider;
    if (e.oversized) {
        oversized.push_back(slot);
        return;
    }
    // The grid extent must cover every filled cell, since queries are clipped to it. It only grows
    // while cells remain and starts afresh from this entry once the grid is empty.
    if (cells.empty()) {
        gridX0 = e.x0, gridX1 = e.x1, gridZ0 = e.z0, gridZ1 = e.z1;
    } else {
        gridX0 = std::min(gridX0, e.x0), gridX1 = std::max(gridX1, e.x1);
        gridZ0 = std::min(gridZ0, e.z0), gridZ1 = std::max(gridZ1, e.z1);
    }
    for (int x = e.x0; x <= e.x1; ++x) {
        for (int z = e.z0; z <= e.z1; ++z) CellList(Key(x, z)).push_back(slot);
    }
}

std::vector<std::uint32_t>& PhysicsWorld::CellList(std::int64_t key) {
    auto it = cells.find(key);
    if (it != cells.end()) return it->second;
    if (spareCells.empty()) return cells[key];
    // A spare node brings its map storage and its emptied list's capacity along, so filling a new
    // cell this way saves those allocations. The key has to be changed while the node is outside
    // the map.
    CellMap::node_type node = std::move(spareCells.back());
    spareCells.pop_back();
    node.key() = key;
    return cells.insert(std::move(node)).position->second;
}

// Undoes Place using the flag and cell range stored in the entry, so it must run before either is
// overwritten; otherwise the slot would stay behind in its old cells.
void PhysicsWorld::Unplace(std::uint32_t slot) {
    Entry& e = entries[slot];
    // Filling the gap with the last element avoids shifting the list. Order within a list is free
    // to change because results are settled by serial.
    auto drop = [slot](std::vector<std::uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.oversized) {
        drop(oversized);
        return;
    }
    for (int x = e.x0; x <= e.x1; ++x) {
        for (int z = e.z0; z <= e.z1; ++z) {
            auto it = cells.find(Key(x, z));
            if (it == cells.end()) continue;
            drop(it->second);
            // The course moves on: cells left behind leave the grid, their storage kept for new ones.
            if (it->second.empty()) {
                if (spareCells.size() < kMaxSpareCells) {
                    spareCells.push_back(cells.extract(it));
                } else {
                    cells.erase(it);
                }
            }
        }
    }
}

// Returns true only when the world shape changed. The pose version, local centre and local size
// are compared first, which avoids building the shape for a collider at rest; a new version that
// leads to the same shape still returns false. The pass must come from Transform::NewPosePass.
bool PhysicsWorld::Reshape(Entry& e, std::uint64_t pass) {
    const Collider& c = *e.collider;
    const std::uint64_t version = c.transform().PoseVersion(pass);
    const Vector3 center = c.center, size = c.LocalSize();
    if (version == e.poseVersion && SameBits(center, e.localCenter) && SameBits(size, e.localSize)) return false;
    e.poseVersion = version;
    e.localCenter = center;
    e.localSize = size;
    ColliderShape shape = c.WorldShape();
    if (SamePose(shape, e.shape)) return false;
    e.shape = shape;
    return true;
}

void PhysicsWorld::SyncTransforms() {
    const std::uint64_t pass = Transform::NewPosePass();
    for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
        Entry& e = entries[slot];
        if (!e.collider || !Reshape(e, pass)) continue;  // most colliders stand still
        e.bounds = e.shape.AxisBounds();
        int x0, z0, x1, z1;
        CellRange(e.bounds, x0, z0, x1, z1);
        // Moving inside the same cells needs new bounds but no refiling: with cells of 8, going
        // from x 1..2 to x 3..4 stays in cell 0.
        if (x0 == e.x0 && z0 == e.z0 && x1 == e.x1 && z1 == e.z1) continue;
        Unplace(slot);
        e.x0 = x0, e.z0 = z0, e.x1 = x1, e.z1 = z1;
        Place(slot);
    }
    syncedFrame = Time::frameCount();
    dirty = false;
}

// Poses are read at the first query of a frame. A transform moved after that is not seen until the
// next frame, unless dirty is set or SyncTransforms is called.
void PhysicsWorld::EnsureSynced() {
    if (dirty || syncedFrame != Time::frameCount()) SyncTransforms();
}

bool PhysicsWorld::Accepts(const Entry& e, std::int32_t layerMask, TriggerQuery triggers) const {
    if (!e.collider) return false;
    if (triggers == TriggerQuery::Ignore && e.collider->isTrigger) return false;
    return LayerIn(layerMask, e.collider->layer());
}

// Calls visit at most once for each slot that may touch the box. The caller must raise queryStamp
// beforehand, or slots stamped by the previous query would be skipped. Visited slots are only
// candidates, so the visitor has to test bounds and shape itself.
template <typename Visit>
void PhysicsWorld::VisitBox(const Bounds& box, Visit&& visit) {
    auto once = [&](std::uint32_t slot) {
        Entry& e = entries[slot];
        if (e.stamp == queryStamp) return;
        e.stamp = queryStamp;
        visit(slot);
    };
    for (std::size_t i = 0; i < oversized.size(); ++i) once(oversized[i]);
    if (cells.empty()) return;
    int x0, z0, x1, z1;
    CellRange(box, x0, z0, x1, z1);
    // Clipping to the filled extent keeps a huge box from walking empty space; if nothing is left,
    // only oversized colliders were candidates.
    x0 = std::max(x0, gridX0), x1 = std::min(x1, gridX1);
    z0 = std::max(z0, gridZ0), z1 = std::min(z1, gridZ1);
    if (x0 > x1 || z0 > z1) return;
    long count = (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(z1) - z0 + 1);
    // With 40 filled cells and a box over 100 by 100, this walks 40 lists instead of making 10000
    // lookups. It also reaches colliders outside the box.
    if (count > static_cast<long>(cells.size())) {
        // A box wider than the filled cells: walk the filled cells instead.
        for (auto& [key, list] : cells) {
            for (std::size_t i = 0; i < list.size(); ++i) once(list[i]);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            auto it = cells.find(Key(x, z));
            if (it == cells.end()) continue;
            for (std::size_t i = 0; i < it->second.size(); ++i) once(it->second[i]);
        }
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance, std::int32_t layerMask,
                           TriggerQuery triggers) {
    float length = direction.Magnitude();
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    // On a miss hit is left untouched.
    if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return false;
    // With a unit direction, every t below is a distance in world units.
    Vector3 d = direction / length;
    EnsureSynced();
    ++queryStamp;

    float best = maxDistance;
    std::int64_t bestSlot = -1;
    Vector3 bestNormal;
    auto test = [&](std::uint32_t slot) {
        Entry& e = entries[slot];
        if (e.stamp == queryStamp) return;
        e.stamp = queryStamp;
        // Passing best instead of maxDistance lets each hit shorten the ray for the colliders
        // tested after it.
        if (!Accepts(e, layerMask, triggers) || !RayMeetsBox(origin, d, e.bounds, best)) return;
        float t;
        Vector3 n;
        if (!e.shape.Raycast(origin, d, best, t, n)) return;
        // At equal distance the collider registered first wins, so the result does not hang on the
        // order in which cells and lists are visited.
        if (bestSlot < 0 || t < best || (t == best && e.serial < entries[static_cast<std::size_t>(bestSlot)].serial)) {
            best = t;
            bestSlot = slot;
            bestNormal = n;
        }
    };
    // These are in no cell, so the walk would miss them; a hit found here can also end the walk
    // early.
    for (std::size_t i = 0; i < oversized.size(); ++i) test(oversized[i]);

    if (!cells.empty()) {
        // Clip the ray to the filled part of the grid, then walk its cells in order along the ray.
        const float lo[2] = {gridX0 * cellSize, gridZ0 * cellSize};
        const float hi[2] = {(gridX1 + 1.0f) * cellSize, (gridZ1 + 1.0f) * cellSize};
        const float o[2] = {origin.x, origin.z};
        const float dir[2] = {d.x, d.z};
        float t0 = 0.0f, t1 = best;
        bool crosses = true;
        for (int a = 0; a < 2 && crosses; ++a) {
            if (std::fabs(dir[a]) < 1e-12f) {
                crosses = o[a] >= lo[a] && o[a] <= hi[a];
                continue;
            }
            float ta = (lo[a] - o[a]) / dir[a], tb = (hi[a] - o[a]) / dir[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            crosses = t0 <= t1;
        }
        if (crosses) {
            // Rounding can put the entry point just outside the filled extent, so the starting
            // cell is clamped into it.
            int ix = std::clamp(CellOf(origin.x + d.x * t0, inverseCellSize), gridX0, gridX1);
            int iz = std::clamp(CellOf(origin.z + d.z * t0, inverseCellSize), gridZ0, gridZ1);
            // Sets the step and the distance between crossings for one axis, and returns the
            // distance from the ray's origin to the first crossing. With cells of 8, p = 3, v =
            // 0.5 and cell 0, the boundary at 8 is met at (8 - 3) / 0.5 = 10, and further ones
            // follow every 16.
            auto next = [&](float p, float v, int cell, int& step, float& delta) {
                if (std::fabs(v) < 1e-12f) {
                    step = 0;
                    delta = INFINITY;
                    return INFINITY;
                }
                step = v > 0.0f ? 1 : -1;
                delta = cellSize / std::fabs(v);
                float boundary = (v > 0.0f ? cell + 1.0f : static_cast<float>(cell)) * cellSize;
                return (boundary - p) / v;
            };
            int stepX, stepZ;
            float deltaX, deltaZ;
            float nextX = next(origin.x, d.x, ix, stepX, deltaX);
            float nextZ = next(origin.z, d.z, iz, stepZ, deltaZ);
            while (true) {
                auto it = cells.find(Key(ix, iz));
                if (it != cells.end()) {
                    for (std::size_t i = 0; i < it->second.size(); ++i) test(it->second[i]);
                }
                float exit = std::min(nextX, nextZ);
                // A hit may lie beyond the current cell, because colliders span several. If this
                // cell is left at 10 and the best hit is at 12, a collider filed in the next cell
                // could still be met at 11, so the walk goes on.
                if (bestSlot >= 0 && best <= exit) break;  // nothing further along can be nearer
                if (exit > t1) break;
                if (nextX < nextZ) {
                    ix += stepX;
                    nextX += deltaX;
                } else {
                    iz += stepZ;
                    nextZ += deltaZ;
                }
                if (ix < gridX0 || ix > gridX1 || iz < gridZ0 || iz > gridZ1) break;
            }
        }
    }
    if (bestSlot < 0) return false;
    hit.collider = entries[static_cast<std::size_t>(bestSlot)].collider;
    hit.distance = best;
    hit.point = origin + d * best;
    hit.normal = bestNormal;
    return true;
}

std::size_t PhysicsWorld::Overlap(const ColliderShape& query, std::vector<Collider*>& results, std::int32_t layerMask,
                                  TriggerQuery triggers) {
    // Syncing comes before the visit because it may refile slots in the very lists being walked.
    EnsureSynced();
    ++queryStamp;
    candidates.clear();
    Bounds box = query.AxisBounds();
    VisitBox(box, [&](std::uint32_t slot) {
        const Entry& e = entries[slot];
        // Ordered from cheap to costly: filter, bounds, then the exact shapes.
        if (!Accepts(e, layerMask, triggers) || !e.bounds.Intersects(box) || !e.shape.Overlaps(query)) return;
        candidates.push_back({e.serial, e.collider});
    });
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.serial < b.serial; });
    results.clear();
    for (const Candidate& c : candidates) results.push_back(c.collider);
    return results.size();
}

std::size_t PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                        std::int32_t layerMask, TriggerQuery triggers) {
    // Refuses negative and NaN radii; zero is allowed and tests a point.
    if (!(radius >= 0.0f)) {
        results.clear();
        return 0;
    }
    return Overlap(ColliderShape::Sphere(center, radius), results, layerMask, triggers);
}

std::size_t PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                     std::vector<Collider*>& results, std::int32_t layerMask, TriggerQuery triggers) {
    if (!(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f)) {
        results.clear();
        return 0;
    }
    // The rotation is normalized here, so callers may pass one that is not of unit length.
    return Overlap(ColliderShape::Box(center, rotation.Normalized(), halfExtents), results, layerMask, triggers);
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, std::int32_t layerMask, TriggerQuery triggers) {
    return OverlapSphere(center, radius, checkScratch, layerMask, triggers) > 0;
}

// Collects each overlapping pair that involves a trigger, sorts the pairs by key and compares them
// with the last step's list. A pair present in both steps raises nothing.
void PhysicsWorld::StepTriggers() {
    EnsureSynced();
    pairsNow.clear();
    for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
        const Entry& t = entries[slot];
        if (!t.collider || !t.collider->isTrigger) continue;
        // Each trigger is a query of its own; without a new stamp, colliders visited for the
        // previous trigger would be skipped.
        ++queryStamp;
        entries[slot].stamp = queryStamp;  // not its own pair
        VisitBox(t.bounds, [&](std::uint32_t other) {
            const Entry& o = entries[other];
            if (!o.collider || &o.collider->gameObject() == &t.collider->gameObject()) return;
            // Two overlapping triggers find each other. With serials 3 and 7, the visit from 7
            // drops the pair and the visit from 3 keeps it, so it is listed once.
            if (o.collider->isTrigger && o.serial < t.serial) return;  // found from the older trigger
            if (!o.bounds.Intersects(t.bounds) || !o.shape.Overlaps(t.shape)) return;
            const Entry& first = t.serial < o.serial ? t : o;
            const Entry& second = t.serial < o.serial ? o : t;
            // The older serial takes the high half, giving a pair the same key whichever side
            // found it; matching pairs between steps depends on that.
            pairsNow.push_back({(static_cast<std::uint64_t>(first.serial) << 32) | second.serial, first.collider,
                                second.collider});
        });
    }
    std::sort(pairsNow.begin(), pairsNow.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

    // Exits first, then enters, each in pair order.
    events.clear();
    // Both lists are sorted by key, so one merge pass finds what left: with keys {1, 2} before and
    // {2, 3} now, this loop records the exit of 1 and the next loop the enter of 3.
    std::size_t i = 0, j = 0;
    while (i < pairsBefore.size() || j < pairsNow.size()) {
        if (j == pairsNow.size() || (i < pairsBefore.size() && pairsBefore[i].key < pairsNow[j].key)) {
            events.push_back({&pairsBefore[i++], false});
        } else if (i == pairsBefore.size() || pairsNow[j].key < pairsBefore[i].key) {
            ++j;
        } else {
            ++i, ++j;
        }
    }
    i = 0, j = 0;
    while (j < pairsNow.size()) {
        while (i < pairsBefore.size() && pairsBefore[i].key < pairsNow[j].key) ++i;
        if (i == pairsBefore.size() || pairsBefore[i].key != pairsNow[j].key) events.push_back({&pairsNow[j], true});
        ++j;
    }
    // Listeners may move, disable or destroy anything; the pair lists stay untouched until they return.
    for (const Event& event : events) Deliver(*event.pair, event.enter);
    // This step's pairs become the reference for the next one; swapping keeps both buffers'
    // storage.
    pairsBefore.swap(pairsNow);
}

void PhysicsWorld::Notify(GameObject& target, const Ref<Collider>& other, bool enter) {
    // A listener may add or remove components, or set off another delivery: the listeners are held by
    // handle in a stretch of the scratch list that nested calls only append to.
    target.GetComponents<TriggerListener>(listenersFound);
    // Nested deliveries refill listenersFound, so its contents are copied out before the first
    // callback. Remembering begin lets each level handle and trim only its own stretch.
    const std::size_t begin = listeners.size();
    for (TriggerListener* l : listenersFound) listeners.emplace_back(dynamic_cast<Component*>(l));
    for (std::size_t i = begin; i < listeners.size(); ++i) {
        // Looked up again by index on each turn: an earlier listener may have destroyed this one
        // or the other collider, and nested appends may have moved the list's storage.
        Component* c = listeners[i].Get();
        Collider* o = other.Get();
        if (!c || !o || !c->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(c);
        if (enter) {
            listener->OnTriggerEnter(*o);
        } else {
            listener->OnTriggerExit(*o);
        }
    }
    listeners.resize(begin);
}

// Tells both objects, first the side of the older collider. Both handles are read again for the
// second side because the first side's listeners may have destroyed either collider; an event with
// a destroyed partner is dropped, exits included.
void PhysicsWorld::Deliver(const Pair& pair, bool enter) {
    if (Collider* a = pair.a.Get(); a && pair.b.Get()) Notify(a->gameObject(), pair.b, enter);
    if (Collider* b = pair.b.Get(); b && pair.a.Get()) Notify(b->gameObject(), pair.a, enter);
}
