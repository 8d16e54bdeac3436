/*
 * Hands out scene objects per asset path, loading each path's template on first use and reusing
 * inactive instances before cloning new ones. CreateAsset finds or makes the pool, and
 * InstantiateAsset either serves the request at once or queues it until AssetLoadingComplete runs
 * the queue through InstantiateNow. A PoolMember on each instance reports enabling, disabling and
 * destruction back to its pool, so the free set follows the scene without a separate return call.
 * Callbacks can re-enter the manager at any point where they run, so state is brought up to date
 * before they are called.
 */
#include "runner/PoolingManager.h"

#include <algorithm>
#include <array>

#include "core/GameConstants.h"
#include "core/KVDebug.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

// Rides on every instance the pool makes: its enable and disable follow the instance's active-in-
// hierarchy state, which keeps the pool's free set current without walking the instances.
class PoolingManager::PoolMember : public Component {
public:
    // Weak, so an instance that outlives its pool finds nothing here and its events are ignored.
    std::weak_ptr<ManagedObjectPool> pool;
    std::uint64_t serial = 0;
    // Set when the pool itself destroys the instance.
    bool released = false;

protected:
    void OnEnable() override {
        if (auto owner = pool.lock()) owner->freeInstances.erase(serial);
    }
    void OnDisable() override {
        if (released) return;
        auto owner = pool.lock();
        // The check keeps the free set a subset of the instances: a serial already taken off the
        // books cannot come back as reusable.
        if (owner && owner->instances.contains(serial)) owner->freeInstances.insert(serial);
    }
    void OnDestroy() override {
        if (released) return;
        auto owner = pool.lock();
        if (!owner) return;
        owner->freeInstances.erase(serial);
        // Only an entry still on the books counts as lost. If the last instance is destroyed
        // elsewhere, the map is empty but the count is 1, so EmptyPool still releases the
        // template.
        if (owner->instances.erase(serial) > 0) ++owner->lostInstances;
    }
};

void PoolingManager::ManagedObjectPool::SortedSerials::insert(std::uint64_t serial) {
    // Instances are mostly freed in the order they were made: the end is the usual place.
    auto it = serials.empty() || serials.back() < serial ? serials.end() : std::lower_bound(serials.begin(), serials.end(), serial);
    // A serial already present is left alone, so freeing twice has no effect. With 3 and 7 stored,
    // 9 goes straight to the end while 5 is searched for and placed before 7.
    if (it != serials.end() && *it == serial) return;
    serials.insert(it, serial);
}

void PoolingManager::ManagedObjectPool::SortedSerials::erase(std::uint64_t serial) {
    auto it = std::lower_bound(serials.begin(), serials.end(), serial);
    // An absent serial is ignored, which lets OnEnable call this without knowing whether the
    // instance was free.
    if (it != serials.end() && *it == serial) serials.erase(it);
}

void PoolingManager::Request::Disown() const {
    // Only the shared flag changes; the queued entry stays until DropDisowned removes it or
    // InstantiateNow skips it. Once the request is served this no longer matters to its instance.
    if (state) state->disowned = true;
}

bool PoolingManager::Request::IsPending() const { return state && !state->disowned && !state->served; }

std::vector<GameObject*> PoolingManager::ManagedObjectPool::loadedObjects() const {
    std::vector<GameObject*> out;
    out.reserve(instances.size());
    for (const auto& [serial, ref] : instances) {
        if (GameObject* go = ref.Get()) out.push_back(go);
    }
    return out;
}

void PoolingManager::Awake() { instance = this; }

void PoolingManager::OnDestroy() {
    // The instances go down with this object; the templates are given back to the loader.
    for (auto& [path, pool] : objectPools) ReleaseTemplate(*pool);
    // With the pools gone, a load that finishes later finds its weak pointer expired and releases
    // its own template.
    objectPools.clear();
}

PoolingManager::Request PoolingManager::Create(std::string_view path, Vector3 position, Quaternion rotation,
                                               Callback callback) {
    PoolingManager* pool = instance.Get();
    if (!pool) return {};
    return pool->CreateAsset(path, position, rotation, std::move(callback));
}

GameObject* PoolingManager::Create(std::string_view, Vector3, Quaternion) { return nullptr; }

PoolingManager::Request PoolingManager::CreateAsset(std::string_view path, Vector3 position, Quaternion rotation,
                                                    Callback callback) {
    if (path.empty()) return {};
    auto it = objectPools.find(path);
    if (it == objectPools.end()) {
        // The lookup above works on the view directly; a string is built only when the path is
        // new.
        it = objectPools.emplace(std::string(path), std::make_shared<ManagedObjectPool>(std::string(path))).first;
    }
    Request request;
    request.state = std::make_shared<Request::State>();
    // Own share of the pool: a callback run inside the call below may forget all pools, and this
    // one must last until it returns.
    std::shared_ptr<ManagedObjectPool> pool = it->second;
    InstantiateAsset(pool, WaitingAsset{position, rotation, std::move(callback), request.state});
    return request;
}

void PoolingManager::InstantiateAsset(const std::shared_ptr<ManagedObjectPool>& pool, WaitingAsset waiting) {
    switch (pool->LoadingStage) {
        case AssetLoadingStage::Loading:
            pool->onLoadList.push_back(std::move(waiting));
            break;
        case AssetLoadingStage::Loaded:
            InstantiateNow(pool, waiting);
            break;
        case AssetLoadingStage::NotLoaded:
            // Requests left by a failed load are served first; those disowned meanwhile are dropped.
            DropDisowned(*pool);
            // Queued before the load starts, because the load may complete inside StartLoad and
            // would then miss this request.
            pool->onLoadList.push_back(std::move(waiting));
            StartLoad(pool);
            break;
    }
}

void PoolingManager::StartLoad(const std::shared_ptr<ManagedObjectPool>& pool) {
    pool->LoadingStage = AssetLoadingStage::Loading;
    // Stage and generation are set before LoadAsync, as a completion inside that call already
    // checks both. A completion carrying 1 while the counter stands at 2 is turned away.
    const std::uint64_t generation = ++pool->loadGeneration;
    std::weak_ptr<ManagedObjectPool> weakPool = pool;
    Ref<PoolingManager> self = this;
    // The completion may run inside this call when the loader already holds the template.
    Assets::LoadAsync(pool->reference, [weakPool, self, generation](AssetHandle& handle) {
        std::shared_ptr<ManagedObjectPool> owner = weakPool.lock();
        PoolingManager* manager = self.Get();
        bool current = owner && manager && owner->loadGeneration == generation &&
                       owner->LoadingStage == AssetLoadingStage::Loading;
        if (!current) {
            // The pool was forgotten or emptied while loading: nobody owns this template.
            if (handle.succeeded()) Assets::Release(handle.address());
            return;
        }
        manager->AssetLoadingComplete(owner, handle);
    });
}

void PoolingManager::AssetLoadingComplete(const std::shared_ptr<ManagedObjectPool>& pool, AssetHandle& handle) {
    if (!handle.succeeded()) {
        // Back to NotLoaded so that the next request for the path tries again; the requests
        // already queued wait for that attempt and are marked as having seen a failure.
        pool->LoadingStage = AssetLoadingStage::NotLoaded;
        KVDebug::LogError("Something went wrong loading addressable asset \"" + pool->reference + "\"");
        DropDisowned(*pool);
        for (WaitingAsset& waiting : pool->onLoadList) {
            if (waiting.request) waiting.request->loadFailed = true;
        }
        return;
    }
    auto loaded = std::make_shared<AssetHandle>(handle);
    ReleaseTemplate(*pool);  // a pool only ever holds one load
    pool->loadedTemplate = std::move(loaded);
    // Set before the queue is served, so a callback that asks for the same path gets its instance
    // at once instead of joining a queue that no load will serve.
    pool->LoadingStage = AssetLoadingStage::Loaded;
    // Callbacks may request, recycle or empty pools: serve a snapshot of the queue.
    std::vector<WaitingAsset> waiting;
    waiting.swap(pool->onLoadList);
    for (WaitingAsset& request : waiting) InstantiateNow(pool, request);
}

void PoolingManager::InstantiateNow(const std::shared_ptr<ManagedObjectPool>& shared, WaitingAsset& waiting) {
    ManagedObjectPool& pool = *shared;
    if (waiting.request) {
        if (waiting.request->disowned || waiting.request->served) return;
        // Marked before the checks below, so a request gets one attempt at most, even if that
        // attempt yields no instance.
        waiting.request->served = true;
    }
    // An earlier callback from the same queue may have emptied the pool; the remaining requests
    // then end here without a call.
    if (pool.reference.empty() || !pool.loadedTemplate || !instance.Get()) return;

    GameObject* placed = nullptr;
    while (!pool.freeInstances.empty() && !placed) {
        std::uint64_t serial = pool.freeInstances.front();
        auto it = pool.instances.find(serial);
        // Drops entries whose object no longer exists and tries the next lowest serial, until a
        // live one turns up or the free set is empty.
        if (it == pool.instances.end() || !it->second.Get()) {
            pool.freeInstances.erase(serial);
            if (it != pool.instances.end()) pool.instances.erase(it);
            continue;
        }
        // The serial is not removed from the free set here; activating the instance below does
        // that through PoolMember::OnEnable.
        placed = it->second.Get();
    }
    if (placed) {
        Transform& t = placed->GetTransform();
        // The pose is set before activation, so components that wake up with the instance already
        // see the new place.
        t.SetPosition(waiting.position);
        t.SetRotation(waiting.rotation);
        placed->SetActive(true);
        if (!placed->activeInHierarchy()) {
            // Free only because an inactive parent hides it: its present holder may still count on it.
            GameObject* parent = placed->GetParent();
            Log::Warning("PoolingManager: reusing an instance of \"" + pool.reference +
                         "\" that stays inactive under its parent '" + (parent ? parent->GetPath() : std::string()) +
                         "'");
        }
    } else {
        placed = GameObject::Instantiate(pool.loadedTemplate->result(), &gameObject());
        if (!placed) return;
        Transform& t = placed->GetTransform();
        t.SetPosition(waiting.position);
        t.SetRotation(waiting.rotation);
        // Serials are not restarted when the pool is emptied, so a late event from an old instance
        // cannot hit a new one.
        std::uint64_t serial = pool.nextSerial++;
        pool.instances.emplace(serial, placed);
        // Grows by at least doubling: a fifth instance with room for four asks for eight.
        pool.freeInstances.reserve(pool.instances.size());
        auto* member = placed->AddComponent<PoolMember>();
        member->pool = shared;
        member->serial = serial;
        // The member learned its pool only after AddComponent, so its own events could not record
        // this state; an instance born under an inactive parent is entered by hand.
        if (!placed->activeInHierarchy()) pool.freeInstances.insert(serial);
    }
    // Comes last, since the callback may recycle the instance or empty the pool; nothing of the
    // pool is used after it.
    if (waiting.action) waiting.action(*placed);
}

void PoolingManager::Recycle(GameObject* object, bool andDestroy) {
    if (!object) return;
    if (andDestroy) {
        // An instance of a pool destroyed this way is counted as lost by its PoolMember.
        GameObject::Destroy(object);
    } else {
        // Deactivating is the whole return: PoolMember::OnDisable puts the serial into the free
        // set.
        object->SetActive(false);
    }
}

void PoolingManager::DestroyAsset(GameObject* target, std::string_view path) {
    if (!target) return;
    ManagedObjectPool* pool = FindPool(path);
    if (!pool) return;
    auto* member = target->GetComponent<PoolMember>();
    // The instance must belong to the pool of this very path; with another path nothing happens.
    if (!member || member->pool.lock().get() != pool) return;
    auto it = pool->instances.find(member->serial);
    if (it == pool->instances.end()) return;
    pool->instances.erase(it);
    pool->freeInstances.erase(member->serial);
    // Set before Destroy, so the member's events neither free the instance again nor count it as
    // lost.
    member->released = true;
    GameObject::Destroy(target);
}

std::size_t PoolingManager::TotalInstances() {
    std::size_t total = 0;
    if (PoolingManager* pool = instance.Get())
        for (const auto& [path, managed] : pool->objectPools) total += managed->InstanceCount();
    return total;
}

void PoolingManager::Nuke() {
    if (PoolingManager* pool = instance.Get()) pool->NukeAll();
}

void PoolingManager::NukeAll() {
    // Pools without instances keep their templates when emptied; forgetting them releases those too.
    std::map<std::string, std::shared_ptr<ManagedObjectPool>, std::less<>> pools;
    // Swapped out first, so a request made while instances are going down builds a fresh pool
    // instead of changing the map being walked. Requests still queued vanish with their pools,
    // uncalled.
    pools.swap(objectPools);
    for (auto& [path, pool] : pools) {
        EmptyPool(*pool);
        ReleaseTemplate(*pool);
    }
}

void PoolingManager::NukeSpecific(std::string_view text) {
    if (PoolingManager* pool = instance.Get()) pool->NukeSpecificPool(text);
}

void PoolingManager::NukeSpecificPool(std::string_view text) {
    for (auto& [path, pool] : objectPools) {
        // An empty text is found in every path and so empties all pools.
        if (path.find(text) != std::string::npos) EmptyPool(*pool);
    }
}

void PoolingManager::EmptyPool(ManagedObjectPool& pool) {
    // A pool that has made nothing since it was last emptied is left as it is, including its
    // template, a running load and its queue.
    if (pool.instances.empty() && pool.lostInstances == 0) return;
    for (auto& [serial, ref] : pool.instances) {
        GameObject* go = ref.Get();
        if (!go) continue;
        // Silences the member, so destruction cannot alter the instance map during this loop.
        if (auto* member = go->GetComponent<PoolMember>()) member->released = true;
        GameObject::Destroy(go);
    }
    pool.instances.clear();
    pool.freeInstances.clear();
    pool.lostInstances = 0;
    // The next request for the path loads the template again; queued requests are kept for it.
    pool.LoadingStage = AssetLoadingStage::NotLoaded;
    ReleaseTemplate(pool);
}

void PoolingManager::DropDisowned(ManagedObjectPool& pool) {
    std::erase_if(pool.onLoadList, [](const WaitingAsset& w) { return w.request && w.request->disowned; });
}

void PoolingManager::ReleaseTemplate(ManagedObjectPool& pool) {
    // The handle doubles as the mark of an open load, so each one is released once and a second
    // call does nothing.
    if (!pool.loadedTemplate) return;
    Assets::Release(pool.reference);
    pool.loadedTemplate.reset();
}

namespace {
// The obstacle models' addresses, built once, so an obstacle request makes no string; null for a type
// outside the table.
const std::string* ObstacleMeshPath(HXObstacleType type) {
    using Paths = std::array<std::string, LevelEnum<HXObstacleType>::names.size()>;
    // Built on the first call and kept for the whole run, so the pointers returned below stay
    // valid.
    static const Paths paths = [] {
        Paths built;
        for (std::size_t i = 0; i < built.size(); ++i)
            built[i] = GameConstants::GetMeshResourcePathFromType(static_cast<HXObstacleType>(i));
        return built;
    }();
    // A negative enumerator would become a huge index and fail the bound check like any other
    // value outside the table.
    const auto at = static_cast<std::size_t>(type);
    return at < paths.size() ? &paths[at] : nullptr;
}
}  // namespace

PoolingManager::Request PoolingManager::CreateMeshForObstacleType(HXObstacleType type, std::nullptr_t,
                                                                  Callback callback) {
    if (const std::string* path = ObstacleMeshPath(type))
        return Create(*path, Vector3::zero(), Quaternion::identity(), std::move(callback));
    // A type outside the table still gets its path, built anew for this request.
    return Create(GameConstants::GetMeshResourcePathFromType(type), Vector3::zero(), Quaternion::identity(),
                  std::move(callback));
}

bool PoolingManager::MarksCellForMiddleLane(HXObstacleType type, enCellSubTheme subTheme) {
    switch (type) {
        case HXObstacleType::Park1LRampLongB:
        case HXObstacleType::Park1LRampShortB:
        case HXObstacleType::Park1LRampLongP:
        case HXObstacleType::Park1LRampShortP:
            return true;
        case HXObstacleType::Park1LSlide:
            // The slide and the platform ramp count only on one sub-theme each: Park1LSlide gives
            // true on Park2 and false on City2, while the four ramps above count everywhere.
            return subTheme == enCellSubTheme::Park2;
        case HXObstacleType::Park1LRampLongPlatformP:
            return subTheme == enCellSubTheme::City2;
        default:
            return false;
    }
}

PoolingManager::ManagedObjectPool* PoolingManager::FindPool(std::string_view path) const {
    auto it = objectPools.find(path);
    // The raw pointer is good only while the map holds the pool, so it must not be kept across
    // NukeAll.
    return it == objectPools.end() ? nullptr : it->second.get();
}
