/*
 * Connects scene names to the functions that build them, and script words to the hooks that answer
 * them. RegisterAll only hands these functions over; a scene's objects are made when its builder
 * runs, so a builder can read settings made after registration, as the editor scene does with the
 * requested theme. The persistent scene's builder makes the managers and the loader that holds
 * references to them. The main scene's builder then adds the run controller and the menus and
 * joins the two.
 */
#include "app/GameScenes.h"

#include <memory>
#include <optional>
#include <sstream>
#include <utility>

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
#include "editor/testplay/AutoLoadInForBuild.h"
#include "editor/testplay/RETestPlayScriptHooks.h"
#include "editor/testplay/RETestScreensScriptHooks.h"
#include "editor/testplay/TestingEnvironmentSceneBuilder.h"
#include "engine/AudioClipLibrary.h"
#include "engine/GameObject.h"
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
#include "events/EventShopScriptHooks.h"
#include "events/GallowinScriptHooks.h"
#include "frontend/GameAudioController.h"
#include "frontend/GameAudioScriptCalls.h"
#include "frontend/LoadingScreenSceneBuilder.h"
#include "frontend/MainRunHost.h"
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
#include "events/DailyTaskManager.h"
#include "events/TimedGoalsScriptHooks.h"
#include "events/GoalsScriptHooks.h"
#include "runner/SpecialScriptHooks.h"
#include "runner/PoolingManager.h"
#include "runner/RunSceneBuilder.h"
#include "runner/RunScriptHooks.h"
#include "screens/ShopScriptHooks.h"
#include "minigames/FruitSceneBuilder.h"
#include "minigames/FruitScriptHooks.h"
#include "services/StoreScriptHooks.h"
#include "minigames/rhythm/RhythmSceneHost.h"
#include "minigames/rhythm/RhythmScriptHooks.h"
#include "screens/DecorationsScriptHooks.h"
#include "screens/GiftBoxScriptHooks.h"
#include "minigames/PhotoboothScriptHooks.h"
#include "minigames/PinataScriptHooks.h"
#include "services/AdvertsScriptHooks.h"
#include "services/AdsUtility.h"
#include "services/AndroidShare.h"
#include "services/KVNativeUtilsManager.h"
#include "platform/LocalBannerView.h"
#include "services/PhoneScriptHooks.h"
#include "services/ShowNotification.h"
#include "services/LoadingIndicator.h"

namespace {
// Creates the object under parent first and sets its active state afterwards, so it exists for a
// moment in whatever state Create gives it.
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(active);
    return go;
}

// A frame whose anchors span its parent's whole rectangle.
void StretchOverParent(GameObject* frame) {
    // Adds a RectTransform of its own, so call this once per object and not on one that already
    // has it. Anchors from 0 to 1 with a zero sizeDelta add nothing to the parent's span: under a
    // canvas of 1080 by 1920 the frame is 1080 by 1920 too.
    auto* rect = frame->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
}

// The objects that live for the whole process.
void BuildPersistentManagers(Scene& scene) {
    GameObject* canvas = scene.CreateGameObject("PersistentCanvas");
    // The canvas starts inactive, and the loader below receives it as persistentCanvas. The
    // blocker under it is switched off separately, so activating the canvas alone does not show
    // it.
    canvas->SetActive(false);
    GameObject* notch = Child(canvas, "NotchAdjuster");
    // The canvas is the screen; the run controller fits the notch frame to its safe area.
    canvas->AddComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
    // Half of 1080 by 1920, the canvas size set just above. The two must change together.
    canvas->GetTransform().localPosition = {540.0f, 960.0f, 0.0f};
    StretchOverParent(notch);
    GameObject* blocker = Child(canvas, "IAPBlocker", false);

    // Built before the EventData object because that component is given the loading screen's image
    // below.
    GameLoadingScreen* loading = LoadingScreenSceneBuilder::Build(scene);
    // The developer frame-rate overlay; only the development build places it.
    if (KVNativeUtilsManager::IsInHouseDevBuild()) FramesPerSecond::Create(canvas);

    GameObject* camera = scene.CreateGameObject("InitialCamera");
    camera->SetActive(false);
    scene.CreateGameObject("AdsUtility")->AddComponent<AdsUtility>();
    scene.CreateGameObject("LoadingIndicator")->AddComponent<LoadingIndicator>();
    scene.CreateGameObject("EventData")->AddComponent<EventData>()->splashScreenImage = loading->perScreenImage;
    scene.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    // Both level loaders share one object, apart from the managers that have an object each.
    GameObject* levels = scene.CreateGameObject("LevelLoaders");
    levels->AddComponent<KVTileLoader>();
    levels->AddComponent<KVSegmentLoader>();

    // The loader is added after the objects it refers to exist. Its four references are filled in
    // once AddComponent has returned, so code that runs while the component is being added cannot
    // count on them.
    auto* loader = scene.CreateGameObject("PersistentManagerLoader")->AddComponent<PersistentManagerLoader>();
    loader->persistentCanvas = canvas;
    loader->initialCamera = camera;
    loader->iapBlocker = blocker;
    loader->notchAdjusterRect = notch;

    // The first-connection dialog, the sound service and the top bar are used before "Main" exists.
    CloudSyncMenu::Create();
    // Reads audio/clips.json under the data folder, so TextResources must already know that
    // folder; HoplarkProgram::Run sets it early on. The manifest is loaded before the audio
    // controller is instantiated on the next line.
    AudioClipLibrary::LoadManifest((TextResources::DataDirectory() / "audio" / "clips.json").string());
    GameObject::Instantiate(GameAudioController::ScenePrefab());
    MenuSceneBuilder::BuildPersistent();
    LocalBannerView::Create(scene);
}

// The main canvas's safe-area frame, which the run controller fits when it wakes after the build.
void WireNotchFrame(Scene& scene) {
    // Looks for the run controller and the main canvas among the scene's root objects, so it has
    // to be called after the builders of the run and the menus. The first match of each is kept.
    CsDashmere* run = nullptr;
    GameObject* canvas = nullptr;
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (!run) run = root->GetComponent<CsDashmere>();
        if (!canvas && root->GetName() == "MainCanvas") canvas = root;
    }
    // With either one missing nothing is created, and the run controller's notchAdjuster is left
    // as it was.
    if (!run || !canvas) return;
    GameObject* frame = Child(canvas, "NotchAdjuster", false);  // the loading wipe shows it
    StretchOverParent(frame);
    // Hands the new frame to the run controller. This has to happen during the build, before the
    // controller wakes and fits it.
    run->notchAdjuster = frame;
}

// `print startup`: one line per start-up step with the frame it ran in.
std::string StartupTranscript() {
    // There is no loader until the persistent scene has been built, so a script that asks too
    // early gets a sentence instead of steps.
    PersistentManagerLoader* loader = PersistentManagerLoader::instance.Get();
    if (!loader) return "start-up has not begun";
    std::ostringstream out;
    for (const auto& step : loader->Steps()) {
        // The newline goes before each line except the first, so the text does not end with one. A
        // step 2 run in frame 5 reads "  [5] step 2: " and its text. A loader without steps gives
        // an empty string.
        if (out.tellp() > 0) out << "\n";
        out << "  [" << step.frame << "] step " << step.step << ": " << step.text;
    }
    return out.str();
}
}  // namespace

// Call this before the first LoadScene, because scenes are found by the names registered here.
// HoplarkProgram::SetUpPlayer does so after installing the services and hosts.
void GameScenes::RegisterAll() {
    // This name is a plain literal and must stay equal to the one FirstScene returns. The other
    // scenes take theirs from SceneEnums through SceneName.
    SceneManager::Register("InitialScene",
                           [](Scene& scene) { scene.CreateGameObject("InitialScene")->AddComponent<InitialScene>(); });
    SceneManager::Register(std::string(SceneName(SceneEnums::PersistentManagers)), BuildPersistentManagers);
    // The house and the runner build on this root, beside the menus.
    SceneManager::Register(std::string(SceneName(SceneEnums::Main)), [](Scene& scene) {
        scene.CreateGameObject("Main");
        // These managers are created ahead of the run and the menus, which are built further down
        // in the same scene.
        scene.CreateGameObject("ChallengeManager")->AddComponent<ChallengeManager>();
        scene.CreateGameObject("ShowNotification")->AddComponent<ShowNotification>();
        scene.CreateGameObject("AndroidShare")->AddComponent<AndroidShare>();
        scene.CreateGameObject("DailyTaskManager")->AddComponent<DailyTaskManager>();
        CsDashmere* run = RunSceneBuilder::BuildMain(scene);
        // The host is attached as soon as the run exists, before the menus are built.
        run->host = std::make_shared<MainRunHost>();
        MenuSceneBuilder::BuildMain(scene);
        // Needs both builders above to have finished, since it searches the scene for what they
        // placed.
        WireNotchFrame(scene);
        // The menu manager comes from the persistent part of the menus; when there is none, the
        // link is skipped.
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->gRun = CsDashmere::Instance;
    });
    SceneManager::Register(std::string(SceneName(SceneEnums::FruitCutting)), FruitSceneBuilder::Build);
    SceneManager::Register(std::string(SceneName(SceneEnums::RhythmScene)), [](Scene& scene) {
        scene.CreateGameObject("RhythmScene")->AddComponent<RhythmSceneHost>();
    });
    SceneManager::Register(std::string(SceneName(SceneEnums::Editor)),
                           [](Scene& scene) {
                               // The editor object is made on every load of this scene. The
                               // exchange below takes the theme and empties the request in one
                               // step: with City1 requested, the first load also creates
                               // AutoLoadInForBuild, and a second load finds nothing and stays in
                               // the editor.
                               scene.CreateGameObject("Editor")->AddComponent<REMain>();
                               // Once: the way back from test play opens the editor itself.
                               if (std::optional<enCellSubTheme> theme = std::exchange(AutoLoadInForBuild::requestedTheme, std::nullopt))
                                   scene.CreateGameObject("AutoLoadInForBuild")->AddComponent<AutoLoadInForBuild>()->theme = *theme;
                           });
    SceneManager::Register(std::string(SceneName(SceneEnums::TestingEnvironment)), TestingEnvironmentSceneBuilder::Build);
    REEditorScriptHooks::Register();
    // Has to stay ahead of the RETestScreensScriptHooks registration at the end, which builds on
    // what is registered here.
    RETestPlayScriptHooks::Register();
    // The function is passed and not called, so `print startup` lists the steps taken up to the
    // moment the script asks.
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
    ShopScriptHooks::Register();
    TimedGoalsScriptHooks::Register();
    EventShopScriptHooks::Register();
    PhotoboothScriptHooks::Register();
    ScriptHooks::RegisterPrinter("audio", DescribeAudio);
    ProgramScriptChecks::Register();
    ViewReport::Register();
    ScriptHooks::RegisterCall("audio", [](const std::vector<std::string>& words) {
        // An empty result means the call worked and gives a default reply. Otherwise the text
        // becomes a rejection that starts with "audio: ", so the transcript shows which call
        // failed.
        std::optional<std::string> problem = GameAudioScriptCalls::Run(words);
        return problem ? ScriptHooks::CallReply::Rejected("audio: " + *problem) : ScriptHooks::CallReply{};
    });
    // Last: it extends the test run's `expect testplay`.
    RETestScreensScriptHooks::Register();
}

// Used both for loading the scene and for the boot line of the transcript, so the two cannot
// disagree.
std::string GameScenes::FirstScene() { return "InitialScene"; }
