/*
 * Keeps a process-wide registry of scene builders and, for the current engine, a state with the
 * loaded scenes, the persistent scene and a queue of requests. Load and unload calls only enqueue
 * an operation and hand it back. AdvanceOperations counts frames for the operation at the front
 * and, once it is due, builds or destroys the scene, raises the signals and finishes the
 * operation. Without a current engine, lookups return null and requests return an operation that
 * is already done with an error.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
std::map<std::string, SceneManager::Builder, std::less<>>& Registry() {
    // Created on first use, so registrations made during static initialisation work in whatever
    // order they run.
    static std::map<std::string, SceneManager::Builder, std::less<>> registry;
    return registry;
}

bool EndsWithPath(const GameObject& go, std::string_view path) {
    std::string full = go.GetPath();
    if (full.size() < path.size()) return false;
    if (full.compare(full.size() - path.size(), path.size(), path) != 0) return false;
    // The match has to begin at a whole name: in "A/Door/Knob" the path "Door/Knob" fits, but
    // "oor/Knob" does not.
    return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}
}  // namespace

SceneManager::State::~State() {
    // Scenes go newest first and the persistent one last, so objects kept across loads outlive
    // those of the ordinary scenes.
    while (!scenes.empty()) {
        scenes.back()->DestroyAll();
        scenes.pop_back();
    }
    if (persistent) persistent->DestroyAll();
    persistent.reset();
}

SceneManager::State* SceneManager::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->sceneState.get() : nullptr;
}

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) > 0; }

void SceneManager::ClearRegistry() { Registry().clear(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind = AsyncOperation::Kind::Load;
    op->mode = mode;
    op->scene = name;
    State* state = Current();
    if (!state) {
        op->errorText = "no engine";
        op->done = true;
        return op;
    }
    // Fixed at the time of the request; a later SetLoadFrames leaves queued loads as they are.
    op->framesNeeded = std::max(1, state->loadFrames);
    state->operations.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    // The one frame counts from when the operation reaches the front of the queue, so earlier
    // operations still delay it.
    op->framesNeeded = 1;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind = AsyncOperation::Kind::Unload;
    op->scene = name;
    op->framesNeeded = 2;
    State* state = Current();
    if (!state) {
        op->errorText = "no engine";
        op->done = true;
        return op;
    }
    state->operations.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    State* state = Current();
    return state ? state->active : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    State* state = Current();
    // A scene whose builder is still running is not loaded yet and is refused. So is the
    // persistent scene, since new root objects would then land in it and survive loads.
    if (!state || !scene || !scene->isLoaded() || scene == state->persistent.get()) return false;
    if (state->active != scene) {
        state->active = scene;
        state->activeChanged.Raise(scene);
    }
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    State* state = Current();
    if (!state) return nullptr;
    for (auto& s : state->scenes) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> out;
    if (State* state = Current()) {
        for (auto& s : state->scenes) out.push_back(s.get());
    }
    return out;
}

Scene* SceneManager::PersistentScene() {
    State* state = Current();
    return state ? state->persistent.get() : nullptr;
}

Scene* SceneManager::SceneForNewObjects() {
    State* state = Current();
    if (!state) return nullptr;
    // During an additive load another scene may be active, yet objects created by the builder
    // belong to the scene being built.
    return state->building ? state->building : state->active;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    State* state = Current();
    if (!state || !object) return;
    // Scenes own roots, so passing a child moves the whole tree it belongs to.
    GameObject* root = object;
    while (root->GetParent()) root = root->GetParent();
    if (root->scene == state->persistent.get()) return;
    // self holds the ownership between leaving the old scene and joining the persistent one.
    auto self = root->DetachFromOwner();
    root->AttachTo(nullptr, state->persistent.get(), std::move(self));
}

void SceneManager::SetLoadFrames(int frames) {
    if (State* state = Current()) state->loadFrames = std::max(1, frames);
}

GameObject* SceneManager::FindByPath(std::string_view path, bool includeInactive) {
    State* state = Current();
    if (!state || path.empty()) return nullptr;
    std::vector<Scene*> all;
    for (auto& s : state->scenes) all.push_back(s.get());
    // Searched last, so a match from a root of an ordinary scene wins over one in the persistent
    // scene.
    all.push_back(state->persistent.get());
    for (Scene* s : all) {
        if (GameObject* go = s->FindByPath(path, includeInactive)) return go;
    }
    // The roots of all scenes share one queue, so a shallow match in a later scene comes before a
    // deep one in an earlier scene.
    std::deque<GameObject*> queue;
    for (Scene* s : all) {
        for (GameObject* r : s->GetRootGameObjects()) queue.push_back(r);
    }
    while (!queue.empty()) {
        GameObject* go = queue.front();
        queue.pop_front();
        if (EndsWithPath(*go, path) && (includeInactive || go->activeInHierarchy())) return go;
        for (GameObject* c : go->GetChildren()) queue.push_back(c);
    }
    return nullptr;
}

// The signals live in the engine's state, so these three need a current engine, and subscriptions
// do not carry over to the next one.
Signal<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Current()->loaded; }
Signal<const std::string&>& SceneManager::sceneUnloaded() { return Current()->unloaded; }
Signal<Scene*>& SceneManager::activeSceneChanged() { return Current()->activeChanged; }

void SceneManager::Finish(AsyncOperation& op) {
    // The result is in place before completed is raised, so handlers see a finished operation. A
    // failed one keeps its last progress.
    op.done = true;
    if (!op.failed()) op.progressValue = 1.0f;
    op.completed.Raise();
}

void SceneManager::AdvanceOperations() {
    State* state = Current();
    if (!state || state->operations.empty()) return;
    // The shared pointer keeps the operation alive after it leaves the queue, even if the caller
    // dropped its own.
    std::shared_ptr<AsyncOperation> op = state->operations.front();
    ++op->framesElapsed;
    if (op->kind == AsyncOperation::Kind::Load) {
        if (op->framesElapsed < op->framesNeeded) {
            // With 3 frames needed, this reports 0.3 and then 0.6.
            op->progressValue = 0.9f * static_cast<float>(op->framesElapsed) / static_cast<float>(op->framesNeeded);
            return;
        }
        op->progressValue = 0.9f;
        // A load that may not activate yet stays at the front with progress 0.9 and holds up the
        // operations behind it.
        if (!op->allowSceneActivation) return;
        state->operations.pop_front();
        auto it = Registry().find(op->scene);
        // Checked before scenes are unloaded, so loading an unknown name leaves the current ones
        // in place.
        if (it == Registry().end()) {
            op->errorText = "scene '" + op->scene + "' is not registered";
            Log::Error("SceneManager: " + op->errorText);
            Finish(*op);
            return;
        }
        if (op->mode == LoadSceneMode::Single) {
            while (!state->scenes.empty()) {
                // Copied, because the signal is raised after the scene that holds the name is
                // gone.
                std::string name = state->scenes.back()->name();
                state->scenes.back()->DestroyAll();
                state->scenes.pop_back();
                state->unloaded.Raise(name);
            }
            state->active = nullptr;
        }
        auto scene = std::make_unique<Scene>(op->scene, state->nextHandle++);
        Scene* raw = scene.get();
        state->scenes.push_back(std::move(scene));
        // Objects stay asleep while the builder runs; Awake and OnEnable run for all of them after.
        Builder builder = it->second;
        state->building = raw;
        // A copy is called, so a builder that changes the registry does not destroy itself while
        // running.
        builder(*raw);
        state->building = nullptr;
        // Set before the objects wake, so their code can already pass this scene to
        // SetActiveScene.
        raw->loaded = true;
        for (GameObject* root : raw->GetRootGameObjects()) root->RefreshSubtree();
        // An additive load takes over as active only when no scene is active.
        if (op->mode == LoadSceneMode::Single || !state->active) {
            state->active = raw;
            state->activeChanged.Raise(raw);
        }
        state->loaded.Raise(*raw, op->mode);
        Finish(*op);
        return;
    }
    // Unload
    if (op->framesElapsed < op->framesNeeded) {
        // The first frame reports 0.5; the second does the unload.
        op->progressValue = 0.5f;
        return;
    }
    state->operations.pop_front();
    // With several scenes of one name, the one loaded first is taken.
    auto it = std::find_if(state->scenes.begin(), state->scenes.end(),
                           [&](const auto& s) { return s->name() == op->scene; });
    if (it == state->scenes.end()) {
        op->errorText = "scene '" + op->scene + "' is not loaded";
        Log::Error("SceneManager: " + op->errorText);
        Finish(*op);
        return;
    }
    // Taken out of the list first, so lookups no longer find the scene, while gone keeps it alive
    // until the function returns.
    std::unique_ptr<Scene> gone = std::move(*it);
    state->scenes.erase(it);
    gone->DestroyAll();
    if (state->active == gone.get()) {
        // The oldest remaining scene becomes active; when none is left, handlers receive null.
        state->active = state->scenes.empty() ? nullptr : state->scenes.front().get();
        state->activeChanged.Raise(state->active);
    }
    state->unloaded.Raise(op->scene);
    Finish(*op);
}
