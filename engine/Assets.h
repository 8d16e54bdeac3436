#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/AssetHandle.h"
#include "engine/AssetManifest.h"
#include "engine/TestResets.h"

class GameObject;

// Asset loads by address from the manifest ("assets.json" in the data folder of TextResources, read
// on first use, or parsed on a worker from PreloadManifest on). Main thread only.
class Assets {
public:
    using Callback = std::function<void(AssetHandle&)>;

    // Starts a load. It completes after the engine's load latency (by default at the start of the next
    // Engine::Step, through the main-thread queue; with latency 0 inside this call), and inside this
    // call whenever the engine already holds the address's template: the handle is filled and then
    // the callback runs. A successful load holds the template until Release. An address missing from
    // the manifest, or one with an injected failure, completes failed with an error naming it. The
    // prefab's instances are named after the address's last segment ("Course/Coin" -> "Coin").
    // Without an engine the handle is failed at once (logged) and the callback never runs.
    static std::shared_ptr<AssetHandle> LoadAsync(std::string_view address, Callback callback = {});
    // Builds an instance of the address's template at once (the editor's synchronous loads), under
    // `parent` or as a root of the active scene; it holds no load. Null, with a warning, when the
    // manifest lacks the address.
    static GameObject* InstantiateNow(std::string_view address, GameObject* parent = nullptr);
    // Gives back one successful load of the address; false (and nothing changes) when none is held.
    static bool Release(std::string_view address);
    // Successful loads of the address not yet released, on the current engine.
    static int HeldCount(std::string_view address);

    // Load latency in frames of the current engine (see LoadAsync); negative values count as 0.
    static void SetLoadLatencyFrames(int frames);
    static int LoadLatencyFrames();
    // The next count loads of the address on the current engine fail; 0 clears the injection.
    static void FailNextLoads(std::string_view address, int count = 1);

    // The manifest; the first call reads it, or waits for the parse PreloadManifest started.
    static const AssetManifest& Manifest();
    // Reads the file and hands its parse to a worker of the current engine, so that start-up's
    // loading frames cover it; nothing when it is loaded or on its way, or no engine runs.
    static void PreloadManifest();
    // Replaces the manifest (tests, tools); ReloadManifest reads the file again.
    static void SetManifest(AssetManifest manifest);
    static void ReloadManifest();

    // Forgets the manifest; the next use reads the file.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, Assets, &Assets::ResetForTests);
