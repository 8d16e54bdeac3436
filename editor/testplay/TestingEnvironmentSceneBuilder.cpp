/*
 * Assembles the test-play scene in one pass: level loaders first, then the run with its controller
 * and pet, then the screens, the cinematic objects and the hidden panels. The later steps mostly
 * fill in references on the controller that BuildMain returned, so they have to follow it. The pet
 * is reached through its own static Manager instead.
 */
#include "editor/testplay/TestingEnvironmentSceneBuilder.h"

#include <memory>
#include <string>

#include "editor/REMain.h"
#include "editor/testplay/CinematicPlayer.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/RETestPlayRunHost.h"
#include "editor/testplay/RETestScreensBuilder.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"
#include "runner/PowerUpType.h"
#include "runner/RunSceneBuilder.h"

namespace {
GameObject* Hidden(Scene& scene, const char* name) {
    GameObject* object = scene.CreateGameObject(name);
    object->SetActive(false);
    return object;
}
}  // namespace

void TestingEnvironmentSceneBuilder::Build(Scene& scene) {
    GameObject* levels = scene.CreateGameObject("TestLevelLoaders");
    auto* tiles = levels->AddComponent<KVTileLoader>();
    auto* segments = levels->AddComponent<KVSegmentLoader>();
    // Copies: the editor takes the hand-over back when it returns.
    if (const auto& handOver = REMain::session.handOver) {
        tiles->text = handOver->tiles;
        segments->text = handOver->segments;
    } else {
        // The scene is still built in this case, with the loaders' texts left as they were
        // constructed.
        Log::Warning("Test play: the editor handed over no level texts");
    }

    RunSceneBuilder::Controllers kinds;
    kinds.run = [](GameObject& object) -> CsDashmere* { return object.AddComponent<REcsDashmere>(); };
    kinds.pet = [](GameObject& object) -> GamePlayer* { return object.AddComponent<REGamePlayer>(); };
    // The cast holds only because the run factory above adds an REcsDashmere; changing that
    // factory means changing this line too.
    auto* controller = static_cast<REcsDashmere*>(RunSceneBuilder::BuildMain(scene, kinds));
    controller->host = std::make_shared<RETestPlayRunHost>();

    RETestScreensBuilder::Build(scene);

    GameObject* cinematics = scene.CreateGameObject("CinematicPlayer");
    GameObject* cineCam = Hidden(scene, "CinematicCamera");
    cineCam->GetTransform().SetParent(&cinematics->GetTransform());
    auto* player = cinematics->AddComponent<CinematicPlayer>();
    player->cineCam = cineCam;
    controller->gallowinCameraHolder = scene.CreateGameObject("GallowinCameraHolder");
    // Parenting the player, and with it the camera, under the holder lets the controller bring the
    // whole rig to the pet by moving one object.
    cinematics->GetTransform().SetParent(&controller->gallowinCameraHolder->GetTransform());

    GameObject* pickups = Hidden(scene, "Powerups");
    // The array index doubles as the PowerUpType value, so slot 0 gets the object named after enum
    // value 0. Only the parent is deactivated here, not the single pickup objects.
    for (std::size_t i = 0; i < controller->Powerups.size(); ++i) {
        const std::string name(LevelEnumName(static_cast<PowerUpType>(i)));
        controller->Powerups[i] = scene.CreateGameObject(name);
        controller->Powerups[i]->GetTransform().SetParent(&pickups->GetTransform());
    }
    controller->runInfoPanel = Hidden(scene, "RunInfoPanel");
    controller->inGameNotifications = Hidden(scene, "InGameNotifications");
    controller->fauxLoadingPanel = Hidden(scene, "FauxLoadingPanel");
    controller->logo = scene.CreateGameObject("FauxLoadingLogo");
    controller->logo->GetTransform().SetParent(&controller->fauxLoadingPanel->GetTransform());
    // The wipe objects are made only when a pet registered itself during BuildMain.
    if (auto* pet = REGamePlayer::Manager.Get()) {
        pet->loadingPanel = Hidden(scene, "DeathWipePanel");
        pet->logo = scene.CreateGameObject("DeathWipeLogo");
        pet->logo->GetTransform().SetParent(&pet->loadingPanel->GetTransform());
    }
}
