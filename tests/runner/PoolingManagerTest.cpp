/*
 * Drives the asset pool through its public calls on a small in-memory manifest, stepping engine
 * frames by hand so that each load completes at a known moment. A first request for a path opens a
 * pool and starts loading its template; requests made meanwhile wait in that pool's list and are
 * served in order when the load ends. After that, requests are answered inside the call, from a
 * free instance if there is one. The tests follow this cycle through recycling, emptying, failed
 * loads and withdrawn requests, comparing the pool's own records with the count of templates held
 * by the asset layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/EmptyTestScene.h"
#include "core/GameConstants.h"
#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "runner/PoolingManager.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;
using Stage = PoolingManager::AssetLoadingStage;

// The paths in the constants below must be listed here, since the pool loads its templates through
// this manifest and not from asset files.
const char* kManifest = R"({"assets": {
  "Env/PetCity1/Tile_Straight": {"shape": "box", "size": [39.99, 0.5, 39.99]},
  "Env/PetCity1/Tile_Crossroad": {"shape": "box", "size": [39.99, 0.5, 39.99]},
  "Obstacles/Hoplark/Pet_Bench": {"shape": "box"},
  "Obstacles/Hoplark/Pet_PostBox": {"shape": "box"},
  "Assets/AdressableResources/Characters/Pet/TitleAnims/Pug.prefab": {"shape": "capsule"}
}})";
// The two tile paths share the prefix "Env/" while the bench and the pug lie outside it; the
// NukeSpecific test relies on that split.
const std::string Straight = "Env/PetCity1/Tile_Straight";
const std::string Crossroad = "Env/PetCity1/Tile_Crossroad";
const std::string Bench = "Obstacles/Hoplark/Pet_Bench";
const std::string Pug = "Assets/AdressableResources/Characters/Pet/TitleAnims/Pug.prefab";

// Gives each test a fresh engine, an empty scene and one pool manager. No latency is set here, so
// a load takes the default single frame unless a test changes it.
class PoolingManagerTest : public ::testing::Test {
protected:
    // The manifest goes in before anything can request a path. Adding the component is what sets
    // PoolingManager::instance, which the static calls depend on; if an assertion here fails, the
    // test body is not run.
    void SetUp() override {
        Assets::SetManifest(AssetManifest::Parse(kManifest));
        ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        ASSERT_TRUE(PoolingManager::instance);
    }
    // Manifest, latency and forced failures are static state that would otherwise leak into the
    // next test. TearDown runs before the fixture's members are destroyed, so the engine still
    // exists at this point.
    void TearDown() override { Assets::ResetForTests(); }

    PoolingManager& Pool() { return *PoolingManager::instance; }
    // Gives null for a path that has no pool, which is different from a pool that exists but is
    // emptied or not loaded.
    PoolingManager::ManagedObjectPool* PoolOf(const std::string& path) { return Pool().FindPool(path); }
    // Requests the path at (x, 0, 0); the instance lands in got.
    PoolingManager::Request Ask(const std::string& path, float x, std::vector<GameObject*>& got) {
        // The callback holds got by reference, so the vector must outlive a request that is still
        // waiting. Ignoring the returned Request does not withdraw it; that takes a call to
        // Disown.
        return PoolingManager::Create(path, {x, 0, 0}, Quaternion::identity(),
                                      [&got](GameObject& go) { got.push_back(&go); });
    }
    // Brings the path's template in with n instances, all active.
    std::vector<GameObject*> Loaded(const std::string& path, int n) {
        std::vector<GameObject*> got;
        // All n requests are made before any frame runs, so on a new path they share one load. The
        // x positions run from 0 to n - 1 in request order.
        for (int i = 0; i < n; ++i) Ask(path, static_cast<float>(i), got);
        engine.RunUntil([&] { return got.size() == static_cast<std::size_t>(n); }, 10, Frame);
        return got;
    }

    Engine engine;
};

// Repeats the same three requests with the template arriving at once, after one frame and after
// two. With latency 2, the loop sees an empty result before each of its two steps, and the second
// step delivers all three.
TEST_F(PoolingManagerTest, ThreeRequestsStartOneLoadAndAreServedInOrderAfterTheLatency) {
    for (int latency : {0, 1, 2}) {
        SCOPED_TRACE(latency);
        // The previous pass left the path loaded with instances. Without forgetting that pool, the
        // next requests would be served at once and the latency would not be exercised.
        PoolingManager::Nuke();
        Assets::SetLoadLatencyFrames(latency);
        std::vector<GameObject*> got;
        for (float x : {1.0f, 2.0f, 3.0f}) Ask(Straight, x, got);
        ASSERT_NE(PoolOf(Straight), nullptr);
        // With no latency the load finishes inside the first Ask, so the template is already held
        // here; otherwise nothing is held until the load completes.
        EXPECT_EQ(Assets::HeldCount(Straight), latency == 0 ? 1 : 0);
        for (int frame = 0; frame < latency; ++frame) {
            EXPECT_TRUE(got.empty()) << "frame " << frame;
            EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::Loading);
            engine.Step(Frame);
        }
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(Assets::HeldCount(Straight), 1);  // one load for the three
        EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::Loaded);
        // Callback order and creation order must agree: the pool's list holds the same pointers in
        // the same sequence as got.
        EXPECT_EQ(PoolOf(Straight)->loadedObjects(), got);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->GetTransform().GetPosition(), Vector3(static_cast<float>(i + 1), 0, 0));
            EXPECT_EQ(got[i]->GetParent(), &Pool().gameObject());
            EXPECT_TRUE(got[i]->activeInHierarchy());
        }
    }
}

TEST_F(PoolingManagerTest, LoadedPathServesInsideTheCallAndReusesTheFirstFreeInCreationOrder) {
    std::vector<GameObject*> made = Loaded(Straight, 3);
    ASSERT_EQ(made.size(), 3u);

    std::vector<GameObject*> got;
    Ask(Straight, 9, got);  // all three busy: a fourth is made now
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(PoolOf(Straight)->InstanceCount(), 4u);

    // Freed in the reverse of creation order on purpose. A pool that reused the last or first
    // freed instance would hand out made[2] first and fail the check below.
    PoolingManager::Recycle(made[2]);
    PoolingManager::Recycle(made[0]);
    EXPECT_EQ(PoolOf(Straight)->FreeCount(), 2u);
    got.clear();
    Ask(Straight, 20, got);
    Ask(Straight, 30, got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], made[0]);  // the older free instance first, whatever order they were freed in
    EXPECT_EQ(got[1], made[2]);
    EXPECT_EQ(made[0]->GetTransform().GetPosition(), Vector3(20, 0, 0));
    EXPECT_TRUE(made[0]->activeSelf());
    EXPECT_EQ(PoolOf(Straight)->InstanceCount(), 4u);
    EXPECT_EQ(PoolOf(Straight)->FreeCount(), 0u);

    // No callback: still placed and activated.
    PoolingManager::Recycle(made[1]);
    PoolingManager::Create(Straight, {5, 0, 0}, Quaternion::identity(), {});
    EXPECT_TRUE(made[1]->activeSelf());
    EXPECT_EQ(made[1]->GetTransform().GetPosition(), Vector3(5, 0, 0));
}

// An instance counts as free when it is inactive in the hierarchy, even if its own active flag is
// still set. Hiding a parent screen therefore offers its models for reuse, and the reused one
// stays invisible because the pool activates the instance but not its parent.
TEST_F(PoolingManagerTest, InstanceUnderAnInactiveParentCountsAsFreeAndItsReuseIsReported) {
    std::vector<GameObject*> made = Loaded(Pug, 1);
    GameObject* screen = GameObject::Create("Carousel");
    made[0]->SetParent(screen);
    screen->SetActive(false);
    EXPECT_EQ(PoolOf(Pug)->FreeCount(), 1u);

    LogCapture log;
    std::vector<GameObject*> got;
    Ask(Pug, 0, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], made[0]);
    EXPECT_EQ(got[0]->GetParent(), screen);  // the parent is not reset
    EXPECT_TRUE(log.Contains("stays inactive under its parent 'Carousel'"));

    // Nothing touches the pool here, yet the free count drops from 1 to 0: it follows the
    // hierarchy's current state and is not a stored number.
    screen->SetActive(true);
    EXPECT_EQ(PoolOf(Pug)->FreeCount(), 0u);
}

// Sets up one pool for each outcome: a matching pool with instances, a matching pool without any,
// and two that do not match the prefix. The first alone is emptied and gives its template back.
TEST_F(PoolingManagerTest, NukeSpecificEmptiesOnlyMatchingPoolsWithInstances) {
    std::vector<GameObject*> tiles = Loaded(Straight, 2);
    std::vector<GameObject*> crossroad = Loaded(Crossroad, 1);
    Pool().DestroyAsset(crossroad[0], Crossroad);  // Loaded with no instance left
    std::vector<GameObject*> bench = Loaded(Bench, 1);
    std::vector<GameObject*> pug = Loaded(Pug, 1);
    // A Ref turns false once its object is destroyed, so survival can be checked after the step;
    // the raw pointers in the vectors cannot tell.
    Ref<GameObject> tile = tiles[0], benchRef = bench[0], pugRef = pug[0];

    PoolingManager::NukeSpecific("Env/");
    engine.Step(Frame);
    EXPECT_FALSE(tile);
    EXPECT_TRUE(benchRef);
    EXPECT_TRUE(pugRef);
    ASSERT_NE(PoolOf(Straight), nullptr);  // emptied pools stay in the map
    EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::NotLoaded);
    EXPECT_EQ(PoolOf(Straight)->InstanceCount(), 0u);
    EXPECT_EQ(Assets::HeldCount(Straight), 0);
    EXPECT_EQ(PoolOf(Crossroad)->LoadingStage, Stage::Loaded);  // had no instance: untouched
    EXPECT_EQ(Assets::HeldCount(Crossroad), 1);
    EXPECT_EQ(PoolOf(Bench)->LoadingStage, Stage::Loaded);
    EXPECT_EQ(Assets::HeldCount(Bench), 1);

    // The next tile request loads the template again.
    std::vector<GameObject*> got;
    Ask(Straight, 0, got);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::Loading);
    // The emptied pool went through Loading again, so the instance arrives after the one-frame
    // default latency and not inside the call.
    engine.Step(Frame);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(Assets::HeldCount(Straight), 1);
}

// Unlike NukeSpecific, which skips a pool without instances and leaves its template held, Nuke
// releases that template too and removes the pools from the map.
TEST_F(PoolingManagerTest, NukeForgetsEveryPoolAndReleasesEveryTemplate) {
    std::vector<GameObject*> tiles = Loaded(Straight, 1);
    std::vector<GameObject*> bench = Loaded(Bench, 1);
    // Destroying the last instance leaves the pool Loaded with its template still held, which is
    // the state Nuke has to clean up here.
    Pool().DestroyAsset(bench[0], Bench);
    ASSERT_EQ(PoolOf(Bench)->LoadingStage, Stage::Loaded);
    Ref<GameObject> tile = tiles[0];

    PoolingManager::Nuke();
    engine.Step(Frame);
    EXPECT_TRUE(Pool().objectPools.empty());
    EXPECT_FALSE(tile);
    EXPECT_EQ(Assets::HeldCount(Straight), 0);
    EXPECT_EQ(Assets::HeldCount(Bench), 0);  // a pool without instances gives its template back too

    std::vector<GameObject*> got;
    Ask(Bench, 0, got);
    EXPECT_EQ(PoolOf(Bench)->LoadingStage, Stage::Loading);  // a fresh pool, loading again
}

// A failed load returns the pool to NotLoaded but keeps the waiting requests. Nothing retries by
// itself; the next request for the path starts a new load, which serves the old requests first.
TEST_F(PoolingManagerTest, FailedLoadKeepsItsRequestsForTheNextLoad) {
    Assets::SetLoadLatencyFrames(2);
    Assets::FailNextLoads(Straight);
    std::vector<GameObject*> got;
    Ask(Straight, 1, got);
    Ask(Straight, 2, got);
    engine.Run(2, Frame);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::NotLoaded);
    EXPECT_EQ(PoolOf(Straight)->onLoadList.size(), 2u);
    EXPECT_EQ(Assets::HeldCount(Straight), 0);

    // This third request joins the two left over, so the successful load makes instances at x = 1,
    // 2 and 3 in that order.
    Ask(Straight, 3, got);
    EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::Loading);
    engine.Run(2, Frame);
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i]->GetTransform().GetPosition().x, static_cast<float>(i + 1));
    }
    EXPECT_TRUE(PoolOf(Straight)->onLoadList.empty());
}

// A request can be withdrawn at two moments, and both are covered: between loads, when the next
// request drops it from the list, and during a load, when completion passes over it.
TEST_F(PoolingManagerTest, DisownedRequestsMakeNothingEvenAfterAFailedLoad) {
    Assets::FailNextLoads(Straight);
    std::vector<GameObject*> got;
    PoolingManager::Request released = Ask(Straight, 1, got);
    PoolingManager::Request kept = Ask(Straight, 2, got);
    EXPECT_TRUE(released.IsPending());
    engine.Step(Frame);  // fails
    released.Disown();
    EXPECT_FALSE(released.IsPending());
    EXPECT_TRUE(kept.IsPending());

    // The list held the requests for x = 1 and x = 2. Adding this one removes the withdrawn x = 1,
    // leaving 2 and 3, hence a size of two.
    PoolingManager::Request late = Ask(Straight, 3, got);
    EXPECT_EQ(PoolOf(Straight)->onLoadList.size(), 2u);  // the disowned one is dropped
    late.Disown();  // its requester goes away while the load runs
    engine.Step(Frame);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->GetTransform().GetPosition().x, 2.0f);
    EXPECT_FALSE(kept.IsPending());
    EXPECT_EQ(PoolOf(Straight)->InstanceCount(), 1u);  // nothing made for nobody
}

// The load cannot be called back once started, so its completion finds no pool waiting. It must
// then release the template and make no instance, or the template would stay held with no owner.
TEST_F(PoolingManagerTest, CompletionAfterThePoolWasForgottenReleasesItsTemplate) {
    std::vector<GameObject*> got;
    Ask(Straight, 0, got);
    PoolingManager::Nuke();
    engine.Run(2, Frame);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(Assets::HeldCount(Straight), 0);
    EXPECT_EQ(Pool().gameObject().ChildCount(), 0u);
}

TEST_F(PoolingManagerTest, DestroyAssetAndRecycleIgnoreWhatIsNotTheirs) {
    std::vector<GameObject*> tiles = Loaded(Straight, 2);
    Ref<GameObject> first = tiles[0], second = tiles[1];
    Pool().DestroyAsset(nullptr, Straight);
    Pool().DestroyAsset(tiles[0], "Env/Unknown");
    Pool().DestroyAsset(tiles[0], Bench);  // a path with no pool
    // Now the bench path has a pool, so the next call gets past the path lookup and is refused
    // because that pool does not own the tile.
    Loaded(Bench, 1);
    Pool().DestroyAsset(tiles[0], Bench);  // another pool's instance
    engine.Step(Frame);
    EXPECT_TRUE(first);
    EXPECT_EQ(PoolOf(Straight)->InstanceCount(), 2u);

    Pool().DestroyAsset(tiles[0], Straight);
    engine.Step(Frame);
    EXPECT_FALSE(first);
    EXPECT_EQ(PoolOf(Straight)->loadedObjects(), std::vector<GameObject*>{second.Get()});
    EXPECT_EQ(PoolOf(Straight)->LoadingStage, Stage::Loaded);

    PoolingManager::Recycle(nullptr);
    GameObject* shadow = GameObject::Create("Shadow");
    Ref<GameObject> shadowRef = shadow;
    // With true as second argument the object is destroyed; without it, as on the next line, it is
    // only deactivated and kept for reuse.
    PoolingManager::Recycle(shadow, true);
    PoolingManager::Recycle(second.Get());
    engine.Step(Frame);
    EXPECT_FALSE(shadowRef);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->activeSelf());
}

// Covers the requests that must leave no trace: an empty path, a path not yet loaded when asked
// for without a callback, and any path after the manager is gone. The call without a callback
// argument returns null and does not even open a pool.
TEST_F(PoolingManagerTest, RequestsWithoutPathOrPoolDoNothing) {
    bool called = false;
    PoolingManager::Request none =
        PoolingManager::Create("", Vector3::zero(), Quaternion::identity(), [&](GameObject&) { called = true; });
    EXPECT_FALSE(none.IsPending());
    EXPECT_TRUE(Pool().objectPools.empty());
    EXPECT_EQ(PoolingManager::Create(Straight, Vector3::zero(), Quaternion::identity()), nullptr);
    EXPECT_TRUE(Pool().objectPools.empty());

    GameObject::Destroy(&Pool().gameObject());
    engine.Step(Frame);
    none = PoolingManager::Create(Straight, Vector3::zero(), Quaternion::identity(), [&](GameObject&) { called = true; });
    engine.Step(Frame);
    EXPECT_FALSE(none.IsPending());
    EXPECT_FALSE(called);
}

TEST_F(PoolingManagerTest, ObstacleModelMarksOnlyCellsWhoseSideLanesItBlocks) {
    // Carries just the two members the call uses. A cell type local to this test can be passed
    // because the function accepts any type that has them.
    struct FakeCell {
        enCellSubTheme cellSubTheme = enCellSubTheme::Default;
        bool resetCollectablePosX = false;
    };
    struct Case {
        HXObstacleType type;
        enCellSubTheme subTheme;
        bool marks;
    };
    // The result depends on type and sub-theme together: the slide marks its cell in Park2 but not
    // in Park1, and the long platform P marks in City2 but not in Park2.
    const Case cases[] = {
        {HXObstacleType::Park1LRampLongB, enCellSubTheme::City1, true},
        {HXObstacleType::Park1LRampShortB, enCellSubTheme::Park1, true},
        {HXObstacleType::Park1LRampLongP, enCellSubTheme::Park2, true},
        {HXObstacleType::Park1LRampShortP, enCellSubTheme::Default, true},
        {HXObstacleType::Park1LSlide, enCellSubTheme::Park2, true},
        {HXObstacleType::Park1LSlide, enCellSubTheme::Park1, false},
        {HXObstacleType::Park1LRampLongPlatformP, enCellSubTheme::City2, true},
        {HXObstacleType::Park1LRampLongPlatformP, enCellSubTheme::Park2, false},
        {HXObstacleType::Park1LRampLongPlatformB, enCellSubTheme::City2, false},
        {HXObstacleType::City2LBench, enCellSubTheme::City2, false},
    };
    for (const Case& c : cases) {
        // The flag starts false for each case, so a true value can only come from the call.
        FakeCell cell{c.subTheme};
        PoolingManager::CreateMeshForObstacleType(c.type, &cell, {});
        EXPECT_EQ(cell.resetCollectablePosX, c.marks) << static_cast<int>(c.type);
    }
    std::vector<GameObject*> got;
    // A null cell is accepted: there is nothing to mark, but the model is still requested, which
    // shows as a pool under the path derived from the type.
    PoolingManager::CreateMeshForObstacleType(HXObstacleType::City2LBench, nullptr,
                                              [&](GameObject& go) { got.push_back(&go); });
    ASSERT_NE(PoolOf(GameConstants::GetMeshResourcePathFromType(HXObstacleType::City2LBench)), nullptr);
}
}  // namespace
