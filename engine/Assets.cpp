#include "engine/Assets.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

namespace {
std::optional<AssetManifest>& Loaded() {
    static std::optional<AssetManifest> manifest;
    return manifest;
}
}  // namespace

const AssetManifest& Assets::Manifest() {
    auto& manifest = Loaded();
    if (!manifest) ReloadManifest();
    return *manifest;
}

void Assets::SetManifest(AssetManifest manifest) { Loaded() = std::move(manifest); }

void Assets::ReloadManifest() {
    auto text = TextResources::Load("assets.json");
    Loaded() = text ? AssetManifest::Parse(*text, "assets.json") : AssetManifest{};
}

void Assets::ResetForTests() { Loaded().reset(); }

std::shared_ptr<AssetHandle> Assets::LoadAsync(std::string_view address, Callback callback) {
    auto handle = std::make_shared<AssetHandle>(std::string(address));
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Assets: cannot load '" + handle->address() + "', no engine is running");
        handle->done = true;
        handle->errorText = "no engine is running";
        return handle;
    }
    engine->MainThread().Post([handle, callback = std::move(callback)] {
        if (auto asset = Manifest().Find(handle->address())) {
            handle->prefab = Prefab{asset->name, [asset](GameObject& go) { asset->Build(go); }};
        } else {
            handle->errorText = "unknown asset address '" + handle->address() + "'";
            Log::Warning("Assets: " + handle->errorText);
        }
        handle->done = true;
        if (callback) callback(*handle);
    });
    return handle;
}
