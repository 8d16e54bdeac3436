/*
 * Times a frame in which many animated models play at once beside a set of virtual cameras. The
 * model is looked up in the test asset manifest and turned into one prefab, which is instantiated
 * as often as the argument asks; the loop then steps the engine and at intervals makes every pet
 * change clip together.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/Animation.h"
#include "engine/AssetManifest.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/VirtualCamera.h"
#include "engine/VirtualCameraBlender.h"
#include "tests/support/TestDataDir.h"

namespace {
// One frame with N shipped pet models running and cross-fading between clips, three virtual cameras
// and a blender on the rendering camera.
void BM_PetAnimationFrame(benchmark::State& state) {
    Engine engine;
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(1.0f / 60);
    std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AssetManifest manifest = AssetManifest::Parse(text.str());
    auto asset = manifest.Find("Assets/AdressableResources/Characters/Pet/InGame/Labrador.prefab");
    if (!asset) {
        state.SkipWithError("no pet model");
        return;
    }
    Prefab prefab = asset->MakePrefab("Pet");
    std::vector<Animation*> pets;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) pets.push_back(GameObject::Instantiate(prefab)->GetComponentInChildren<Animation>());
    GameObject* rendering = GameObject::Create("Main Camera");
    rendering->AddComponent<Camera>();
    rendering->AddComponent<VirtualCameraBlender>();
    for (int i = 0; i < 3; ++i) GameObject::Create("View")->AddComponent<VirtualCamera>()->SetPriority(i);
    // One untimed step with everything in place, so first-frame work stays out of the measurement.
    engine.Step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Every 30th frame, half a second at this step, switches the clip: frame 30 fades to turn
        // left, 60 to run, 90 to turn left.
        if (++frame % 30 == 0) {
            for (Animation* a : pets) a->CrossFade(frame % 60 == 0 ? "run" : "turn left", 0.1f);
        }
        engine.Step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PetAnimationFrame)->Arg(25)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
