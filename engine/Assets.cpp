/*
 * Hands out prefabs by address, drawing on one process-wide manifest and the current engine's
 * cache of held templates. LoadAsync creates a handle, then either finishes inside the call or
 * queues a countdown on the main-thread queue; both routes end in Complete, which fills the handle
 * and runs the callback. Manifest() supplies the addresses from a stored value, a worker's parse
 * it waits for, or a fresh read of the file. InstantiateNow goes straight to the manifest and
 * leaves the cache alone.
 */
#include "engine/Assets.h"

#include <future>
#include <optional>
#include <string>

#include "engine/AssetCache.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tasks.h"
#include "engine/TextResources.h"

namespace {
// Empty until a manifest is set or read. A stored manifest, even one without assets, stops
// Manifest() from reading the file again.
std::optional<AssetManifest>& Loaded() {
    static std::optional<AssetManifest> manifest;
    return manifest;
}

// The manifest a worker is parsing (PreloadManifest), taken by the first Manifest().
std::future<AssetManifest>& Parsing() {
    static std::future<AssetManifest> parsing;
    return parsing;
}

// errorText and prefab are the handle's own fields, passed in by LoadAsync, so the handle is
// complete before the callback sees it.
void Complete(Engine& engine, const std::shared_ptr<AssetHandle>& handle, const Assets::Callback& callback,
              std::string& errorText, Prefab& prefab) {
    AssetCache& cache = engine.LoadedAssets();
    const std::string& address = handle->address();
    // Checked first, so an injected failure also hits an address that is already held, and the
    // failed load adds no hold.
    if (cache.TakeFailure(address)) {
        errorText = "load of '" + address + "' failed (injected failure)";
        Log::Warning("Assets: " + errorText);
    } else if (const Prefab* held = cache.Held(address)) {
        // A held template wins over the manifest, so replacing the manifest does not change it. It
        // is held once more because every successful load is given back by its own Release.
        prefab = *held;
        cache.Hold(address, prefab);
    } else if (auto asset = Assets::Manifest().Find(address)) {
        // The builder shares ownership of the asset, so the prefab still works after the manifest
        // it came from is replaced.
        prefab = Prefab{asset->name, [asset](GameObject& go) { asset->Build(go); }};
        cache.Hold(address, prefab);
    } else {
        errorText = "unknown asset address '" + address + "'";
        Log::Warning("Assets: " + errorText);
    }
    if (callback) callback(*handle);
}
}  // namespace

GameObject* Assets::InstantiateNow(std::string_view address, GameObject* parent) {
    std::shared_ptr<const AssetTemplate> asset = Manifest().Find(address);
    if (!asset) {
        Log::Warning("Assets: unknown asset address '" + std::string(address) + "'");
        return nullptr;
    }
    return GameObject::Instantiate(Prefab{asset->name, [asset](GameObject& go) { asset->Build(go); }}, parent);
}

const AssetManifest& Assets::Manifest() {
    auto& manifest = Loaded();
    if (!manifest) {
        // Moving the future out leaves Parsing() invalid, so a parse is taken at most once.
        std::future<AssetManifest> parsing = std::move(Parsing());
        if (parsing.valid()) {
            try {
                // Blocks until the worker has parsed; a promise destroyed without a value throws
                // here instead of hanging.
                manifest = parsing.get();
            } catch (const std::exception&) {
                // The task was dropped with its engine before it ran.
                ReloadManifest();
            }
        } else {
            ReloadManifest();
        }
    }
    return *manifest;
}

void Assets::PreloadManifest() {
    Engine* engine = Engine::Current();
    if (!engine || Loaded() || Parsing().valid()) return;
    // The file is read here (TextResources is the main thread's); only the parse is the worker's.
    auto text = std::make_shared<const std::optional<std::string>>(TextResources::Load("assets.json"));
    // A promise cannot be copied; holding it through a shared pointer keeps the lambda copyable.
    auto parsed = std::make_shared<std::promise<AssetManifest>>();
    Parsing() = parsed->get_future();
    engine->Workers().Run<bool>(
        [text, parsed] {
            parsed->set_value(*text ? AssetManifest::Parse(**text, "assets.json") : AssetManifest{});
            return true;
        },
        {});
}

void Assets::SetManifest(AssetManifest manifest) {
    Parsing() = {};
    Loaded() = std::move(manifest);
}

void Assets::ReloadManifest() {
    Parsing() = {};
    auto text = TextResources::Load("assets.json");
    Loaded() = text ? AssetManifest::Parse(*text, "assets.json") : AssetManifest{};
}

void Assets::ResetForTests() {
    // Without this, the next Manifest() would take a parse started before the reset.
    Parsing() = {};
    Loaded().reset();
}

std::shared_ptr<AssetHandle> Assets::LoadAsync(std::string_view address, Callback callback) {
    auto handle = std::make_shared<AssetHandle>(std::string(address));
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Assets: cannot load '" + handle->address() + "', no engine is running");
        handle->done = true;
        handle->errorText = "no engine is running";
        return handle;
    }
    // Owns the handle, so the load completes even if the caller drops its copy. done is set before
    // Complete, so the callback sees a finished handle.
    auto finish = [engine, handle, callback = std::move(callback)] {
        handle->done = true;
        Complete(*engine, handle, callback, handle->errorText, handle->prefab);
    };
    const AssetCache& cache = engine->LoadedAssets();
    if (cache.latencyFrames <= 0 || cache.HeldCount(handle->address()) > 0) {
        finish();
        return handle;
    }
    // Each drain runs only work posted before it, so re-posting waits exactly one more frame.
    struct Countdown {
        Engine* engine;
        int framesLeft;
        std::function<void()> finish;
        void operator()() {
            // With a latency of 3, the first two drains leave 2 and 1 and post again; the third
            // reaches 0 and finishes. The count moves along with the object, which is not touched
            // after the move.
            if (--framesLeft <= 0) {
                finish();
            } else {
                engine->MainThread().Post(std::move(*this));
            }
        }
    };
    engine->MainThread().Post(Countdown{engine, cache.latencyFrames, std::move(finish)});
    return handle;
}

bool Assets::Release(std::string_view address) {
    Engine* engine = Engine::Current();
    return engine && engine->LoadedAssets().Release(address);
}

int Assets::HeldCount(std::string_view address) {
    Engine* engine = Engine::Current();
    return engine ? engine->LoadedAssets().HeldCount(address) : 0;
}

void Assets::SetLoadLatencyFrames(int frames) {
    if (Engine* engine = Engine::Current()) engine->LoadedAssets().latencyFrames = frames < 0 ? 0 : frames;
}

int Assets::LoadLatencyFrames() {
    Engine* engine = Engine::Current();
    return engine ? engine->LoadedAssets().latencyFrames : 0;
}

void Assets::FailNextLoads(std::string_view address, int count) {
    if (Engine* engine = Engine::Current()) engine->LoadedAssets().FailNextLoads(address, count);
}
