/*
 * Assembles the running part of the scene in one pass and wires it together by pointers. The
 * controller and its population come first, then the cameras and input, then the pet, which is
 * given all of these before the controller is pointed back at it. Two pooled scenery pieces are
 * requested last and attach themselves through callbacks when they are delivered.
 */
#include "runner/RunSceneBuilder.h"

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/VirtualCamera.h"
#include "engine/VirtualCameraBlender.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/GameCoinManager.h"
#include "runner/InputManager.h"
#include "runner/PoolingManager.h"
#include "runner/RainbowWall.h"
#include "runner/RunPopulation.h"
#include "runner/RunnerComponents.h"
#include "runner/VornCharaceBikeManager.h"
#include "runner/csSmoothFollow.h"

CsDashmere* RunSceneBuilder::BuildMain(Scene& scene, const Controllers& controllers) {
    GameObject* controllerObject = scene.CreateGameObject("CsDashmere");
    // A supplied factory has to return a component, because the result is used without a check;
    // the same goes for the pet factory below.
    CsDashmere* controller =
        controllers.run ? controllers.run(*controllerObject) : controllerObject->AddComponent<CsDashmere>();
    controller->population = std::make_shared<RunPopulation>(*controller);
    // Has to come before the wall is built: the template's RainbowWall component is known by name
    // only once it is registered.
    RunnerComponents::Register();
    if (auto wall = Assets::Manifest().Find(RainbowWallAddress)) {
        GameObject* rainbow = scene.CreateGameObject("RainbowWall");
        wall->Build(*rainbow);
        rainbow->SetActive(false);
        // The controller learns of the wall only if the template really produced the component.
        // Without the template or the component, rainbowObject keeps its initial value.
        if (rainbow->GetComponent<RainbowWall>()) controller->rainbowObject = rainbow;
    }
    scene.CreateGameObject("GameCoinManager")->AddComponent<GameCoinManager>();

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* blender = cameraObject->AddComponent<VirtualCameraBlender>();
    // The loading wipe switches the view on once the house is ready.
    camera->SetEnabled(false);
    blender->SetEnabled(false);

    auto* menuView = scene.CreateGameObject("WorldspaceCamera")->AddComponent<VirtualCamera>();
    // Menu and run view both start at priority -1, so neither outranks the other until something
    // raises one.
    menuView->SetPriority(-1);
    GameObject* runViewObject = scene.CreateGameObject("GameCamera");
    auto* runView = runViewObject->AddComponent<VirtualCamera>();
    runView->SetPriority(-1);
    auto* follow = runViewObject->AddComponent<csSmoothFollow>();
    // Four units behind and 0.89 above the look-at target: where the opening glide ends (1.89 up,
    // pitched atan(0.89 / 4)), and the distance the hill and dead-pet cameras keep.
    follow->targetDistance = 4.0f;
    follow->height = 0.89f;

    auto* input = scene.CreateGameObject("InputManager")->AddComponent<InputManager>();

    GameObject* playerObject = scene.CreateGameObject("GamePlayer");
    auto* table = playerObject->AddComponent<VornCharaceBikeManager>();
    GamePlayer* player = controllers.pet ? controllers.pet(*playerObject) : playerObject->AddComponent<GamePlayer>();
    player->characterBikeManager = table;
    player->inputManager = input;
    player->cameraSmoothFollow = follow;
    player->dashmereClass = controller;
    GameObject* splash = scene.CreateGameObject("Splash");
    // Parented to the pet so that the splash moves along with it.
    splash->GetTransform().SetParent(&playerObject->GetTransform());
    player->splashParticles.push_back(splash->AddComponent<ParticleSystem>());

    controller->gamePlayer = player;
    controller->newMainCamera = camera;
    controller->worldspaceCamera = menuView;
    controller->gameCamera = runView;

    // The empty cart and the ride's exit scenery wait out of sight until the ride needs them.
    Ref<GamePlayer> pet(player);
    // The callback keeps a Ref instead of the raw pointer and looks the pet up on delivery, so a
    // cart that arrives after the pet is gone is not written into it. Until delivery dummyCart is
    // not set by this code, so its users must allow for that.
    PoolingManager::Create(DummyCartPath, GamePlayer::CartParking, Quaternion::identity(), [pet](GameObject& cart) {
        if (GamePlayer* p = pet.Get()) p->dummyCart = &cart;
    });
    Ref<CsDashmere> run(controller);
    // Parked 1000 units below the origin, with the same lookup on delivery as the cart.
    PoolingManager::Create(AreaTransitionPath, {0.0f, -1000.0f, 0.0f}, Quaternion::identity(), [run](GameObject& piece) {
        if (CsDashmere* c = run.Get()) c->areaTransition = &piece;
    });
    return controller;
}
