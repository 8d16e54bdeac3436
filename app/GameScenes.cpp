#include "app/GameScenes.h"

#include <sstream>

#include "core/FramesPerSecond.h"
#include "core/GameLoadingScreen.h"
#include "core/InitialScene.h"
#include "core/PersistentManagerLoader.h"
#include "core/SceneEnums.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "events/EventData.h"
#include "runner/PoolingManager.h"
#include "runner/VornEnvironmentManager.h"
#include "services/AdsUtility.h"

namespace {
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
}

// The objects that live for the whole process.
void BuildPersistentManagers(Scene& scene) {
    GameObject* canvas = scene.CreateGameObject("PersistentCanvas");
    canvas->SetActive(false);
    GameObject* notch = Child(canvas, "NotchAdjuster");
    GameObject* blocker = Child(canvas, "IAPBlocker", false);

    // Its own root: it must work before the canvas is switched on.
    GameObject* loadingObject = scene.CreateGameObject("GameLoadingScreen");
    auto* loading = loadingObject->AddComponent<GameLoadingScreen>();
    loading->panel = Child(loadingObject, "LoadingPanel", false);
    loading->fauxLoadingPanel = Child(loadingObject, "FauxLoadingPanel", false);
    loading->logo = Child(loading->fauxLoadingPanel.Get(), "Logo");
#ifdef HOPLARK_DEV_BUILD
    Child(canvas, "FramesPerSecond")->AddComponent<FramesPerSecond>();
#endif

    GameObject* camera = scene.CreateGameObject("InitialCamera");
    camera->SetActive(false);
    scene.CreateGameObject("AdsUtility")->AddComponent<AdsUtility>();
    scene.CreateGameObject("EventData")->AddComponent<EventData>();
    scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    scene.CreateGameObject("VornEnvironmentManager")->AddComponent<VornEnvironmentManager>();

    auto* loader = scene.CreateGameObject("PersistentManagerLoader")->AddComponent<PersistentManagerLoader>();
    loader->persistentCanvas = canvas;
    loader->initialCamera = camera;
    loader->iapBlocker = blocker;
    loader->notchAdjusterRect = notch;
}

// `print startup`: one line per start-up step with the frame it ran in.
std::string StartupTranscript() {
    PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
    if (!loader) return "start-up has not begun";
    std::ostringstream out;
    for (const auto& step : loader->Steps()) {
        if (out.tellp() > 0) out << "\n";
        out << "  [" << step.frame << "] step " << step.step << ": " << step.text;
    }
    return out.str();
}
}  // namespace

void GameScenes::RegisterAll() {
    SceneManager::Register("InitialScene",
                           [](Scene& scene) { scene.CreateGameObject("InitialScene")->AddComponent<InitialScene>(); });
    SceneManager::Register(std::string(SceneName(SceneEnums::PersistentManagers)), BuildPersistentManagers);
    // The house and the runner build on this root.
    SceneManager::Register(std::string(SceneName(SceneEnums::Main)), [](Scene& scene) { scene.CreateGameObject("Main"); });
    ScriptHooks::RegisterPrinter("startup", StartupTranscript);
}

std::string GameScenes::FirstScene() { return "InitialScene"; }
