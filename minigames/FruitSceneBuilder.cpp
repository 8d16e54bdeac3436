/*
 * Assembles the whole fruit-cutting scene in code, from cameras and throwable objects to the menus
 * drawn over them. Build creates the controller first and hands it to three steps, which use its
 * Ref fields as their shared board. BuildWorld stores the camera, start fruit and blade there,
 * BuildDisplay reads the last two and stores the menus, and BuildPet reads the end menu. That
 * makes the order of the steps fixed, since a later step dereferences what an earlier one stored.
 * The pool receives templates rather than finished fruit, so the code that builds a fruit or bomb
 * runs when its Prefab is used.
 */
#include "minigames/FruitSceneBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/TextResources.h"
#include "frontend/MenuSceneBuilder.h"
#include "minigames/Blade.h"
#include "minigames/Bomb.h"
#include "minigames/Fruit.h"
#include "minigames/FruitMinigameManager.h"
#include "minigames/MenuFruitEnd.h"
#include "minigames/MenuFruitHUD.h"
#include "minigames/MenuFruitRevive.h"
#include "minigames/PooledSliceableManager.h"
#include "minigames/Splat.h"
#include "minigames/TutorialFruit.h"
#include "runner/SwipeInputButton.h"

namespace {
using T = FruitMinigameShotType;
// Half of Screen on both axes, so a box with this centre and the size Screen covers the whole 1080
// by 1920 layout. Change the two together.
constexpr Vector2 Centre{540.0f, 960.0f};
constexpr Vector2 Screen{1080.0f, 1920.0f};
constexpr Vector3 CameraPosition{0.0f, 0.0f, -12.0f};
constexpr float FruitRadius = 0.6f;
constexpr int SplatCount = 8;
constexpr int PetPictureSide = 256;  // the end screen pet's picture, in pixels

// The active flag is set last, on the finished box. Panels that must start hidden pass false here,
// while the other boxes start visible.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, bool active = true) {
    GameObject* go = MenuSceneBuilder::ScreenBox(name, parent, centre, size);
    go->SetActive(active);
    return go;
}

// Labels made here share one 400 by 80 box and start active. A label that must start hidden is
// switched off by the caller, as ChainText is.
Label* Text(const std::string& name, GameObject* parent, Vector2 centre, std::string text) {
    auto* label = Box(name, parent, centre, {400.0f, 80.0f})->AddComponent<Label>();
    label->text = std::move(text);
    return label;
}

// The name serves both as the object's name and as the sprite key, so renaming a button also
// changes which picture it asks for.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre) {
    GameObject* go = Box(name, parent, centre, {360.0f, 140.0f});
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

// Gives the object a mesh of equal size on all three axes. It adds no collider, so a part that
// only uses Look, such as the blade's trail or a fruit half, gets no hit shape here.
void Look(GameObject* go, PrimitiveShape shape, float size, Color color) {
    auto* mesh = go->AddComponent<MeshShape>();
    mesh->shape = shape;
    mesh->size = {size, size, size};
    mesh->color = color;
}

// A half of a cut fruit: hidden until the cut.
Rigidbody* Half(const char* name, GameObject* parent, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    // 0.6 * 1.4 gives a half the size 0.84, against 1.2 for the whole fruit, so the two halves
    // look smaller than what was cut.
    Look(go, PrimitiveShape::Sphere, FruitRadius * 1.4f, color);
    auto* body = go->AddComponent<Rigidbody>();
    go->SetActive(false);
    return body;
}

// The visible body is a child of the root, and callers store it as transformToMove. Its size is
// twice the collider's radius (1.2 against 0.6), so the hit shape matches the drawn sphere. Both
// come from FruitRadius and must stay tied to it.
GameObject* Model(GameObject* root, PrimitiveShape shape, Color color) {
    GameObject* model = GameObject::Create("Model", root);
    Look(model, shape, FruitRadius * 2.0f, color);
    model->AddComponent<SphereCollider>()->radius = FruitRadius;
    return model;
}

// The template's name is the kind's name from FruitShotTypeName. Model and halves take one colour
// from MenuFruitHUD::SplatColour, so a fruit keeps its colour when it is cut.
Prefab FruitTemplate(T kind) {
    // The kind is captured by value because the function runs after FruitTemplate has returned,
    // when a reference to the parameter would dangle.
    return Prefab{std::string(FruitShotTypeName(kind)), [kind](GameObject& root) {
                      const Color colour = MenuFruitHUD::SplatColour(kind);
                      auto* fruit = root.AddComponent<Fruit>();
                      fruit->type = kind;
                      fruit->transformToMove = Model(&root, PrimitiveShape::Sphere, colour);
                      fruit->fruitPart1 = Half("Half1", &root, colour);
                      fruit->fruitPart2 = Half("Half2", &root, colour);
                  }};
}

Prefab BombTemplate() {
    return Prefab{"Bomb", [](GameObject& root) {
                      auto* bomb = root.AddComponent<Bomb>();
                      GameObject* model = Model(&root, PrimitiveShape::Sphere, Color(0.1f, 0.1f, 0.1f, 1.0f));
                      bomb->transformToMove = model;
                      // The explosion hangs under the model, not the root, so that it goes where
                      // the moving part of the bomb goes.
                      auto* effect = GameObject::Create("Explosion", model)->AddComponent<ParticleSystem>();
                      effect->duration = 1.0f;
                      bomb->explosion = effect;
                  }};
}

// Fills game.cam, game.tutorialFruit and game.blade. BuildDisplay dereferences the last two
// without a test, so this step has to run before it.
void BuildWorld(Scene& scene, FruitMinigameManager& game) {
    GameObject* cameraObject = scene.CreateGameObject("FruitCamera");
    cameraObject->tag = "MainCamera";
    // The camera stands at z -12 and the game is played at startingZpos, -2, which puts the play
    // plane 10 units away along z.
    cameraObject->GetTransform().SetPosition(CameraPosition);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    game.cam = camera;

    auto* pool = scene.CreateGameObject("PooledSliceableManager")->AddComponent<PooledSliceableManager>();
    // Relies on the fruit kinds being contiguous, 5 to 12, which gives eight templates. AnyFruit
    // and the "OrNothing" kinds get no entry. A new fruit kind needs LastFruitKind moved along
    // with the enum.
    for (int k = FirstFruitKind; k <= LastFruitKind; ++k)
        pool->baseObjects[static_cast<T>(k)] = FruitTemplate(static_cast<T>(k));
    // Bomb has the value 3, below FirstFruitKind, so the loop above does not reach it.
    pool->baseObjects[T::Bomb] = BombTemplate();

    GameObject* start = scene.CreateGameObject("StartFruit");
    auto* fruit = start->AddComponent<TutorialFruit>();
    fruit->transformToMove = Model(start, PrimitiveShape::Sphere, Color(1.0f, 0.0f, 0.0f, 1.0f));
    fruit->fruitPart1 = Half("Half1", start, Color(1.0f, 0.0f, 0.0f, 1.0f));
    fruit->fruitPart2 = Half("Half2", start, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // All three points of the path are the same, so the start fruit has nowhere to travel and
    // waits at (0, -1, -2) for the first cut.
    fruit->startPos = fruit->heightPos = fruit->endPos = {0.0f, -1.0f, FruitMinigameManager::startingZpos};
    // The model is placed directly, as it is the part that carries the collider; the root stays
    // where it was created.
    fruit->transformToMove->GetTransform().SetPosition(fruit->startPos);
    game.tutorialFruit = fruit;

    GameObject* bladeObject = scene.CreateGameObject("Blade");
    // The blade lies at the same depth as the start fruit. With its radius of 0.3 and a fruit's
    // 0.6, the two spheres touch once their centres are within 0.9 of each other.
    bladeObject->GetTransform().SetPosition({0.0f, 0.0f, FruitMinigameManager::startingZpos});
    auto* sphere = bladeObject->AddComponent<SphereCollider>();
    sphere->radius = 0.3f;
    sphere->isTrigger = true;
    // The blade's swipeButton is still unset after this step; BuildDisplay connects it when the
    // swipe surface exists.
    auto* blade = bladeObject->AddComponent<Blade>();
    blade->sphereCollider = sphere;
    blade->cam = camera;
    GameObject* trail = GameObject::Create("BladeTrail", bladeObject);
    Look(trail, PrimitiveShape::Sphere, 0.2f, Color::white());
    trail->SetActive(false);
    blade->bladeTrail = trail;
    game.blade = blade;
}

// The pet beside the result on the end screen.
// Its camera draws into the end screen's picture, off while the end screen is away.
void BuildPet(Scene& scene, FruitMinigameManager& game, RawImage* picture) {
    GameObject* petCameraObject = scene.CreateGameObject("PetCamera");
    // Pet and camera stand 20 units to the side, 2.6 apart. Seen from the main camera at z -12,
    // the pet is about 59 degrees off the z axis, outside the 55 degree field of view, so it shows
    // up only in its own picture.
    petCameraObject->GetTransform().SetPosition({20.0f, 0.1f, -2.6f});
    auto* petCamera = petCameraObject->AddComponent<Camera>();
    // Camera and RawImage share one RenderTexture, so BuildDisplay must have created the texture
    // by now.
    petCamera->targetTexture = picture->texture;
    petCamera->SetEnabled(false);
    GameObject* pet = scene.CreateGameObject("EndScreenPet");
    pet->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    Look(pet, PrimitiveShape::Capsule, 1.0f, Color(0.8f, 0.6f, 0.3f, 1.0f));
    auto* clips = pet->AddComponent<Animation>();
    clips->AddClip("LoopingWag", 1.0f);
    // The end menu gets the camera and the clips because the camera starts switched off and has to
    // be turned on from there.
    if (MenuFruitEnd* end = game.menuEnd.Get()) {
        end->petCamera = petCamera;
        end->petAnimHiScore = clips;
    }
}

// Builds the HUD, the revive offer, the end screen and the flash under the canvas. Returns the end
// screen's pet picture, its texture already created, for BuildPet to draw into.
RawImage* BuildDisplay(Scene& scene, FruitMinigameManager& game, GameObject* canvas) {
    auto* hud = Box("MenuFruitHUD", canvas, Centre, Screen)->AddComponent<MenuFruitHUD>();
    GameObject* swipe = Box("SwipeSurface", &hud->gameObject(), Centre, Screen);
    auto* surface = swipe->AddComponent<Image>();
    // The surface is an Image only so that pointer events have something to hit; a clear colour
    // keeps it unseen over the full screen.
    surface->color = Color::clear();
    hud->swipeButton = swipe->AddComponent<SwipeInputButton>();
    // The blade and the HUD refer to the same surface, so a press sent to the HUD's button is the
    // one the blade follows.
    game.blade->swipeButton = hud->swipeButton;

    // Score, best and life icons are children of this hidden panel. The start hints further down
    // are its siblings, so they show while the panel is still off.
    GameObject* panel = Box("Panel", &hud->gameObject(), Centre, Screen, false);
    hud->Panel = panel;
    hud->scoreText = Text("ScoreText", panel, {200.0f, 1800.0f}, "0");
    hud->bestText = Text("BestText", panel, {200.0f, 1720.0f}, "0");
    for (int i = 0; i < MenuFruitHUD::StartLives; ++i) {
        // Icons are 110 apart and 100 wide, leaving gaps of 10: the first is centred at x 760, the
        // second at 870. A larger StartLives extends the row to the right, towards the edge at
        // 1080.
        auto* icon = Box("Life" + std::to_string(i + 1), panel, {760.0f + 110.0f * static_cast<float>(i), 1800.0f}, {100.0f, 100.0f})
                         ->AddComponent<Image>();
        icon->sprite = hud->lifeSprite;
        icon->raycastTarget = false;
        hud->lifeImages.push_back(icon);
    }
    for (int i = 0; i < SplatCount; ++i) {
        GameObject* go = Box("Splat" + std::to_string(i + 1), &hud->gameObject(), Centre, {300.0f, 300.0f});
        auto* image = go->AddComponent<Image>();
        image->sprite = "FruitSplat";
        // The splats are active from the start but have alpha 0, so they are present without being
        // seen. Raycasts are off so they do not take swipes from the surface.
        image->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        image->raycastTarget = false;
        auto* splat = go->AddComponent<Splat>();
        splat->splatImg = image;
        hud->splats.push_back(splat);
    }
    hud->chainText = Text("ChainText", &hud->gameObject(), {540.0f, 1300.0f}, "");
    hud->chainText->gameObject().SetActive(false);
    hud->missedFruitBubble = Box("MissedFruitBubble", &hud->gameObject(), Centre, {120.0f, 120.0f}, false);
    hud->cutToStart = &Text("CutToStart", &hud->gameObject(), {540.0f, 1200.0f}, "Cut the fruit to start")->gameObject();
    GameObject* handHolder = Box("TutorialHandHolder", &hud->gameObject(), {540.0f, 800.0f}, {100.0f, 100.0f});
    hud->tutorialHand = Box("TutorialHand", handHolder, {540.0f, 800.0f}, {100.0f, 100.0f});
    hud->startFruit = &game.tutorialFruit->gameObject();
    GameObject* best = Box("HighscorePanel", &hud->gameObject(), {540.0f, 1500.0f}, {500.0f, 120.0f});
    hud->startscreenScore = Text("StartscreenScore", best, {540.0f, 1500.0f}, ": 0");
    hud->highscorePanel = best;
    game.menuFruitHUD = hud;

    // The menu component sits on an outer box that stays active, and only its child Panel is
    // hidden. FruitScriptHooks::State reads that panel's active flag to tell whether the menu
    // shows.
    auto* revive = Box("MenuFruitRevive", canvas, Centre, Screen)->AddComponent<MenuFruitRevive>();
    GameObject* revivePanel = Box("Panel", &revive->gameObject(), Centre, Screen, false);
    revivePanel->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    revive->Panel = revivePanel;
    revive->reviveAdButton = MakeButton("ReviveAdButton", revivePanel, {540.0f, 1100.0f});
    revive->playpassButton = MakeButton("PlayPassButton", revivePanel, {540.0f, 920.0f});
    revive->noThanks = MakeButton("NoThanksButton", revivePanel, {540.0f, 700.0f});
    game.menuRevive = revive;

    auto* end = Box("MenuFruitEnd", canvas, Centre, Screen)->AddComponent<MenuFruitEnd>();
    GameObject* endPanel = Box("Panel", &end->gameObject(), Centre, Screen, false);
    endPanel->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.2f, 0.8f);
    end->Panel = endPanel;
    end->highscoreText = Text("HighscoreText", endPanel, {540.0f, 1400.0f}, "0");
    end->scoreText = Text("ScoreText", endPanel, {540.0f, 1250.0f}, "0");
    // The frame is 380 wide behind a picture of 360, which leaves a border of 10 on each side.
    auto* petFrame = Box("PetFrame", endPanel, {540.0f, 940.0f}, {380.0f, 380.0f})->AddComponent<Image>();
    petFrame->color = Color(0.2f, 0.22f, 0.35f, 1.0f);
    petFrame->raycastTarget = false;
    auto* petPicture = Box("PetPicture", endPanel, {540.0f, 940.0f}, {360.0f, 360.0f})->AddComponent<RawImage>();
    // Square like the 360 by 360 box that shows it, so the pet is not stretched.
    petPicture->texture = std::make_shared<RenderTexture>(PetPictureSide, PetPictureSide);
    petPicture->color = Color::white();
    petPicture->raycastTarget = false;
    end->playAgainBtn = MakeButton("PlayAgainButton", endPanel, {540.0f, 600.0f});
    game.menuEnd = end;

    GameObject* flash = Box("GameOverFlash", canvas, Centre, Screen);
    auto* image = flash->AddComponent<Image>();
    // Starts from the controller's flashColour, which has alpha 0, so the full-screen image is
    // invisible at first. With raycasts off it lets presses through to the buttons and the swipe
    // surface.
    image->color = game.flashColour;
    image->raycastTarget = false;
    game.gameOverFlash = image;
    (void)scene;
    return petPicture;
}
}  // namespace

void FruitSceneBuilder::Build(Scene& scene) {
    auto* game = scene.CreateGameObject("FruitMinigameManager")->AddComponent<FruitMinigameManager>();
    // Load falls back to built-in patterns when the file cannot be read, so the controller gets
    // patterns either way. CurrentShot indexes the pattern list without a check and depends on
    // that.
    game->SetPatterns(FruitShotLibrary::Load((TextResources::DataDirectory() / "minigames" / "fruit-shots.json").string()));
    GameObject* canvas = scene.CreateGameObject("FruitCanvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = Screen;
    // With its centre at (540, 960) the canvas spans 0 to 1080 and 0 to 1920, so box centres can
    // be written as pixels from the bottom left.
    canvas->GetTransform().localPosition = {Centre.x, Centre.y, 0.0f};
    canvas->AddComponent<Canvas>();
    // The display needs the blade and the start fruit; the end screen's pet needs the end screen.
    BuildWorld(scene, *game);
    RawImage* petPicture = BuildDisplay(scene, *game, canvas);
    BuildPet(scene, *game, petPicture);
}
