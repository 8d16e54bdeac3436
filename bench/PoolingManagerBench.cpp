#include <benchmark/benchmark.h>

#include <vector>

#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "runner/PoolingManager.h"

namespace {
// One recycle and one request against a pool holding N instances of one address, all busy but the one
// just recycled (the worst case for a free-instance search that walks the instances).
void BM_PoolReuse(benchmark::State& state) {
    Engine engine;
    Assets::SetManifest(AssetManifest::Parse(R"({"assets": {"Env/Bench/Tile": {"shape": "box"}}})"));
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(1.0f / 60);
    GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
    Assets::SetLoadLatencyFrames(0);
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        PoolingManager::Create("Env/Bench/Tile", Vector3::zero(), Quaternion::identity(),
                               [&](GameObject& go) { made.push_back(&go); });
    }
    GameObject* last = made.back();
    GameObject* got = nullptr;
    for (auto _ : state) {
        PoolingManager::Recycle(last);
        PoolingManager::Create("Env/Bench/Tile", Vector3(1, 0, 0), Quaternion::identity(),
                               [&](GameObject& go) { got = &go; });
        benchmark::DoNotOptimize(got);
    }
    if (got != last) state.SkipWithError("the recycled instance was not reused");
    Assets::ResetForTests();
}
BENCHMARK(BM_PoolReuse)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kNanosecond);

// For comparison: finding that instance by walking the instances in creation order, as a pool without
// a free set must.
void BM_PoolFirstFreeByWalk(benchmark::State& state) {
    Engine engine;
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(1.0f / 60);
    GameObject* root = GameObject::Create("PoolingManager");
    std::vector<GameObject*> made;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) made.push_back(GameObject::Create("Tile", root));
    made.back()->SetActive(false);
    for (auto _ : state) {
        GameObject* found = nullptr;
        for (GameObject* go : made) {
            if (!go->activeInHierarchy()) {
                found = go;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PoolFirstFreeByWalk)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kNanosecond);
}  // namespace
