#include "app/GameScenes.h"

#include <sstream>

#include "app/ProgramScriptChecks.h"
#include "app/ViewReport.h"
#include "core/CloudSyncMenu.h"
#include "core/FramesPerSecond.h"
#include "core/GameLoadingScreen.h"
#include "core/InitialScene.h"
#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigScriptHooks.h"
#include "core/SaveScriptHooks.h"
#include "core/SceneEnums.h"
#include "editor/REEditorScriptHooks.h"
#include "editor/REMain.h"
#include "editor/testplay/RETestingEnvironmentStandIn.h"
#include "engine/AudioClipLibrary.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "petcare/BathroomScriptHooks.h"
#include "petcare/HealthScriptHooks.h"
#include "petcare/HouseScriptHooks.h"
#include "petcare/LivingRoomScriptHooks.h"
#include "engine/ScriptHooks.h"
#include "engine/EventSystem.h"
#include "engine/TextResources.h"
#include "events/EventData.h"
#include "events/GallowinScriptHooks.h"
#include "frontend/GameAudioController.h"
#include "frontend/GameAudioScriptCalls.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/MenuScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PickupScriptHooks.h"
#include "runner/RunEndScriptHooks.h"
#include "screens/RunScreensScriptHooks.h"
#include "events/ChallengeManager.h"
#include "events/GoalsScriptHooks.h"
#include "runner/SpecialScriptHooks.h"
#include "runner/PoolingManager.h"
#include "runner/RunSceneBuilder.h"
#include "runner/RunScriptHooks.h"
#include "minigames/FruitSceneBuilder.h"
#include "minigames/FruitScriptHooks.h"
#include "services/StoreScriptHooks.h"
#include "minigames/rhythm/RhythmSceneStandIn.h"
#include "minigames/rhythm/RhythmScriptHooks.h"
#include "screens/DecorationsScriptHooks.h"
#include "screens/GiftBoxScriptHooks.h"
#include "minigames/PinataScriptHooks.h"
#include "services/AdvertsScriptHooks.h"
#include "services/AdsUtility.h"
#include "services/AndroidShare.h"
#include "services/KVNativeUtilsManager.h"
#include "services/LocalBannerView.h"
#include "services/PhoneScriptHooks.h"
#include "services/ShowNotification.h"
#include "services/LoadingIndicator.h"

namespace {
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
}

Image* FilledImage(GameObject* parent, const char* name, Image::FillMethod method, bool active = true) {
    GameObject* go = Child(parent, name, active);
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = method;
    return image;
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
    GameObject* panel = Child(loadingObject, "LoadingPanel", false);
    loading->panel = panel;
    loading->perScreenImage = FilledImage(panel, "Picture", Image::FillMethod::Horizontal);
    loading->loadingBarFill = FilledImage(panel, "LoadingBar", Image::FillMethod::Horizontal);
    loading->fauxLoadingPanel = FilledImage(loadingObject, "FauxLoadingPanel", Image::FillMethod::Radial360, false);
    loading->logo = FilledImage(&loading->fauxLoadingPanel->gameObject(), "Logo", Image::FillMethod::Radial360);
    // The developer frame-rate overlay; only the development build places it.
    if (KVNativeUtilsManager::IsInHouseDevBuild()) FramesPerSecond::Create(canvas);

    GameObject* camera = scene.CreateGameObject("InitialCamera");
    camera->SetActive(false);
    scene.CreateGameObject("AdsUtility")->AddComponent<AdsUtility>();
    scene.CreateGameObject("LoadingIndicator")->AddComponent<LoadingIndicator>();
    scene.CreateGameObject("EventData")->AddComponent<EventData>();
    scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    GameObject* levels = scene.CreateGameObject("LevelLoaders");
    levels->AddComponent<KVTileLoader>();
    levels->AddComponent<KVSegmentLoader>();

    auto* loader = scene.CreateGameObject("PersistentManagerLoader")->AddComponent<PersistentManagerLoader>();
    loader->persistentCanvas = canvas;
    loader->initialCamera = camera;
    loader->iapBlocker = blocker;
    loader->notchAdjusterRect = notch;

    // The first-connection dialog, the sound service and the top bar are used before "Main" exists.
    CloudSyncMenu::Create();
    AudioClipLibrary::LoadManifest((TextResources::DataDirectory() / "audio" / "clips.json").string());
    GameObject::Instantiate(GameAudioController::ScenePrefab());
    MenuSceneBuilder::BuildPersistent();
    LocalBannerView::Create(scene);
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
    // The house and the runner build on this root, beside the menus.
    SceneManager::Register(std::string(SceneName(SceneEnums::Main)), [](Scene& scene) {
        scene.CreateGameObject("Main");
        scene.CreateGameObject("ChallengeManager")->AddComponent<ChallengeManager>();
        scene.CreateGameObject("ShowNotification")->AddComponent<ShowNotification>();
        scene.CreateGameObject("AndroidShare")->AddComponent<AndroidShare>();
        RunSceneBuilder::BuildMain(scene);
        MenuSceneBuilder::BuildMain(scene);
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->gRun = CsDashmere::Instance;
    });
    SceneManager::Register(std::string(SceneName(SceneEnums::FruitCutting)), FruitSceneBuilder::Build);
    SceneManager::Register(std::string(SceneName(SceneEnums::RhythmScene)), [](Scene& scene) {
        scene.CreateGameObject("RhythmScene")->AddComponent<RhythmSceneStandIn>();
    });
    SceneManager::Register(std::string(SceneName(SceneEnums::Editor)),
                           [](Scene& scene) { scene.CreateGameObject("Editor")->AddComponent<REMain>(); });
    SceneManager::Register(std::string(SceneName(SceneEnums::TestingEnvironment)), [](Scene& scene) {
        scene.CreateGameObject("TestingEnvironment")->AddComponent<RETestingEnvironmentStandIn>();
    });
    REEditorScriptHooks::Register();
    ScriptHooks::RegisterPrinter("startup", StartupTranscript);
    EventSystem::RegisterScriptHooks();
    MenuScriptHooks::Register();
    SaveScriptHooks::Register();
    HouseScriptHooks::Register();
    LivingRoomScriptHooks::Register();
    BathroomScriptHooks::Register();
    HealthScriptHooks::Register();
    RunScriptHooks::Register();
    PickupScriptHooks::Register();
    RunEndScriptHooks::Register();
    RunScreensScriptHooks::Register();
    SpecialScriptHooks::Register();
    GallowinScriptHooks::Register();
    RemoteConfigScriptHooks::Register();
    StoreScriptHooks::Register();
    RhythmScriptHooks::Register();
    GiftBoxScriptHooks::Register();
    PinataScriptHooks::Register();
    DecorationsScriptHooks::Register();
    FruitScriptHooks::Register();
    AdvertsScriptHooks::Register();
    GoalsScriptHooks::Register();
    PhoneScriptHooks::Register();
    ScriptHooks::RegisterPrinter("audio", DescribeAudio);
    ProgramScriptChecks::Register();
    ViewReport::Register();
    ScriptHooks::RegisterCall("audio", [](const std::vector<std::string>& words) {
        std::optional<std::string> problem = GameAudioScriptCalls::Run(words);
        return problem ? ScriptHooks::CallReply::Rejected("audio: " + *problem) : ScriptHooks::CallReply{};
    });
}

std::string GameScenes::FirstScene() { return "InitialScene"; }
