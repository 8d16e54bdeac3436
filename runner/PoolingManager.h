#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetHandle.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "core/records/HXObstacleType.h"
#include "core/records/enCellSubTheme.h"

class GameObject;

// The one pool of scene objects made from asynchronously loaded templates, keyed by asset path (the
// pool key and the load address at once). A request names a path and a pose; its callback gets the
// instance once the template is loaded, inside the request when it already is. Handing an instance
// back is deactivating it; the next request for the path reuses the first inactive instance in
// creation order. Every instance is a child of the pool's object. Main thread only.
class PoolingManager : public Component {
public:
    enum class AssetLoadingStage { NotLoaded = 0, Loading = 1, Loaded = 2 };
    // Gets the placed, active instance; never called with a dropped request.
    using Callback = std::function<void(GameObject&)>;

    // The requester's hold on one request. Disown drops it: a request still waiting for its template
    // then makes no instance and calls nothing. Copies share the request; an empty one refers to none.
    class Request {
    public:
        Request() = default;
        void Disown() const;
        // Still waiting for its template and not disowned.
        bool IsPending() const;
        // A load of its template failed while it waited (it keeps waiting for a later load).
        bool LoadFailed() const { return state && state->loadFailed; }

    private:
        friend class PoolingManager;
        struct State {
            bool disowned = false;
            bool served = false;
            bool loadFailed = false;
        };
        std::shared_ptr<State> state;
    };

    // One request that waits for its template.
    struct WaitingAsset {
        Vector3 position;
        Quaternion rotation;
        Callback action;
        std::shared_ptr<Request::State> request;
    };

    // The instances and waiting requests of one asset path.
    class ManagedObjectPool {
    public:
        explicit ManagedObjectPool(std::string path) : reference(std::move(path)) {}

        // The asset path: identifier, load address and run-time key.
        const std::string reference;
        // Requests waiting for the load, in order of arrival; kept across a failed load.
        std::vector<WaitingAsset> onLoadList;
        AssetLoadingStage LoadingStage = AssetLoadingStage::NotLoaded;

        // Live instances made from this template and not destroyed through the pool, in creation order.
        std::vector<GameObject*> loadedObjects() const;
        std::size_t InstanceCount() const { return instances.size(); }
        // Instances not active in the hierarchy (deactivated themselves or under an inactive parent).
        std::size_t FreeCount() const { return freeInstances.size(); }
        bool HasTemplate() const { return loadedTemplate != nullptr; }

    private:
        friend class PoolingManager;
        std::shared_ptr<AssetHandle> loadedTemplate;
        // Creation serial -> instance; serials rise, so map order is creation order.
        std::map<std::uint64_t, Ref<GameObject>> instances;
        // Serials kept in rising order in a vector, whose storage stays once the pool is warm.
        class SortedSerials {
        public:
            void insert(std::uint64_t serial);
            void erase(std::uint64_t serial);
            bool empty() const { return serials.empty(); }
            std::size_t size() const { return serials.size(); }
            std::uint64_t front() const { return serials.front(); }
            void clear() { serials.clear(); }
            // Room for every instance, grown as a new instance is made, so freeing one never allocates.
            void reserve(std::size_t instances) {
                if (instances > serials.capacity()) serials.reserve(std::max(instances, serials.capacity() * 2));
            }

        private:
            std::vector<std::uint64_t> serials;
        };
        // Serials of the free instances: the first is the one to reuse, found without a walk.
        SortedSerials freeInstances;
        std::uint64_t nextSerial = 0;
        // Instances destroyed by others since the pool was last emptied; they still make it non-empty.
        std::size_t lostInstances = 0;
        // Counts load starts, so a completion for an earlier load is recognised.
        std::uint64_t loadGeneration = 0;
    };

    // Set to the component when it is created.
    static inline Ref<PoolingManager> instance;
    // One pool per path ever requested, until emptied with Nuke.
    std::map<std::string, std::shared_ptr<ManagedObjectPool>, std::less<>> objectPools;

    // Hands the request to the instance's CreateAsset; an empty request without a pool.
    static Request Create(std::string_view path, Vector3 position, Quaternion rotation, Callback callback);
    // The synchronous form: returns no instance and does nothing.
    static GameObject* Create(std::string_view path, Vector3 position, Quaternion rotation);
    // Makes the path's pool when needed and asks it for an instance. A request without a path does
    // nothing and calls no callback.
    Request CreateAsset(std::string_view path, Vector3 position, Quaternion rotation, Callback callback);

    // Nothing for no object; with andDestroy destroys it outright (for objects the pool did not make),
    // otherwise deactivates it, which frees it for reuse.
    static void Recycle(GameObject* object, bool andDestroy = false);
    // Destroys one instance through the pool of the path (the template stays loaded). Nothing for no
    // instance, a path without a pool, or an instance the pool did not make.
    void DestroyAsset(GameObject* instance, std::string_view path);

    // The instance's NukeAll.
    static void Nuke();
    // Instances the pool has made and still holds, live or free, over all paths; 0 without a pool.
    static std::size_t TotalInstances();
    // Empties every pool, releases every template still loaded, then forgets all pools.
    void NukeAll();
    // The instance's NukeSpecificPool.
    static void NukeSpecific(std::string_view text);
    // Empties every pool whose path contains the text (exact, case-sensitive); the pools stay.
    void NukeSpecificPool(std::string_view text);

    // Obstacle model request: marks the cell for a middle-lane collectable where the type blocks the
    // side lanes, then creates the type's model at the origin. Cell is the course cell type (its
    // cellSubTheme and resetCollectablePosX); pass nullptr for a course without cells.
    template <typename Cell>
    static Request CreateMeshForObstacleType(HXObstacleType type, Cell* cell, Callback callback) {
        if (cell && MarksCellForMiddleLane(type, cell->cellSubTheme)) cell->resetCollectablePosX = true;
        return CreateMeshForObstacleType(type, nullptr, std::move(callback));
    }
    static Request CreateMeshForObstacleType(HXObstacleType type, std::nullptr_t, Callback callback);
    // Whether an obstacle of the type on a cell of the sub-theme sends the cell's next collectable to
    // the middle lane.
    static bool MarksCellForMiddleLane(HXObstacleType type, enCellSubTheme subTheme);

    // The pool of the path, or null.
    ManagedObjectPool* FindPool(std::string_view path) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class PoolMember;

    void InstantiateAsset(const std::shared_ptr<ManagedObjectPool>& pool, WaitingAsset waiting);
    void StartLoad(const std::shared_ptr<ManagedObjectPool>& pool);
    void AssetLoadingComplete(const std::shared_ptr<ManagedObjectPool>& pool, AssetHandle& handle);
    void InstantiateNow(const std::shared_ptr<ManagedObjectPool>& pool, WaitingAsset& waiting);
    void EmptyPool(ManagedObjectPool& pool);
    static void DropDisowned(ManagedObjectPool& pool);
    static void ReleaseTemplate(ManagedObjectPool& pool);
};
