#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"
#include "engine/Signal.h"
#include "engine/TestResets.h"

class GameObject;

// Scenes by name. There are no scene files: each name is registered with a builder that creates the
// scene's objects. Loads and unloads are queued and run one at a time, advancing once per frame at the
// end of Engine::Step; objects moved to the keep-across-loads scene survive every load.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // The registry of scene names outlives engines (the program registers once).
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static void ClearRegistry();

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads at the end of the current frame.
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order, the keep-across-loads scene excluded.
    static std::vector<Scene*> GetLoadedScenes();
    static int sceneCount() { return static_cast<int>(GetLoadedScenes().size()); }
    static void DontDestroyOnLoad(GameObject* object);
    static Scene* PersistentScene();
    // Where a new root object goes: the scene being built, else the active scene.
    static Scene* SceneForNewObjects();

    // Frames a load takes from request to built scene (at least 1); unloads take 2.
    static void SetLoadFrames(int frames);

    // "Root/Child" in any loaded scene, keep-across-loads scene included. When no root matches, the
    // first object (breadth-first) whose path ends with the given names.
    static GameObject* FindByPath(std::string_view path, bool includeInactive = true);

    static Signal<Scene&, LoadSceneMode>& sceneLoaded();
    static Signal<const std::string&>& sceneUnloaded();
    static Signal<Scene*>& activeSceneChanged();

private:
    friend class Engine;
    struct State;
    static State* Current();
    // Advances the first queued operation; called by the engine once per frame.
    static void AdvanceOperations();
    static void Finish(AsyncOperation& op);
};
HOPLARK_TEST_RESET(Engine, SceneManager, &SceneManager::ClearRegistry);

struct SceneManager::State {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    Scene* building = nullptr;  // scene whose builder is running
    std::deque<std::shared_ptr<AsyncOperation>> operations;
    int nextHandle = 1;
    int loadFrames = 3;
    Signal<Scene&, LoadSceneMode> loaded;
    Signal<const std::string&> unloaded;
    Signal<Scene*> activeChanged;
    ~State();
};
