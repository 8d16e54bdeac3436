#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/AssetHandle.h"
#include "engine/AssetManifest.h"

// Asset loads by address from the manifest ("assets.json" in the data folder of TextResources, read
// on first use). Main thread only.
class Assets {
public:
    using Callback = std::function<void(AssetHandle&)>;

    // Starts a load. It completes at the start of the next Engine::Step (main-thread queue), never
    // inside this call: the handle is filled and then the callback runs. An address missing from the
    // manifest completes failed with an error naming it. The prefab's instances are named after the
    // address's last segment ("Course/Coin" -> "Coin"). Without an engine the handle is failed at once
    // (logged) and the callback never runs.
    static std::shared_ptr<AssetHandle> LoadAsync(std::string_view address, Callback callback = {});

    static const AssetManifest& Manifest();
    // Replaces the manifest (tests, tools); ReloadManifest reads the file again.
    static void SetManifest(AssetManifest manifest);
    static void ReloadManifest();

    // Forgets the manifest; the next use reads the file.
    static void ResetForTests();
};
